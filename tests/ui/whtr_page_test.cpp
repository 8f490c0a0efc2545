// The Waist-to-Height page with real widgets and events: its names, Compute
// by Enter with the ratio and the largest waist, the confirmation that opens
// only after a failing first result and gives the result of record,
// refusals with the focus on the field they name, what a change of the
// readings clears, and the worksheet.
#include "ui/whtr_page.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "tests/support/modal_script.h"
#include "tests/support/ui_test_support.h"
#include "ui/numeric_edit.h"
#include "worksheet/ui/worksheet_form.h"

namespace varnok {
namespace {

using testing::AccessibleName;
using testing::ShowActive;

class WhtrPageTest : public testing::UiTest {
 protected:
  void SetUp() override {
    page_ = std::make_unique<WhtrPage>();
    ShowActive(page_.get());
  }
  // Types the text into the field as a user does, after clearing it.
  static void Type(QLineEdit* field, const char* text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromLatin1(text));
  }
  void First(const char* height, const char* a, const char* b, const char* c) {
    Type(page_->HeightField(), height);
    Type(page_->WaistField(0), a);
    Type(page_->WaistField(1), b);
    Type(page_->WaistField(2), c);
  }
  void PressEnter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  QString Result() const { return page_->ResultField()->text(); }

  std::unique_ptr<WhtrPage> page_;
};

TEST_F(WhtrPageTest, ScreenReadersHearEveryControlByName) {
  const std::pair<QWidget*, const char*> names[] = {
      {page_->HeightField(), "Height"},
      {page_->WaistField(0), "Waist reading 1"},
      {page_->WaistField(1), "Waist reading 2"},
      {page_->WaistField(2), "Waist reading 3"},
      {page_->ResultField(), "Result"},
      {page_->LargestWaistField(), "Largest waist meeting the standard"},
      {page_->ConfirmationField(0), "Confirmation reading 1"},
      {page_->ConfirmationField(1), "Confirmation reading 2"},
      {page_->ConfirmationField(2), "Confirmation reading 3"},
      {page_->FirstTeamField(), "First team"},
      {page_->SecondTeamField(), "Second team"},
      {page_->ComputeButton(), "Compute"},
      {page_->PrintButton(), "Print Worksheet..."},
  };
  for (const auto& [widget, name] : names) {
    EXPECT_EQ(AccessibleName(widget), name);
  }
  // A combo box is heard by its selection; its label names it.
  EXPECT_EQ(page_->LengthUnitBox()->accessibleName(), "Length unit");
  EXPECT_EQ(page_->LengthUnitBox()->itemText(1), "cm");
}

TEST_F(WhtrPageTest, ComputeByEnterShowsTheRatioAndTheLargestWaist) {
  EXPECT_FALSE(page_->ComputeButton()->isEnabled());
  First("70", "38.4", "38.9", "38");
  EXPECT_TRUE(page_->ComputeButton()->isEnabled());
  PressEnter();
  // 38.0, 38.5 and 38.0 average 38.167: 38.167 / 70 = 0.54524.
  EXPECT_EQ(Result(), "0.545 Meets the standard");
  EXPECT_EQ(page_->LargestWaistField()->text(),
            "Largest waist meeting the standard at 70.0 in: 38.0 in");
  EXPECT_FALSE(page_->ConfirmationAvailable());
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(WhtrPageTest, AFailingFirstResultOpensTheConfirmation) {
  EXPECT_FALSE(page_->ConfirmationAvailable());
  First("70", "38.6", "38.9", "38.7");
  PressEnter();
  EXPECT_EQ(Result(), "0.550 Does not meet the standard");
  ASSERT_TRUE(page_->ConfirmationAvailable());
  EXPECT_EQ(QApplication::focusWidget(), page_->ConfirmationField(0));
  Type(page_->ConfirmationField(0), "38.1");
  Type(page_->ConfirmationField(1), "38.4");
  Type(page_->ConfirmationField(2), "38.9");
  // A changed confirmation reading empties the result of record.
  EXPECT_EQ(Result(), "");
  PressEnter();
  EXPECT_EQ(Result(), "0.545 Meets the standard");
  EXPECT_TRUE(page_->InstructionsList()->item(0)->text().contains(
      "First team: 0.550 Does not meet the standard"));

  // A changed first reading clears what was shown and closes the
  // confirmation until Compute says again that it is wanted.
  Type(page_->WaistField(2), "38");
  EXPECT_EQ(Result(), "");
  EXPECT_EQ(page_->LargestWaistField()->text(), "");
  EXPECT_FALSE(page_->ConfirmationAvailable());
}

TEST_F(WhtrPageTest, RefusalsNameTheirFieldAndTakeTheFocusThere) {
  const struct {
    const char* height;
    const char* readings[3];
    int focus;  // -1 the height, else the waist reading
    const char* message;
  } cases[] = {
      {"47.5", {"30", "30", "30"}, -1, "Height"},
      {"70", {"30", "19", "30"}, 1, "Waist reading 2"},
      {"70",
       {"30", "30", "31.5"},
       0,
       "Waist readings differ by more than 1 inch: take all three again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    boxes_.Clear();
    First(c.height, c.readings[0], c.readings[1], c.readings[2]);
    PressEnter();
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_TRUE(boxes_.boxes()[0].text.contains(c.message))
        << boxes_.boxes()[0].text.toStdString();
    EXPECT_EQ(boxes_.boxes()[0].caption, "Girvane");
    EXPECT_EQ(Result(), "");
    QWidget* expected = c.focus < 0
                            ? static_cast<QWidget*>(page_->HeightField())
                            : page_->WaistField(c.focus);
    EXPECT_EQ(QApplication::focusWidget(), expected);
  }
}

TEST_F(WhtrPageTest, CentimetresAreConvertedExactly) {
  testing::UiTest::ChooseUnit(page_->LengthUnitBox(), 1);
  First("177.8", "96.52", "96.6", "97");
  PressEnter();
  EXPECT_EQ(Result(), "0.542 Meets the standard");
  EXPECT_EQ(page_->LargestWaistField()->text(),
            "Largest waist meeting the standard at 177.80 cm: 96.52 cm");
}

TEST_F(WhtrPageTest, ClearEmptiesEverything) {
  First("70", "38.6", "38.9", "38.7");
  Type(page_->FirstTeamField(), "A team");
  PressEnter();
  QTest::mouseClick(page_->ClearButton(), Qt::LeftButton);
  for (QLineEdit* field :
       {static_cast<QLineEdit*>(page_->HeightField()), page_->FirstTeamField(),
        page_->ResultField(), page_->LargestWaistField()}) {
    EXPECT_EQ(field->text(), "");
  }
  EXPECT_FALSE(page_->ConfirmationAvailable());
  EXPECT_FALSE(page_->ComputeButton()->isEnabled());
}

TEST_F(WhtrPageTest, PrintWorksheetOpensTheFormWithBothTeams) {
  First("70", "38.6", "38.9", "38.7");
  Type(page_->FirstTeamField(), "SSG Doe");
  PressEnter();
  Type(page_->ConfirmationField(0), "38.1");
  Type(page_->ConfirmationField(1), "38.4");
  Type(page_->ConfirmationField(2), "38.9");
  Type(page_->SecondTeamField(), "SFC Poe");
  bool seen = false;
  testing::RunModal(
      [&] { QTest::mouseClick(page_->PrintButton(), Qt::LeftButton); },
      [&](QDialog* dialog) {
        auto* form = dynamic_cast<WorksheetForm*>(dialog);
        ASSERT_NE(form, nullptr);
        seen = true;
        const WhtrWorksheetData data = form->WhtrData();
        EXPECT_EQ(data.firstTeam, "SSG Doe");
        EXPECT_EQ(data.secondTeam, "SFC Poe");
        EXPECT_EQ(data.confirmation, WhtrConfirmation::kTaken);
        EXPECT_TRUE(data.meets);
        dialog->reject();
      });
  EXPECT_TRUE(seen);
  EXPECT_EQ(Result(), "0.545 Meets the standard");
}

}  // namespace
}  // namespace varnok
