// The female page: field layout and Instructions by standard and
// units, enabling with hidden fields counting, Compute end to end,
// rejections and focus, Clear, keys.
#include "ui/female_page.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "resources/female_page.h"
#include "settings/preferences.h"
#include "tests/ui/page_fixture.h"
#include "ui/numeric_edit.h"

namespace varnok {
namespace {

using platform::MessageIcon;
using testing::Lines;
using testing::ShowActive;

// Field texts; null leaves a field alone.
struct Entry {
  const char* age = nullptr;
  const char* hips = nullptr;
  const char* weight = nullptr;
  const char* foreArm = nullptr;
  const char* neck = nullptr;
  const char* height = nullptr;
  const char* wrist = nullptr;
  const char* abdomen = nullptr;
};

class FemalePageTest : public testing::PageTest<FemalePage> {
 protected:
  void Enter(const Entry& e) {
    EnterTexts({{page_->AgeField(), e.age},
                {page_->HipsField(), e.hips},
                {page_->WeightField(), e.weight},
                {page_->ForeArmField(), e.foreArm},
                {page_->NeckField(), e.neck},
                {page_->HeightField(), e.height},
                {page_->WristField(), e.wrist},
                {page_->AbdomenField(), e.abdomen}});
  }
  QWidget* Label(int id) const { return page_->Control(id); }
};

TEST_F(FemalePageTest, WithoutPreferencesShowsTheAbdomenLayout) {
  Open();
  EXPECT_TRUE(page_->AbdomenField()->isVisible());
  EXPECT_TRUE(Label(resources::kIdcFemaleAbdomenLabel)->isVisible());
  EXPECT_TRUE(Label(resources::kIdcFemaleWaistLabel)->isVisible());
  EXPECT_FALSE(page_->ForeArmField()->isVisible());
  EXPECT_FALSE(page_->WristField()->isVisible());
  EXPECT_FALSE(Label(resources::kIdcFemaleForeArmLabel)->isVisible());
  EXPECT_FALSE(Label(resources::kIdcFemaleWristLabel)->isVisible());
  EXPECT_EQ(page_->InstructionsList()->count(), 4);
  EXPECT_EQ(page_->LengthUnitBox()->currentIndex(), 0);
  EXPECT_EQ(page_->WeightUnitBox()->currentIndex(), 0);
  EXPECT_FALSE(Enabled());
  EXPECT_EQ(
      qobject_cast<QLabel*>(Label(resources::kIdcFemaleWaistLabel))->text(),
      "( Waist )");
}

TEST_F(FemalePageTest, FactorStandardsShowWristAndForeArm) {
  for (int standard : {111, 333}) {
    SCOPED_TRACE(standard);
    StoreDword("AR609", standard);
    Open();
    EXPECT_FALSE(page_->AbdomenField()->isVisible());
    EXPECT_FALSE(Label(resources::kIdcFemaleAbdomenLabel)->isVisible());
    EXPECT_FALSE(Label(resources::kIdcFemaleWaistLabel)->isVisible());
    EXPECT_TRUE(page_->ForeArmField()->isVisible());
    EXPECT_TRUE(page_->WristField()->isVisible());
    EXPECT_TRUE(Label(resources::kIdcFemaleForeArmLabel)->isVisible());
    EXPECT_TRUE(Label(resources::kIdcFemaleWristLabel)->isVisible());
    EXPECT_EQ(page_->InstructionsList()->count(), 6);
    delete page_;
  }
}

TEST_F(FemalePageTest, LayoutChangesOnlyWhenThePageIsShownAgain) {
  Open();
  page_->AbdomenField()->setText("30");
  StoreDword("AR609", 111);
  EXPECT_TRUE(page_->AbdomenField()->isVisible());
  Refresh();
  EXPECT_FALSE(page_->AbdomenField()->isVisible());
  EXPECT_EQ(page_->AbdomenField()->text(), "30");  // hidden fields keep text
}

struct InstructionsCase {
  const char* name;
  int lengthIndex;
  int weightIndex;
  QStringList lines;
};

const InstructionsCase kInstructionCases[] = {
    {"inch_lbs",
     0,
     0,
     {"Neck must be in between 5 and 15 inches.",
      "Hips must be in between 30 and  53 inches.",
      "Height must be in between 55 and 84 inches.",
      "Weight must be in between  90 and 270 lbs.",
      "Wrist must be in between 5 and 15 inches.",
      "ForeArm must be in between  5 and 15 inches."}},
    {"inch_kg",
     0,
     1,
     {"Neck must be in between 5 and 15 inches.",
      "Hips must be in between 30 and 53 inches.",
      "Height must be in between  55 and 84 inches.",
      "Weight must be in between 40.73 and 122.20 kg.",
      "Wrist must be in between 5 and 15 inches.",
      "ForeArm must be in between 5 and 15 inches."}},
    {"cm_kg",
     1,
     1,
     {"Neck must be in between 12.70 and 38.10 cm.",
      "Hips must be in between 76.20 and 134.62 cm.",
      "Height must be in between  139.70 and 213.36 cm.",
      "Weight must be in between  40.73 and 122.20 kg.",
      "Wrist must be in between  12.70 and 38.10 cm.",
      "ForeArm must be in between  12.70 and 38.10 cm."}},
    {"cm_lbs",
     1,
     0,
     {"Neck must be in between  12.70 and 38.10 cm.",
      "Hips must be in between  76.20 and 134.62 cm.",
      "Height must be in between  139.70 and 213.36 cm.",
      "Weight must be in between  90 and 270 lbs.",
      "Wrist must be in between  12.70 and 38.10 cm.",
      "ForeArm must be in between  12.70 and 38.10 cm."}},
};

const QStringList kAfterClear = {"Neck must be in between 5 and 15 inches.",
                                 "Hips must be in between 30 and  53 inches.",
                                 "Height must be in between  55 and 84 inches.",
                                 "Weight must be in between 90 and 270 lbs.",
                                 "Wrist must be in between  5 and 15 inches.",
                                 "ForeArm must be in between 5 and 15 inches."};

class FemaleInstructionsTest
    : public FemalePageTest,
      public ::testing::WithParamInterface<InstructionsCase> {};

TEST_P(FemaleInstructionsTest, ListFollowsTheUnitsChosenOnThePage) {
  const InstructionsCase& c = GetParam();
  for (int standard : {222, 111, 333}) {
    SCOPED_TRACE(standard);
    StoreDword("AR609", standard);
    Open();
    ChooseUnit(page_->LengthUnitBox(), c.lengthIndex);
    ChooseUnit(page_->WeightUnitBox(), c.weightIndex);
    EXPECT_EQ(Lines(page_->InstructionsList()),
              standard == 222 ? c.lines.mid(0, 4) : c.lines);
    delete page_;
  }
}

TEST_P(FemaleInstructionsTest, ListFollowsTheUnitPreferences) {
  const InstructionsCase& c = GetParam();
  StoreDword("DefHtUnit", c.lengthIndex ? kHeightCm : kHeightInch);
  StoreDword("DefWtUnit", c.weightIndex ? kWeightKg : kWeightLbs);
  StoreDword("AR609", 333);
  Open();
  EXPECT_EQ(page_->LengthUnitBox()->currentIndex(), c.lengthIndex);
  EXPECT_EQ(page_->WeightUnitBox()->currentIndex(), c.weightIndex);
  EXPECT_EQ(Lines(page_->InstructionsList()), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FemaleInstructionsTest, ::testing::ValuesIn(kInstructionCases),
    [](const ::testing::TestParamInfo<InstructionsCase>& tested) {
      return std::string(tested.param.name);
    });

TEST_F(FemalePageTest, ClearEmptiesAllNineFieldsAndShowsTheAfterClearList) {
  for (int standard : {222, 111}) {
    SCOPED_TRACE(standard);
    StoreDword("AR609", standard);
    StoreDword("DefHtUnit", kHeightCm);
    StoreDword("DefWtUnit", kWeightKg);
    Open();
    Enter({"30", "40", "150", "10", "13", "65", "6", "32"});
    page_->ResultField()->setText("something");
    QTest::mouseClick(page_->ClearButton(), Qt::LeftButton);
    for (NumericEdit* field :
         {page_->AgeField(), page_->HipsField(), page_->WeightField(),
          page_->ForeArmField(), page_->NeckField(), page_->HeightField(),
          page_->WristField(), page_->AbdomenField(), page_->ResultField()}) {
      EXPECT_TRUE(field->text().isEmpty());
    }
    EXPECT_EQ(page_->LengthUnitBox()->currentIndex(), 0);
    EXPECT_EQ(page_->WeightUnitBox()->currentIndex(), 0);
    EXPECT_EQ(Lines(page_->InstructionsList()),
              standard == 222 ? kAfterClear.mid(0, 4) : kAfterClear);
    EXPECT_EQ(QApplication::focusWidget(), page_->NeckField());
    EXPECT_FALSE(Enabled());
    // The layout stays.
    EXPECT_EQ(page_->AbdomenField()->isVisible(), standard == 222);
    delete page_;
  }
}

TEST_F(FemalePageTest, ChartStandardNeedsSixFilledFields) {
  Open();
  Enter({"30", "40", "150", nullptr, "13", nullptr, nullptr, "32"});
  EXPECT_FALSE(Enabled());
  Enter({.height = "65"});
  EXPECT_TRUE(Enabled());
  page_->AbdomenField()->setFocus();
  QTest::keyClick(page_->AbdomenField(), Qt::Key_Backspace);
  QTest::keyClick(page_->AbdomenField(), Qt::Key_Backspace);
  EXPECT_FALSE(Enabled());
}

TEST_F(FemalePageTest, FactorStandardsNeedSevenFilledFields) {
  StoreDword("AR609", 111);
  Open();
  Enter({"30", "40", "150", "10", "13", "65", nullptr, nullptr});
  EXPECT_FALSE(Enabled());
  Enter({.wrist = "6"});
  EXPECT_TRUE(Enabled());
}

TEST_F(FemalePageTest, HiddenFieldsCountTowardsTheThreshold) {
  StoreDword("AR609", 111);
  Open();
  Enter({.foreArm = "10", .wrist = "6"});
  StoreDword("AR609", 222);
  Refresh();
  ASSERT_FALSE(page_->WristField()->isVisible());
  Enter({"30", "40", nullptr, nullptr, "13", nullptr, nullptr, nullptr});
  EXPECT_FALSE(Enabled());  // five of eight
  Enter({.height = "65"});
  EXPECT_TRUE(Enabled());  // four shown fields plus the two hidden
}

TEST_F(FemalePageTest, AStandardChangeWaitsForTheNextTextChange) {
  Open();
  Enter({"30", "40", "150", nullptr, "13", "65", nullptr, "32"});
  ASSERT_TRUE(Enabled());  // six under 222
  StoreDword("AR609", 333);
  Refresh();
  EXPECT_TRUE(Enabled());  // not re-evaluated by the layout change
  page_->AgeField()->setFocus();
  QTest::keyClicks(page_->AgeField(), "1");
  EXPECT_FALSE(Enabled());  // six is short of seven
}

struct ComputeCase {
  const char* name;
  int standard;
  int lengthIndex;
  int weightIndex;
  Entry entry;
  const char* result;
};

const ComputeCase kComputeCases[] = {
    {"chart_inch",
     222,
     0,
     0,
     {"30", "40", "150", nullptr, "13", "65", nullptr, "32"},
     "34.00% Your BFP is OK"},
    {"factor_1987_inch",
     111,
     0,
     0,
     {"30", "40", "150", "10", "13", "65", "6", nullptr},
     "29.34% Your BFP is OK"},
    {"chart_cm_kg",
     222,
     1,
     1,
     {"30", "101.6", "68", nullptr, "33.02", "165.1", nullptr, "81.28"},
     "34.00% Your BFP is OK"},
    {"factor_ar40501_cm_kg",
     333,
     1,
     1,
     {"30", "101.6", "68", "25.4", "33.02", "165.1", "15.24", nullptr},
     "30.56% Your BFP is OK"},
};

class FemaleComputeTest : public FemalePageTest,
                          public ::testing::WithParamInterface<ComputeCase> {};

TEST_P(FemaleComputeTest, ShowsPercentageAndVerdict) {
  const ComputeCase& c = GetParam();
  StoreDword("AR609", c.standard);
  Open();
  ChooseUnit(page_->LengthUnitBox(), c.lengthIndex);
  ChooseUnit(page_->WeightUnitBox(), c.weightIndex);
  Enter(c.entry);
  ASSERT_TRUE(Enabled());
  QTest::mouseClick(page_->ComputeButton(), Qt::LeftButton);
  EXPECT_EQ(page_->ResultField()->text(), c.result);
  EXPECT_TRUE(boxes_.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FemaleComputeTest, ::testing::ValuesIn(kComputeCases),
    [](const ::testing::TestParamInfo<ComputeCase>& tested) {
      return std::string(tested.param.name);
    });

struct RejectionCase {
  const char* name;
  int standard;
  int lengthIndex;
  int weightIndex;
  Entry entry;
  const char* message;
  const char* focused;  // nullptr: the focus stays on Compute
};

const RejectionCase kRejectionCases[] = {
    {"neck",
     222,
     0,
     0,
     {"30", "40", "150", nullptr, "20", "65", nullptr, "32"},
     "Neck must be in between 5 and 15 inches.",
     "Neck"},
    {"weight",
     222,
     0,
     0,
     {"30", "40", "50", nullptr, "13", "65", nullptr, "32"},
     "Weight must be in between 90 and 270 lbs.",
     "Weight"},
    {"weight_kg",
     222,
     1,
     1,
     {"30", "101.6", "20", nullptr, "33.02", "165.1", nullptr, "81.28"},
     "Weight must be in between 40.73 and 122.20 kg.",
     "Weight"},
    {"hips",
     222,
     0,
     0,
     {"30", "60", "150", nullptr, "13", "65", nullptr, "32"},
     "Hips must be in between 30 and 53 inches.",
     "Hips"},
    {"height",
     222,
     0,
     0,
     {"30", "40", "150", nullptr, "13", "50", nullptr, "32"},
     "Height must be in between 58 and 77.5 inches.",
     "Height"},
    {"abdomen_leaves_focus",
     222,
     0,
     0,
     {"30", "40", "150", nullptr, "13", "65", nullptr, "0"},
     "Abdomen must not 0.",
     nullptr},
    {"wrist",
     111,
     0,
     0,
     {"30", "40", "150", "10", "13", "65", "20", nullptr},
     "Wrist must be in between 5 and 15 inches.",
     "Wrist"},
    {"forearm",
     333,
     0,
     0,
     {"30", "40", "150", "20", "13", "65", "6", nullptr},
     "ForeArm must be in between 5 and 15 inches.",
     "ForeArm"},
    {"off_chart_invalid",
     222,
     0,
     0,
     {"30", "40", "150", nullptr, "13", "65", nullptr, "90"},
     "Inputs are Invalid",
     nullptr},
};

class FemaleRejectionTest
    : public FemalePageTest,
      public ::testing::WithParamInterface<RejectionCase> {};

TEST_P(FemaleRejectionTest, ShowsTheMessageAndFocusesTheField) {
  const RejectionCase& c = GetParam();
  StoreDword("AR609", c.standard);
  Open();
  ChooseUnit(page_->LengthUnitBox(), c.lengthIndex);
  ChooseUnit(page_->WeightUnitBox(), c.weightIndex);
  Enter(c.entry);
  page_->ResultField()->setText("previous");
  page_->ComputeButton()->setFocus();
  QTest::keyClick(page_->ComputeButton(), Qt::Key_Space);

  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, c.message);
  EXPECT_EQ(boxes_.boxes()[0].caption, "Girvane");
  EXPECT_EQ(boxes_.boxes()[0].icon, MessageIcon::kExclamation);
  EXPECT_EQ(boxes_.boxes()[0].owner, page_);
  QWidget* focused = QApplication::focusWidget();
  if (c.focused) {
    auto* field = qobject_cast<NumericEdit*>(focused);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->accessibleName(), c.focused);
    EXPECT_EQ(field->selectedText(), field->text());
    EXPECT_EQ(field->cursorPosition(), 0);
  } else {
    EXPECT_EQ(focused, page_->ComputeButton());
  }
  EXPECT_EQ(page_->ResultField()->text(), "previous");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FemaleRejectionTest, ::testing::ValuesIn(kRejectionCases),
    [](const ::testing::TestParamInfo<RejectionCase>& tested) {
      return std::string(tested.param.name);
    });

TEST_F(FemalePageTest, FocusFieldForFollowsTheComputeTable) {
  StoreDword("AR609", 111);
  Open();
  // The female page's Compute moves nothing for the abdomen or the
  // difference.
  const std::pair<Field, const char*> keys[] = {
      {Field::kNeck, "Neck"},        {Field::kWeight, "Weight"},
      {Field::kHips, "Hips"},        {Field::kHeight, "Height"},
      {Field::kWrist, "Wrist"},      {Field::kForearm, "ForeArm"},
      {Field::kAge, "Age"},          {Field::kAbdomen, nullptr},
      {Field::kDifference, nullptr}, {Field::kNone, nullptr}};
  for (auto [field, name] : keys) {
    SCOPED_TRACE(static_cast<int>(field));
    page_->ClearButton()->setFocus();
    page_->FocusFieldFor(field);
    if (name) {
      EXPECT_EQ(QApplication::focusWidget()->accessibleName(), name);
    } else {
      EXPECT_EQ(QApplication::focusWidget(), page_->ClearButton());
    }
  }
}

TEST_F(FemalePageTest, AbdomenFieldGetsNoSelectionFromThePage) {
  Open();
  page_->AbdomenField()->setText("32");
  page_->NeckField()->setText("13");
  page_->ClearButton()->setFocus();
  page_->AbdomenField()->setFocus();
  EXPECT_FALSE(page_->AbdomenField()->hasSelectedText());
  page_->NeckField()->setFocus();
  EXPECT_EQ(page_->NeckField()->selectedText(), "13");
  EXPECT_EQ(page_->NeckField()->cursorPosition(), 0);
}

TEST_F(FemalePageTest, EscapeDoesNothingAndEnterComputes) {
  Open();
  Enter({"30", "40", "150", nullptr, "13", "65", nullptr, "32"});
  QTest::keyClick(page_->AbdomenField(), Qt::Key_Escape);
  EXPECT_TRUE(page_->isVisible());
  QTest::keyClick(page_->AbdomenField(), Qt::Key_Return);
  EXPECT_EQ(page_->ResultField()->text(), "34.00% Your BFP is OK");
}

TEST_F(FemalePageTest, SaveOpenAndGraphOnlyRequest) {
  Open();
  QSignalSpy save(page_, &FemalePage::saveRequested);
  QSignalSpy open(page_, &FemalePage::openRequested);
  QSignalSpy graph(page_, &FemalePage::graphRequested);
  Enter({"30", "40", "150", nullptr, "13", "65", nullptr, "32"});
  QTest::mouseClick(page_->SaveButton(), Qt::LeftButton);
  QTest::mouseClick(page_->OpenButton(), Qt::LeftButton);
  QTest::mouseClick(page_->GraphButton(), Qt::LeftButton);
  EXPECT_EQ(save.count(), 1);
  EXPECT_EQ(open.count(), 1);
  EXPECT_EQ(graph.count(), 1);
  EXPECT_TRUE(boxes_.boxes().empty());
}

}  // namespace
}  // namespace varnok
