// The One-Site Tape Test dialog with real widgets and events: its fields and
// names, typing, Compute by Enter with the average and the result line,
// rejections with the engine's message and the focus on the field it names,
// the exemption, the units it remembers, the keyboard, and the worksheet.
#include "ui/one_site_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "engine/one_site.h"
#include "platform/registry.h"
#include "settings/preferences.h"
#include "tests/support/modal_script.h"
#include "tests/support/ui_test_support.h"
#include "ui/numeric_edit.h"
#include "worksheet/ui/worksheet_form.h"

namespace varnok {
namespace {

using platform::MessageIcon;
using testing::AccessibleName;
using testing::ShowActive;

class OneSiteDialogTest : public testing::UiTest {
 protected:
  void Open(Sex sex = Sex::kMale) {
    dialog_ = std::make_unique<OneSiteDialog>(sex);
    ShowActive(dialog_.get());
  }
  struct Entry {
    const char* age;
    const char* weight;
    const char* readings[3];
  };
  // Types each text into its field as a user does, after clearing it.
  void Enter(const Entry& e) {
    const std::pair<NumericEdit*, const char*> fields[] = {
        {dialog_->AgeField(), e.age},
        {dialog_->WeightField(), e.weight},
        {dialog_->ReadingField(0), e.readings[0]},
        {dialog_->ReadingField(1), e.readings[1]},
        {dialog_->ReadingField(2), e.readings[2]}};
    for (auto [field, text] : fields) {
      field->setFocus();
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Delete);
      if (text) QTest::keyClicks(field, QString::fromLatin1(text));
    }
  }
  void PressEnter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }

  std::unique_ptr<OneSiteDialog> dialog_;
};

TEST_F(OneSiteDialogTest, FieldsNamesAndUnits) {
  Open();
  EXPECT_EQ(dialog_->windowTitle(), "One-Site Tape Test");
  EXPECT_TRUE(dialog_->MaleButton()->isChecked());
  EXPECT_FALSE(dialog_->FemaleButton()->isChecked());
  const std::pair<QWidget*, const char*> names[] = {
      {dialog_->MaleButton(), "Male"},
      {dialog_->FemaleButton(), "Female"},
      {dialog_->AgeField(), "Age"},
      {dialog_->WeightField(), "Weight"},
      {dialog_->ReadingField(0), "Abdomen reading 1"},
      {dialog_->ReadingField(1), "Abdomen reading 2"},
      {dialog_->ReadingField(2), "Abdomen reading 3"},
      {dialog_->AverageField(), "Average of the abdomen readings, inches"},
      {dialog_->ExemptBox(),
       "Exempt by the fitness test: ACFT 540 or more with 80 in each event "
       "(March 2023 to September 2025), AFT 465 or more with 80 in each event "
       "(September 2025 to July 2026)"},
      {dialog_->ResultField(), "Result"},
      {dialog_->ComputeButton(), "Compute"},
      {dialog_->PrintButton(), "Print Worksheet..."},
      {dialog_->CloseButton(), "Close"},
  };
  for (const auto& [widget, name] : names) {
    EXPECT_EQ(AccessibleName(widget), name);
  }
  EXPECT_EQ(dialog_->LengthUnitBox()->itemText(0), "inch");
  EXPECT_EQ(dialog_->LengthUnitBox()->itemText(1), "cm");
  EXPECT_EQ(dialog_->WeightUnitBox()->itemText(0), "lbs");
  EXPECT_EQ(dialog_->WeightUnitBox()->itemText(1), "kg");
  EXPECT_TRUE(dialog_->AverageField()->isReadOnly());
  EXPECT_TRUE(dialog_->ResultField()->isReadOnly());
  EXPECT_TRUE(dialog_->ComputeButton()->isDefault());
  EXPECT_EQ(QApplication::focusWidget(), dialog_->AgeField());
  // Every field and box is named by its label, which gives its mnemonic.
  QWidget* const labelledFields[] = {
      dialog_->AgeField(),      dialog_->WeightField(),
      dialog_->WeightUnitBox(), dialog_->LengthUnitBox(),
      dialog_->AverageField(),  dialog_->ResultField()};
  for (QWidget* field : labelledFields) {
    bool labelled = false;
    for (QLabel* label : dialog_->findChildren<QLabel*>()) {
      labelled |= label->buddy() == field;
    }
    EXPECT_TRUE(labelled) << AccessibleName(field).toStdString();
  }

  dialog_ = std::make_unique<OneSiteDialog>(Sex::kFemale);
  EXPECT_TRUE(dialog_->FemaleButton()->isChecked());
}

