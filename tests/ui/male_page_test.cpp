// The male page with real widgets and events: enabling, Compute
// end to end, rejections and focus, Clear, units and Instructions, keys.
#include "ui/male_page.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "settings/preferences.h"
#include "tests/ui/page_fixture.h"
#include "ui/numeric_edit.h"

namespace varnok {
namespace {

using platform::MessageButtons;
using platform::MessageIcon;
using testing::Lines;
using testing::ShowActive;

const QStringList kInchLines = {
    "Difference between Abdominal and Neck must be in between 5 and 40 inches.",
    "Height must be in between 60 and 84 inches."};
const QStringList kCmLines = {
    "Difference between Abdominal and Neck must be in between 12.70 and "
    "101.60 cm.",
    "Height must be in between 152.40 and 213.36 cm."};

// A male page inside a host window, shown the way the tab control shows it.
class MalePageTest : public testing::PageTest<MalePage> {
 protected:
  struct Entry {
    const char* age;
    const char* abdomen;
    const char* neck;
    const char* weight;
    const char* height;
  };
  // Types each measurement into its field, as a user does.
  void Enter(const Entry& e) {
    EnterTexts({{page_->AgeField(), e.age},
                {page_->AbdomenField(), e.abdomen},
                {page_->NeckField(), e.neck},
                {page_->WeightField(), e.weight},
                {page_->HeightField(), e.height}});
  }
};

TEST_F(MalePageTest, StartsEmptyWithComputeAndSaveDisabled) {
  Open();
  for (NumericEdit* field :
       {page_->AgeField(), page_->AbdomenField(), page_->NeckField(),
        page_->WeightField(), page_->HeightField(), page_->ResultField()}) {
    EXPECT_TRUE(field->text().isEmpty());
  }
  EXPECT_FALSE(page_->ComputeButton()->isEnabled());
  EXPECT_FALSE(page_->SaveButton()->isEnabled());
  EXPECT_TRUE(page_->OpenButton()->isEnabled());
  EXPECT_TRUE(page_->ClearButton()->isEnabled());
  EXPECT_TRUE(page_->GraphButton()->isEnabled());
  EXPECT_EQ(page_->focusWidget(), page_->AbdomenField());
}

TEST_F(MalePageTest, UnitBoxesHoldTheUnitsAtFixedIndexes) {
  Open();
  ASSERT_EQ(page_->LengthUnitBox()->count(), 2);
  EXPECT_EQ(page_->LengthUnitBox()->itemText(0), "inch");
  EXPECT_EQ(page_->LengthUnitBox()->itemText(1), "cm");
  ASSERT_EQ(page_->WeightUnitBox()->count(), 2);
  EXPECT_EQ(page_->WeightUnitBox()->itemText(0), "lbs");
  EXPECT_EQ(page_->WeightUnitBox()->itemText(1), "kg");
}

TEST_F(MalePageTest, ComputeAndSaveNeedAllFiveFields) {
  Open();
  NumericEdit* fields[] = {page_->AgeField(), page_->AbdomenField(),
                           page_->NeckField(), page_->WeightField(),
                           page_->HeightField()};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(page_->ComputeButton()->isEnabled());
    fields[i]->setFocus();
    QTest::keyClicks(fields[i], "1");
  }
  EXPECT_TRUE(page_->ComputeButton()->isEnabled());
  EXPECT_TRUE(page_->SaveButton()->isEnabled());
  for (NumericEdit* field : fields) {
    SCOPED_TRACE(field->accessibleName().toStdString());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(page_->ComputeButton()->isEnabled());
    EXPECT_FALSE(page_->SaveButton()->isEnabled());
    QTest::keyClicks(field, "1");
    EXPECT_TRUE(page_->ComputeButton()->isEnabled());
  }
}

TEST_F(MalePageTest, APointCountsAsText) {
  Open();
  Enter({".", ".", ".", ".", "."});
  EXPECT_TRUE(page_->ComputeButton()->isEnabled());
}

struct ComputeCase {
  const char* name;
  int standard;
  int heightUnit;  // stored preference code
  int weightUnit;
  const char* age;
  const char* abdomen;
  const char* neck;
  const char* weight;
  const char* height;
  const char* result;
};

const ComputeCase kComputeCases[] = {
    {"chart_inch_ok", 222, kHeightInch, kWeightLbs, "25", "34", "15", "180",
     "70", "18.00% Your BFP is OK"},
    {"chart_inch_overweight", 222, kHeightInch, kWeightLbs, "45", "39.5", "15",
     "180", "70",
     "27.00% Overweight!   Your BFP must be less than 26%   Decrease your "
     "body fat by 1.8 lbs."},
    {"factor_inch_ok", 333, kHeightInch, kWeightLbs, "45", "39.5", "15", "180",
     "70", "26.39% Your BFP is OK"},
    {"factor_1987_inch", 111, kHeightInch, kWeightLbs, "25", "34", "15", "180",
     "70", "17.95% Your BFP is OK"},
    {"chart_cm_kg", 222, kHeightCm, kWeightKg, "25", "86.36", "38.1", "81.65",
     "177.8", "18.00% Your BFP is OK"},
    {"age_complaint_is_a_result", 222, kHeightInch, kWeightLbs, "16", "34",
     "15", "180", "70",
     "18.00% Please specify correct age and press Compute again."},
};

class MaleComputeTest : public MalePageTest,
                        public ::testing::WithParamInterface<ComputeCase> {};

TEST_P(MaleComputeTest, ShowsPercentageAndVerdict) {
  const ComputeCase& c = GetParam();
  StoreDword("AR609", c.standard);
  StoreDword("DefHtUnit", c.heightUnit);
  StoreDword("DefWtUnit", c.weightUnit);
  Open();
  Enter({c.age, c.abdomen, c.neck, c.weight, c.height});
  ClickCompute();
  EXPECT_EQ(page_->ResultField()->text(), c.result);
  EXPECT_TRUE(boxes_.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaleComputeTest, ::testing::ValuesIn(kComputeCases),
    [](const ::testing::TestParamInfo<ComputeCase>& tested) {
      return std::string(tested.param.name);
    });

TEST_F(MalePageTest, UnitBoxesChosenOnThePageApplyToCompute) {
  Open();
  Enter({"25", "86.36", "38.1", "81.65", "177.8"});
  ChooseUnit(page_->LengthUnitBox(), 1);
  ChooseUnit(page_->WeightUnitBox(), 1);
  ClickCompute();
  EXPECT_EQ(page_->ResultField()->text(), "18.00% Your BFP is OK");
}

struct RejectionCase {
  const char* name;
  int heightUnitIndex;
  const char* abdomen;
  const char* neck;
  const char* height;
  const char* message;
  const char* focused;  // accessible name of the field that gets the focus
};

const RejectionCase kRejectionCases[] = {
    {"height_inch", 0, "34", "15", "50",
     "Height must be in between 60 and 84 inches.", "Height"},
    {"height_cm", 1, "86", "38", "120",
     "Height must be in between 152.40 and 213.36 cm.", "Height"},
    {"difference_goes_to_neck", 0, "20", "18", "70",
     "Difference between Abdominal and Neck must be in between 5 and 40 "
     "inches.",
     "Neck"},
    {"difference_cm", 1, "50", "45", "170",
     "Difference between Abdominal and Neck must be in between 12.70 and "
     "101.60 cm.",
     "Neck"},
};

class MaleRejectionTest : public MalePageTest,
                          public ::testing::WithParamInterface<RejectionCase> {
};

TEST_P(MaleRejectionTest, ShowsTheMessageAndFocusesTheField) {
  const RejectionCase& c = GetParam();
  Open();
  Enter({"25", c.abdomen, c.neck, "180", c.height});
  if (c.heightUnitIndex) ChooseUnit(page_->LengthUnitBox(), 1);
  page_->ResultField()->setText("previous");
  ClickCompute();

  ASSERT_EQ(boxes_.boxes().size(), 1u);
  const platform::MessageBoxRequest& box = boxes_.boxes()[0];
  EXPECT_EQ(box.text, c.message);
  EXPECT_EQ(box.caption, "Girvane");
  EXPECT_EQ(box.icon, MessageIcon::kExclamation);
  EXPECT_EQ(box.buttons, MessageButtons::kOk);
  EXPECT_EQ(box.owner, page_);

  auto* focused = qobject_cast<NumericEdit*>(QApplication::focusWidget());
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->accessibleName(), c.focused);
  EXPECT_EQ(focused->selectedText(), focused->text());
  EXPECT_EQ(focused->cursorPosition(), 0);
  EXPECT_EQ(page_->ResultField()->text(), "previous");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaleRejectionTest, ::testing::ValuesIn(kRejectionCases),
    [](const ::testing::TestParamInfo<RejectionCase>& tested) {
      return std::string(tested.param.name);
    });

TEST_F(MalePageTest, BlankChartCellIsInvalidAndLeavesTheFocus) {
  Open();
  Enter({"25", "28.5", "15", "180", "61"});  // chart (13.5, 61.0) is blank
  page_->ResultField()->setText("previous");
  page_->ComputeButton()->setFocus();
  QTest::keyClick(page_->ComputeButton(), Qt::Key_Space);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, "Inputs are Invalid");
  EXPECT_EQ(boxes_.boxes()[0].caption, "Girvane");
  EXPECT_EQ(QApplication::focusWidget(), page_->ComputeButton());
  EXPECT_EQ(page_->ResultField()->text(), "previous");
}

