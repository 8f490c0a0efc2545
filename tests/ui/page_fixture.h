// The fixture of the calculator page tests, for either page: the page inside
// a host window, shown as the tab control shows it, and the actions a user
// takes on it. Each test file adds its own measurement entry.
#ifndef VARNOK_TESTS_UI_PAGE_FIXTURE_H_
#define VARNOK_TESTS_UI_PAGE_FIXTURE_H_

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <initializer_list>
#include <utility>

#include "tests/support/ui_test_support.h"
#include "ui/numeric_edit.h"

namespace varnok::testing {

template <class Page>
class PageTest : public UiTest {
 protected:
  void Open() {
    host_.resize(700, 500);
    page_ = new Page(&host_);
    page_->setGeometry(0, 0, 680, 480);
    page_->ShowWindow(true);
    ShowActive(&host_);
  }
  // Hides and shows the page again, so that it re-reads the preferences.
  void Refresh() {
    page_->ShowWindow(false);
    page_->ShowWindow(true);
  }

  // Types each text into its field as a user does (a field left null is
  // not touched); a hidden field cannot be typed into, so it is set.
  void EnterTexts(std::initializer_list<std::pair<NumericEdit*, const char*>>
                      fieldsAndTexts) {
    for (auto [field, text] : fieldsAndTexts) {
      if (!text) continue;
      if (!field->isVisible()) {
        field->setText(QString::fromLatin1(text));
        continue;
      }
      field->setFocus();
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Delete);
      QTest::keyClicks(field, QString::fromLatin1(text));
    }
  }
  void ClickCompute() {
    QTest::mouseClick(page_->ComputeButton(), Qt::LeftButton);
  }
  // Compute and Save are always enabled together.
  bool Enabled() const {
    EXPECT_EQ(page_->ComputeButton()->isEnabled(),
              page_->SaveButton()->isEnabled());
    return page_->ComputeButton()->isEnabled();
  }

  QWidget host_;
  Page* page_ = nullptr;
};

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_UI_PAGE_FIXTURE_H_