TEST_F(OneSiteDialogTest, FieldsTakeDigitsAndPointsOnly) {
  Open();
  for (NumericEdit* field : {dialog_->AgeField(), dialog_->WeightField(),
                             dialog_->ReadingField(1)}) {
    field->setFocus();
    QTest::keyClicks(field, "3a4,-. 5");
    EXPECT_EQ(field->text(), "34.5");
  }
}

TEST_F(OneSiteDialogTest, EnterComputesTheAverageAndTheResult) {
  Open();
  // 40, 40 and 39.5; average 39.5; 27.64 rounds to 28 %, over 26 %.
  Enter({"45", "200.4", {"40.2", "40.4", "39.9"}});
  PressEnter();
  EXPECT_EQ(dialog_->AverageField()->text(), "39.5");
  EXPECT_EQ(dialog_->ResultField()->text(),
            "28% Overweight!   Your BFP must be less than 26%   Decrease "
            "your body fat by 4 lbs.");
  EXPECT_TRUE(boxes_.boxes().empty());

  // Women, one reading, from the check box too.
  QTest::mouseClick(dialog_->FemaleButton(), Qt::LeftButton);
  Enter({"25", "150", {"32", nullptr, nullptr}});
  dialog_->ExemptBox()->setFocus();
  PressEnter();
  EXPECT_EQ(dialog_->AverageField()->text(), "32");
  EXPECT_EQ(dialog_->ResultField()->text(), "29% Your BFP is OK");
  EXPECT_FALSE(dialog_->ExemptBox()->isChecked()) << "Enter is not Space";
}

TEST_F(OneSiteDialogTest, CentimetresAndKilograms) {
  Open();
  ChooseUnit(dialog_->LengthUnitBox(), 1);
  ChooseUnit(dialog_->WeightUnitBox(), 1);
  // 83.92 kg is 185 lbs; 86.36 cm is 34 inches.
  Enter({"30", "83.92", {"86.36", "86.36", "86.36"}});
  QTest::mouseClick(dialog_->ComputeButton(), Qt::LeftButton);
  EXPECT_EQ(dialog_->AverageField()->text(), "34");
  EXPECT_EQ(dialog_->ResultField()->text(), "18% Your BFP is OK");
}

TEST_F(OneSiteDialogTest, RejectionsShowTheMessageAndFocusTheFieldNamed) {
  const struct {
    const char* name;
    Entry entry;
    int lengthUnit;
    const char* message;
    int focused;  // -2 age, -1 weight, else the reading
  } cases[] = {
      {"age",
       {"16", "180", {"34", "34", "34"}},
       0,
       "Age must be in between 17 and 80 years.",
       -2},
      {"weight",
       {"30", "79", {"34", "34", "34"}},
       0,
       "Weight must be in between 80 and 400 lbs.",
       -1},
      {"the second reading",
       {"30", "180", {"34", "90", "34"}},
       0,
       "Abdomen must be in between 20 and 70 inches.",
       1},
      {"the third reading, in cm",
       {"30", "180", {"86", nullptr, "30"}},
       1,
       "Abdomen must be in between 50.80 and 177.80 cm.",
       2},
      {"too far apart: the first, to take all three again",
       {"30", "180", {"34", "34", "35.5"}},
       0,
       "Abdomen readings differ by more than 1 inch: take all three again.",
       0},
      {"no reading",
       {"30", "180", {nullptr, nullptr, nullptr}},
       0,
       "Abdomen must be in between 20 and 70 inches.",
       0},
  };
  Open();
  Enter({"30", "185", {"34", "34", "34"}});
  PressEnter();
  ASSERT_EQ(dialog_->ResultField()->text(), "18% Your BFP is OK");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.Clear();
    ChooseUnit(dialog_->LengthUnitBox(), c.lengthUnit);
    Enter(c.entry);
    dialog_->ComputeButton()->setFocus();
    PressEnter();
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].text, c.message);
    EXPECT_EQ(boxes_.boxes()[0].caption, "Girvane");
    EXPECT_EQ(boxes_.boxes()[0].icon, MessageIcon::kExclamation);
    EXPECT_EQ(boxes_.boxes()[0].owner, dialog_.get());
    QWidget* expected = c.focused == -2   ? dialog_->AgeField()
                        : c.focused == -1 ? dialog_->WeightField()
                                          : dialog_->ReadingField(c.focused);
    EXPECT_EQ(QApplication::focusWidget(), expected);
    // No result stands beside inputs that were refused.
    EXPECT_TRUE(dialog_->ResultField()->text().isEmpty());
    EXPECT_TRUE(dialog_->AverageField()->text().isEmpty());
  }
}