TEST_F(MalePageTest, OffTheChartWithoutMessageIsInvalid) {
  Open();
  Enter({"25", "20", "15", "180", "70"});  // difference 5: below the chart
  page_->ComputeButton()->setFocus();
  QTest::keyClick(page_->ComputeButton(), Qt::Key_Space);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, "Inputs are Invalid");
  EXPECT_EQ(QApplication::focusWidget(), page_->ComputeButton());
}

TEST_F(MalePageTest, FailedComputeKeepsThePreviousResult) {
  Open();
  Enter({"25", "34", "15", "180", "70"});
  ClickCompute();
  const QString first = page_->ResultField()->text();
  ASSERT_EQ(first, "18.00% Your BFP is OK");
  Enter({"25", "34", "15", "180", "50"});
  ClickCompute();
  EXPECT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(page_->ResultField()->text(), first);
}

struct FocusCase {
  Field named;
  const char* focused;  // nullptr: the focus stays
};

// Compute's rejections, by the field they name; the male page has no hips.
const FocusCase kFocusCases[] = {
    {Field::kAbdomen, "Abdomen"}, {Field::kDifference, "Neck"},
    {Field::kNeck, "Neck"},       {Field::kWeight, "Weight"},
    {Field::kHeight, "Height"},   {Field::kAge, "Age"},
    {Field::kNone, nullptr},      {Field::kHips, nullptr},
};

