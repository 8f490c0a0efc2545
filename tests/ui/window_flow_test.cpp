// Save and Open from the real calculator window: the pages' buttons run the
// flows, and what Open loads is what the page then computes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "engine/compute.h"
#include "records/ui/open_calculations_dialog.h"
#include "records/ui/save_calculation_dialog.h"
#include "settings/preferences.h"
#include "tests/ui/flow_fixture.h"
#include "ui/female_page.h"
#include "ui/main_dialog.h"
#include "ui/male_page.h"
#include "ui/numeric_edit.h"
#include "ui/page_tab_ctrl.h"

namespace varnok {
namespace {

class WindowFlowTest : public testing::FlowTest {
 protected:
  // Opens the window on the page of `home`.
  void ShowWindow(int home) {
    ASSERT_EQ(WriteHomeScreenPreference(home), 1);
    window_ = std::make_unique<MainDialog>();
    testing::ShowActive(window_.get());
  }
  void TearDown() override {
    window_.reset();
    testing::FlowTest::TearDown();
  }

  std::unique_ptr<MainDialog> window_;
};

TEST_F(WindowFlowTest, MaleCalculationSavedAndOpenedAgain) {
  ShowWindow(kHomeMale);
  MalePage* page = window_->Tabs()->Male();
  QTest::keyClicks(page->AgeField(), "30");
  QTest::keyClicks(page->AbdomenField(), "35.50");
  QTest::keyClicks(page->NeckField(), "15.1234567890123");
  QTest::keyClicks(page->WeightField(), "180");
  QTest::keyClicks(page->HeightField(), "70.0");
  WithModal<SaveCalculationDialog>(
      [&] { QTest::mouseClick(page->SaveButton(), Qt::LeftButton); },
      [&](SaveCalculationDialog* dialog) {
        QTest::keyClicks(dialog->DescriptionField(), "monthly");
        QTest::keyClick(dialog->DescriptionField(), Qt::Key_Return);
      });
  ASSERT_EQ(Stored(Sex::kMale).size(), 1u);

  QTest::mouseClick(page->ClearButton(), Qt::LeftButton);
  WithModal<OpenCalculationsDialog>(
      [&] { QTest::mouseClick(page->OpenButton(), Qt::LeftButton); },
      [&](OpenCalculationsDialog* dialog) {
        ASSERT_EQ(dialog->RowCount(), 1);
        QTest::mouseClick(dialog->List()->viewport(), Qt::LeftButton, {},
                          dialog->List()
                              ->visualRect(dialog->List()->model()->index(0, 2))
                              .center());
        QTest::mouseClick(dialog->OpenButton(), Qt::LeftButton);
      });
  EXPECT_EQ(page->AbdomenField()->text(), "35.5");
  EXPECT_EQ(page->NeckField()->text(), "15.123456789");
  EXPECT_EQ(page->HeightField()->text(), "70");
  const ComputeOutcome expected = Compute(Sex::kMale,
                                          {.age = "30",
                                           .height = "70",
                                           .weight = "180",
                                           .abdomen = "35.5",
                                           .neck = "15.123456789"},
                                          {}, ReadStandard());
  ASSERT_TRUE(expected.accepted);
  EXPECT_EQ(page->ResultField()->text(), QString::fromUtf8(expected.text));
  EXPECT_TRUE(page->ComputeButton()->isEnabled());
  EXPECT_EQ(FocusAfterwards(window_.get()), page->OpenButton());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(WindowFlowTest, FemaleRecordSavedUnder1987FailsWhenOpenedUnder2006) {
  ASSERT_EQ(WriteStandardPreference(111), 1);
  ShowWindow(kHomeFemale);
  FemalePage* page = window_->Tabs()->Female();
  page->AgeField()->setText("19");
  page->NeckField()->setText("13.5");
  page->HipsField()->setText("38.3");
  page->HeightField()->setText("64.4");
  page->WeightField()->setText("150.6");
  page->ForeArmField()->setText("10.2");
  page->WristField()->setText("6.1");
  page->AbdomenField()->setText("30");
  WithModal<SaveCalculationDialog>([&] { page->SaveButton()->click(); },
                                   [&](SaveCalculationDialog* dialog) {
                                     QTest::mouseClick(dialog->OkButton(),
                                                       Qt::LeftButton);
                                   });
  const auto stored = Stored(Sex::kFemale);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].abdomen, 0.0);

  ASSERT_EQ(WriteStandardPreference(222), 1);
  WithModal<OpenCalculationsDialog>(
      [&] { page->OpenButton()->click(); },
      [&](OpenCalculationsDialog* dialog) {
        QTest::mouseClick(dialog->List()->viewport(), Qt::LeftButton, {},
                          dialog->List()
                              ->visualRect(dialog->List()->model()->index(0, 0))
                              .center());
        QTest::keyClick(dialog->List(), Qt::Key_Return);
      });
  EXPECT_EQ(page->AbdomenField()->text(), "0");
  const ComputeOutcome expected = Compute(Sex::kFemale,
                                          {.age = "19",
                                           .height = "64.4",
                                           .weight = "150.6",
                                           .abdomen = "0",
                                           .neck = "13.5",
                                           .hips = "38.3",
                                           .forearm = "10.2",
                                           .wrist = "6.1"},
                                          {}, Standard::k2006);
  ASSERT_FALSE(expected.accepted);
  EXPECT_EQ(Messages(), std::vector<QString>{QString::fromUtf8(expected.text)});
  EXPECT_EQ(FocusAfterwards(window_.get()), page->NeckField());
}

}  // namespace
}  // namespace varnok