TEST_F(OneSiteDialogTest, AnyChangeToTheInputsClearsTheResultAndAverage) {
  Open();
  const auto typeInto = [](NumericEdit* field, Qt::Key key) {
    return [field, key] {
      field->setFocus();
      field->end(false);
      QTest::keyClick(field, key);
    };
  };
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"the age", typeInto(dialog_->AgeField(), Qt::Key_1)},
      {"the weight", typeInto(dialog_->WeightField(), Qt::Key_Backspace)},
      {"reading 1", typeInto(dialog_->ReadingField(0), Qt::Key_Period)},
      {"reading 2", typeInto(dialog_->ReadingField(1), Qt::Key_Backspace)},
      {"reading 3", typeInto(dialog_->ReadingField(2), Qt::Key_5)},
      {"the length unit", [&] { ChooseUnit(dialog_->LengthUnitBox(), 1); }},
      {"the weight unit", [&] { ChooseUnit(dialog_->WeightUnitBox(), 1); }},
      {"the sex",
       [&] { QTest::mouseClick(dialog_->FemaleButton(), Qt::LeftButton); }},
      {"the exemption",
       [&] { QTest::mouseClick(dialog_->ExemptBox(), Qt::LeftButton); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    QTest::mouseClick(dialog_->MaleButton(), Qt::LeftButton);
    dialog_->ExemptBox()->setChecked(false);
    ChooseUnit(dialog_->LengthUnitBox(), 0);
    ChooseUnit(dialog_->WeightUnitBox(), 0);
    Enter({"30", "185", {"34", "34.5", "34"}});
    ASSERT_TRUE(dialog_->Compute());
    ASSERT_EQ(dialog_->ResultField()->text(), "18% Your BFP is OK");
    ASSERT_EQ(dialog_->AverageField()->text(), "34");
    change();
    EXPECT_TRUE(dialog_->ResultField()->text().isEmpty());
    EXPECT_TRUE(dialog_->AverageField()->text().isEmpty());
  }
}

TEST_F(OneSiteDialogTest, TheExemptionJudgesNoPercentage) {
  Open();
  Enter({"30", "250", {"50", "50", "50"}});
  QTest::mouseClick(dialog_->ExemptBox(), Qt::LeftButton);
  ASSERT_TRUE(dialog_->ExemptBox()->isChecked());
  QTest::mouseClick(dialog_->ComputeButton(), Qt::LeftButton);
  EXPECT_EQ(dialog_->ResultField()->text(), kAcftExemptText);
  EXPECT_TRUE(dialog_->AverageField()->text().isEmpty());
  // Not taped at all.
  Enter({nullptr, nullptr, {nullptr, nullptr, nullptr}});
  QTest::mouseClick(dialog_->ComputeButton(), Qt::LeftButton);
  EXPECT_EQ(dialog_->ResultField()->text(), kAcftExemptText);
  EXPECT_TRUE(boxes_.boxes().empty());
  // Alt+X clears it again.
  QTest::keyClick(dialog_->AgeField(), Qt::Key_X, Qt::AltModifier);
  EXPECT_TRUE(
      QTest::qWaitFor([this] { return !dialog_->ExemptBox()->isChecked(); }));
}