TEST_F(MalePageTest, FocusFieldForFollowsTheComputeTable) {
  Open();
  for (const FocusCase& c : kFocusCases) {
    SCOPED_TRACE(static_cast<int>(c.named));
    page_->ClearButton()->setFocus();
    page_->FocusFieldFor(c.named);
    QWidget* focused = QApplication::focusWidget();
    if (c.focused) {
      EXPECT_EQ(focused->accessibleName(), c.focused);
    } else {
      EXPECT_EQ(focused, page_->ClearButton());
    }
  }
}

TEST_F(MalePageTest, FocusSelectsUpToOneHundredCharactersCaretAtStart) {
  Open();
  page_->AgeField()->setText("123");
  page_->AbdomenField()->setText("45");
  page_->HeightField()->setText(QString(150, u'7'));
  page_->ClearButton()->setFocus();

  page_->AgeField()->setFocus();  // by the program
  EXPECT_EQ(page_->AgeField()->selectedText(), "123");
  EXPECT_EQ(page_->AgeField()->cursorPosition(), 0);

  QTest::keyClick(page_->AgeField(), Qt::Key_Tab);  // by the keyboard
  ASSERT_EQ(QApplication::focusWidget(), page_->AbdomenField());
  EXPECT_EQ(page_->AbdomenField()->selectedText(), "45");
  EXPECT_EQ(page_->AbdomenField()->cursorPosition(), 0);

  page_->HeightField()->setFocus();
  EXPECT_EQ(page_->HeightField()->selectedText(), QString(100, u'7'));
  EXPECT_EQ(page_->HeightField()->selectionStart(), 0);
  EXPECT_EQ(page_->HeightField()->cursorPosition(), 0);
}

