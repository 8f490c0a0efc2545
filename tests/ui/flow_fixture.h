// What the flow tests share: a page of real widgets standing in for a
// calculator page, recorded message boxes, a scripted clock, and a way to
// act on a modal dialog while it runs.
#ifndef VARNOK_TESTS_UI_FLOW_FIXTURE_H_
#define VARNOK_TESTS_UI_FLOW_FIXTURE_H_

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/ui/message_box.h"
#include "tests/records/record_fixture.h"
#include "tests/support/ui_test_support.h"
#include "ui/calculation_flows.h"

namespace varnok::testing {

// The controls a page hands to the flows, with a Compute that does what the
// page's does: the engine's result line, or its message in a box and the
// focus on the field the message names.
class TestPage : public QWidget, public PageControls {
 public:
  explicit TestPage(Sex sex);

  PageControls& Controls() { return *this; }
  Sex PageSex() const override { return sex_; }
  QWidget* Owner() override { return this; }
  PageInputs Inputs() override;
  void Fill(const OpenedRecord& record) override;
  QLineEdit* FieldFor(varnok::Field field) const override;
  void ClearResult() override { result_->clear(); }
  QPushButton* OpenButton() const override { return openButton_; }
  void Compute() override;

  // Fields by their column names: "age", "abdomen", ...
  QLineEdit* Field(const std::string& name) const { return fields_.at(name); }
  void Fill(const std::map<std::string, QString>& texts);
  QLineEdit* result() const { return result_; }
  QComboBox* lengthUnit() const { return lengthUnit_; }
  QComboBox* weightUnit() const { return weightUnit_; }
  QPushButton* openButton() const { return openButton_; }
  int computeCount() const { return computeCount_; }

 private:
  Sex sex_;
  std::map<std::string, QLineEdit*> fields_;
  QLineEdit* result_;
  QComboBox* lengthUnit_;
  QComboBox* weightUnit_;
  QPushButton* openButton_;
  int computeCount_ = 0;
};

class FlowTest : public InstalledFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Each clock reading takes the next of these; the last one repeats.
  void SetClock(std::vector<platform::LocalTime> readings);

  // Texts of the message boxes shown so far, all checked to be "Girvane"
  // boxes with an exclamation icon and OK.
  std::vector<QString> Messages() const;

  // Runs `start`, which opens a modal dialog of type D, and `drive` on that
  // dialog once it is shown; `drive` must end it. A dialog still open after
  // a while is rejected and the test fails.
  template <class D>
  void WithModal(const std::function<void()>& start,
                 const std::function<void(D*)>& drive) {
    RunModal(start, [&](QDialog* dialog) {
      D* typed = qobject_cast<D*>(dialog);
      ASSERT_NE(typed, nullptr) << "another dialog opened";
      drive(typed);
    });
  }

  std::vector<CalculationRecord> Stored(Sex sex);

  // The widget with the keyboard focus once `window` is active again after
  // a dialog (the offscreen platform has no window manager to give the
  // activation back).
  QWidget* FocusAfterwards(QWidget* window);

  MessageBoxRecorder boxes_;

 private:
  std::deque<platform::LocalTime> readings_;
};

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_UI_FLOW_FIXTURE_H_
