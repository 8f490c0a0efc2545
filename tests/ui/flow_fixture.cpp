#include "tests/ui/flow_fixture.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "engine/compute.h"
#include "platform/ui/girvane_message.h"
#include "settings/preferences.h"
#include "tests/support/ui_test_support.h"
#include "ui/focus_rules.h"

namespace varnok::testing {

TestPage::TestPage(Sex sex) : sex_(sex) {
  auto* layout = new QVBoxLayout(this);
  const std::vector<std::string> names =
      sex == Sex::kMale
          ? std::vector<std::string>{"age", "abdomen", "neck", "weight",
                                     "height"}
          : std::vector<std::string>{"age",    "abdomen", "neck",    "weight",
                                     "height", "hips",    "forearm", "wrist"};
  for (const std::string& name : names) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromStdString(name));
    layout->addWidget(field);
    fields_[name] = field;
  }
  lengthUnit_ = new QComboBox(this);
  lengthUnit_->addItems({"inch", "cm"});
  weightUnit_ = new QComboBox(this);
  weightUnit_->addItems({"lbs", "kg"});
  result_ = new QLineEdit(this);
  result_->setReadOnly(true);
  openButton_ = new QPushButton(QStringLiteral("O&pen..."), this);
  for (QWidget* w : std::initializer_list<QWidget*>{lengthUnit_, weightUnit_,
                                                    result_, openButton_}) {
    layout->addWidget(w);
  }
}

QLineEdit* TestPage::FieldFor(varnok::Field field) const {
  const MeasurementRow* row = RowOf(field);
  if (row == nullptr) return nullptr;
  const auto found = fields_.find(std::string(row->name));
  return found == fields_.end() ? nullptr : found->second;
}

PageInputs TestPage::Inputs() {
  PageInputs inputs;
  for (std::size_t i = 0; i < std::size(kMeasurementRows); ++i) {
    if (const QLineEdit* field = FieldFor(kMeasurementRows[i].field)) {
      inputs.texts[i] = field->text().toUtf8();
    }
  }
  inputs.units = {.length = LengthUnitOfIndex(lengthUnit_->currentIndex()),
                  .weight = WeightUnitOfIndex(weightUnit_->currentIndex())};
  return inputs;
}

void TestPage::Fill(const OpenedRecord& record) {
  for (const MeasurementRow& row : kMeasurementRows) {
    if (QLineEdit* field = FieldFor(row.field)) {
      field->setText(QString::fromStdString(record.TextOf(row.field)));
    }
  }
  lengthUnit_->setCurrentIndex(record.lengthUnit);
  weightUnit_->setCurrentIndex(record.weightUnit);
}

void TestPage::Fill(const std::map<std::string, QString>& texts) {
  for (const auto& [name, text] : texts) fields_.at(name)->setText(text);
}

void TestPage::Compute() {
  ++computeCount_;
  const PageInputs inputs = Inputs();
  const ComputeOutcome outcome =
      varnok::Compute(sex_, inputs.Texts(), inputs.units, ReadStandard());
  if (outcome.accepted) {
    result_->setText(QString::fromUtf8(outcome.text));
    return;
  }
  platform::ShowGirvaneMessage(this, QString::fromUtf8(outcome.text));
  // As the pages do: the field the rejection names, by the Compute table.
  if (QLineEdit* field =
          FieldFor(FocusTarget(kComputeFocus, outcome.field, sex_))) {
    field->setFocus();
  }
}

void FlowTest::SetUp() {
  InstalledFolderTest::SetUp();
  SetClock({{2024, 3, 4, 7, 14, 30, 15, 250}});
}

void FlowTest::TearDown() {
  platform::SetClockForTesting(nullptr);
  InstalledFolderTest::TearDown();
}

void FlowTest::SetClock(std::vector<platform::LocalTime> readings) {
  readings_.assign(readings.begin(), readings.end());
  platform::SetClockForTesting([this] {
    const platform::LocalTime now = readings_.front();
    if (readings_.size() > 1) readings_.pop_front();
    return now;
  });
}

std::vector<QString> FlowTest::Messages() const {
  std::vector<QString> texts;
  for (const auto& box : boxes_.boxes()) {
    EXPECT_EQ(box.caption, QStringLiteral("Girvane"));
    EXPECT_EQ(box.icon, platform::MessageIcon::kExclamation);
    EXPECT_EQ(box.buttons, platform::MessageButtons::kOk);
    texts.push_back(box.text);
  }
  return texts;
}

std::vector<CalculationRecord> FlowTest::Stored(Sex sex) {
  std::vector<CalculationRecord> records;
  std::string error;
  EXPECT_TRUE(ReadRecordFile(FilePath(sex), &records, &error)) << error;
  return records;
}

QWidget* FlowTest::FocusAfterwards(QWidget* window) {
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  return QApplication::focusWidget();
}

}  // namespace varnok::testing