TEST_F(MalePageTest, TheResultFieldGetsNoSelectionFromThePage) {
  Open();
  page_->ResultField()->setText("18.00% Your BFP is OK");
  page_->ResultField()->setFocus();
  EXPECT_FALSE(page_->ResultField()->hasSelectedText());
}

TEST_F(MalePageTest, ClearEmptiesAndResetsUnitsWhateverThePreferences) {
  StoreDword("DefHtUnit", kHeightCm);
  StoreDword("DefWtUnit", kWeightKg);
  Open();
  Enter({"25", "86.36", "38.1", "81.65", "177.8"});
  ClickCompute();
  ASSERT_FALSE(page_->ResultField()->text().isEmpty());
  EXPECT_EQ(Lines(page_->InstructionsList()), kCmLines);

  QTest::mouseClick(page_->ClearButton(), Qt::LeftButton);
  for (NumericEdit* field :
       {page_->AgeField(), page_->AbdomenField(), page_->NeckField(),
        page_->WeightField(), page_->HeightField(), page_->ResultField()}) {
    EXPECT_TRUE(field->text().isEmpty());
  }
  EXPECT_EQ(page_->LengthUnitBox()->currentIndex(), 0);
  EXPECT_EQ(page_->WeightUnitBox()->currentIndex(), 0);
  EXPECT_EQ(Lines(page_->InstructionsList()), kInchLines);
  EXPECT_EQ(QApplication::focusWidget(), page_->AbdomenField());
  EXPECT_FALSE(page_->ComputeButton()->isEnabled());
  EXPECT_FALSE(page_->SaveButton()->isEnabled());

  // Shown again (a tab switch), the page is back at the preferences.
  page_->ShowWindow(false);
  page_->ShowWindow(true);
  EXPECT_EQ(page_->LengthUnitBox()->currentIndex(), 1);
  EXPECT_EQ(page_->WeightUnitBox()->currentIndex(), 1);
  EXPECT_EQ(Lines(page_->InstructionsList()), kCmLines);
}

TEST_F(MalePageTest, UnitBoxesStartAtThePreferences) {
  StoreDword("DefHtUnit", 0);  // anything but 555 is cm
  StoreDword("DefWtUnit", 0);  // anything but 777 is kg
  Open();
  EXPECT_EQ(page_->LengthUnitBox()->currentIndex(), 1);
  EXPECT_EQ(page_->WeightUnitBox()->currentIndex(), 1);
  EXPECT_EQ(Lines(page_->InstructionsList()), kCmLines);
}

TEST_F(MalePageTest, InstructionsFollowTheLengthUnitOnly) {
  Open();
  EXPECT_EQ(Lines(page_->InstructionsList()), kInchLines);
  ChooseUnit(page_->LengthUnitBox(), 1);
  EXPECT_EQ(Lines(page_->InstructionsList()), kCmLines);
  ChooseUnit(page_->WeightUnitBox(), 1);
  EXPECT_EQ(Lines(page_->InstructionsList()), kCmLines);
  ChooseUnit(page_->LengthUnitBox(), 0);
  EXPECT_EQ(Lines(page_->InstructionsList()), kInchLines);
  ChooseUnit(page_->WeightUnitBox(), 0);
  EXPECT_EQ(Lines(page_->InstructionsList()), kInchLines);
}