TEST_F(OneSiteDialogTest, UnitsAreRememberedAcrossOpenings) {
  InstallProgramKey();
  Open();
  EXPECT_EQ(dialog_->LengthUnitBox()->currentIndex(), 0);
  EXPECT_EQ(dialog_->WeightUnitBox()->currentIndex(), 0);
  ChooseUnit(dialog_->LengthUnitBox(), 1);
  ChooseUnit(dialog_->WeightUnitBox(), 1);
  QTest::mouseClick(dialog_->CloseButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(StoredDword("OneSiteHtUnit"), kHeightCm);
  EXPECT_EQ(StoredDword("OneSiteWtUnit"), kWeightKg);
  // The calculator's own defaults are not touched.
  EXPECT_EQ(StoredDword("DefHtUnit"), -1);
  EXPECT_EQ(StoredDword("DefWtUnit"), -1);

  Open();
  EXPECT_EQ(dialog_->LengthUnitBox()->currentIndex(), 1);
  EXPECT_EQ(dialog_->WeightUnitBox()->currentIndex(), 1);
  ChooseUnit(dialog_->WeightUnitBox(), 0);
  Open();
  EXPECT_EQ(dialog_->LengthUnitBox()->currentIndex(), 1);
  EXPECT_EQ(dialog_->WeightUnitBox()->currentIndex(), 0);
}

TEST_F(OneSiteDialogTest, UntilChosenTheCalculatorsDefaultUnits) {
  StoreDword("DefHtUnit", kHeightCm);
  StoreDword("DefWtUnit", kWeightKg);
  Open();
  EXPECT_EQ(dialog_->LengthUnitBox()->currentIndex(), 1);
  EXPECT_EQ(dialog_->WeightUnitBox()->currentIndex(), 1);
}

TEST_F(OneSiteDialogTest, WithoutTheProgramKeyUnitsAreNotKept) {
  Open();
  ChooseUnit(dialog_->LengthUnitBox(), 1);
  EXPECT_FALSE(platform::RegKeyExists(kProgramKey)) << "never created";
  EXPECT_TRUE(boxes_.boxes().empty());
  Open();
  EXPECT_EQ(dialog_->LengthUnitBox()->currentIndex(), 0);
}

TEST_F(OneSiteDialogTest, TabFollowsTheTemplateAndEscapeCloses) {
  Open();
  const QWidget* order[] = {
      dialog_->WeightField(),   dialog_->WeightUnitBox(),
      dialog_->ReadingField(0), dialog_->ReadingField(1),
      dialog_->ReadingField(2), dialog_->LengthUnitBox(),
      dialog_->AverageField(),  dialog_->ExemptBox(),
      dialog_->ResultField(),   dialog_->ComputeButton(),
      dialog_->PrintButton(),   dialog_->CloseButton(),
  };
  for (const QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
  }
  // Alt+A reaches the age through its label.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), dialog_->AgeField());
  QTest::keyClick(dialog_->AgeField(), Qt::Key_Escape);
  EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(OneSiteDialogTest, PrintWorksheetWithRejectedInputsPrintsNothing) {
  Open();
  Enter({"30", "180", {"34", "90", "34"}});
  bool opened = false;
  testing::ModalScript script;
  script.Then<QDialog>([&](QDialog* dialog) {
    opened = true;
    dialog->reject();
  });
  QTest::mouseClick(dialog_->PrintButton(), Qt::LeftButton);
  EXPECT_FALSE(opened);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "Abdomen must be in between 20 and 70 inches.");
  EXPECT_EQ(QApplication::focusWidget(), dialog_->ReadingField(1));
}

TEST_F(OneSiteDialogTest, PrintWorksheetOpensTheFormWithTheAssessment) {
  Open(Sex::kFemale);
  Enter({"25", "150", {"32", "32.4", "31.8"}});
  QTest::mouseClick(dialog_->ExemptBox(), Qt::LeftButton);
  bool seen = false;
  testing::RunModal(
      [&] { QTest::mouseClick(dialog_->PrintButton(), Qt::LeftButton); },
      [&](QDialog* dialog) {
        auto* form = dynamic_cast<WorksheetForm*>(dialog);
        ASSERT_NE(form, nullptr);
        seen = true;
        EXPECT_EQ(form->parentWidget(), dialog_.get());
        const WorksheetData data = form->Data();
        EXPECT_EQ(data.sex, "Female");
        EXPECT_EQ(data.age, "25 years");
        EXPECT_EQ(data.compliance, Compliance::kExempt);
        ASSERT_EQ(data.rows.size(), 5u);
        EXPECT_EQ(data.rows[2].taken, "32.4 in");
        EXPECT_EQ(data.rows[4].read, "31.5 in");
        dialog->reject();
      });
  EXPECT_TRUE(seen);
  // Printing computed first, as Compute does.
  EXPECT_EQ(dialog_->ResultField()->text(), kAcftExemptText);
  EXPECT_TRUE(dialog_->isVisible());
}

}  // namespace
}  // namespace varnok