TEST_F(MalePageTest, UnitChangeKeepsTheTypedTextAndResult) {
  Open();
  Enter({"25", "34", "15", "180", "70"});
  ClickCompute();
  ChooseUnit(page_->LengthUnitBox(), 1);
  EXPECT_EQ(page_->HeightField()->text(), "70");
  EXPECT_EQ(page_->ResultField()->text(), "18.00% Your BFP is OK");
}

TEST_F(MalePageTest, ShowAndHideReapplyThePreferences) {
  Open();
  ChooseUnit(page_->LengthUnitBox(), 1);
  ChooseUnit(page_->WeightUnitBox(), 1);
  page_->ShowWindow(false);
  EXPECT_EQ(page_->LengthUnitBox()->currentIndex(), 0);
  EXPECT_EQ(page_->WeightUnitBox()->currentIndex(), 0);
  StoreDword("DefWtUnit", kWeightKg);
  page_->ShowWindow(true);
  EXPECT_EQ(page_->LengthUnitBox()->currentIndex(), 0);
  EXPECT_EQ(page_->WeightUnitBox()->currentIndex(), 1);
}

TEST_F(MalePageTest, EscapeDoesNothing) {
  Open();
  Enter({"25", "34", "15", "180", "70"});
  QTest::keyClick(page_->HeightField(), Qt::Key_Escape);
  EXPECT_TRUE(page_->isVisible());
  EXPECT_EQ(page_->HeightField()->text(), "70");
  EXPECT_EQ(QApplication::focusWidget(), page_->HeightField());
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(MalePageTest, EnterComputesWhenEnabled) {
  Open();
  page_->AgeField()->setFocus();
  QTest::keyClicks(page_->AgeField(), "25");
  QTest::keyClick(page_->AgeField(), Qt::Key_Return);
  EXPECT_TRUE(boxes_.boxes().empty());  // disabled: nothing happens
  EXPECT_TRUE(page_->ResultField()->text().isEmpty());

  Enter({"25", "34", "15", "180", "70"});
  QTest::keyClick(page_->HeightField(), Qt::Key_Return);
  EXPECT_EQ(page_->ResultField()->text(), "18.00% Your BFP is OK");
  page_->ResultField()->clear();
  QTest::keyClick(page_->HeightField(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(page_->ResultField()->text(), "18.00% Your BFP is OK");
}

TEST_F(MalePageTest, AltCComputes) {
  Open();
  Enter({"25", "34", "15", "180", "70"});
  QTest::keyClick(page_->HeightField(), Qt::Key_C, Qt::AltModifier);
  // A mnemonic clicks its button after a short animation.
  EXPECT_TRUE(QTest::qWaitFor([this] {
    return page_->ResultField()->text() == "18.00% Your BFP is OK";
  }));
}

TEST_F(MalePageTest, SaveOpenAndGraphOnlyRequest) {
  Open();
  QSignalSpy save(page_, &MalePage::saveRequested);
  QSignalSpy open(page_, &MalePage::openRequested);
  QSignalSpy graph(page_, &MalePage::graphRequested);
  Enter({"25", "34", "15", "180", "70"});
  QTest::mouseClick(page_->SaveButton(), Qt::LeftButton);
  QTest::mouseClick(page_->OpenButton(), Qt::LeftButton);
  QTest::mouseClick(page_->GraphButton(), Qt::LeftButton);
  EXPECT_EQ(save.count(), 1);
  EXPECT_EQ(open.count(), 1);
  EXPECT_EQ(graph.count(), 1);
  EXPECT_TRUE(page_->ResultField()->text().isEmpty());
  EXPECT_TRUE(boxes_.boxes().empty());
}

}  // namespace
}  // namespace varnok
