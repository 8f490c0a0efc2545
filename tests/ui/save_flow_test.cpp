#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/registry.h"
#include "records/ui/save_calculation_dialog.h"
#include "settings/preferences.h"
#include "tests/ui/flow_fixture.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using testing::TestPage;

class SaveFlowTest : public testing::FlowTest {
 protected:
  // Shows the page as a person would have it, so the focus can be checked.
  void Show(TestPage& page) {
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  }
  // Runs Save and closes the dialog with OK after typing `description`.
  void SaveWith(TestPage& page, const QString& description) {
    WithModal<SaveCalculationDialog>(
        [&] { RunSaveFlow(page.Controls()); },
        [&](SaveCalculationDialog* dialog) {
          dialog->DescriptionField()->setPlainText(description);
          QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        });
  }
};

const std::map<std::string, QString> kMaleInputs = {
    {"age", "30"},
    {"abdomen", "35.50"},
    {"neck", "15.1234567890123"},
    {"weight", "180"},
    {"height", "70.0"}};

const std::map<std::string, QString> kFemaleInputs = {
    {"age", "30"},    {"abdomen", "31"}, {"neck", "13"},    {"weight", "140"},
    {"height", "65"}, {"hips", "40"},    {"forearm", "10"}, {"wrist", "6"}};

TEST_F(SaveFlowTest, StoresThePageUnderTheClockReadingTakenBeforeTheDialog) {
  TestPage page(Sex::kMale);
  Show(page);
  page.Fill(kMaleInputs);
  const platform::LocalTime before{2024, 3, 4, 7, 14, 30, 15, 250};
  const platform::LocalTime during{2024, 3, 4, 7, 9, 1, 2, 0};
  SetClock({before, during});
  WithModal<SaveCalculationDialog>(
      [&] { RunSaveFlow(page.Controls()); },
      [&](SaveCalculationDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Save Calculation");
        // The dialog shows its own reading, on a 24-hour clock.
        EXPECT_EQ(dialog->DateField()->text(), "3/7/2024");
        EXPECT_EQ(dialog->TimeField()->text(), "09:01:02");
        EXPECT_TRUE(dialog->DateField()->isReadOnly());
        EXPECT_TRUE(dialog->TimeField()->isReadOnly());
        EXPECT_EQ(dialog->TimeField()->palette().color(QPalette::Text),
                  QColor(Qt::black));
        EXPECT_TRUE(dialog->DescriptionField()->hasFocus());
        // Only the description and the buttons are reached with Tab.
        EXPECT_FALSE(dialog->DateField()->focusPolicy() & Qt::TabFocus);
        EXPECT_FALSE(dialog->TimeField()->focusPolicy() & Qt::TabFocus);
        QTest::keyClicks(dialog->DescriptionField(), "Morning");
        QTest::keyClick(dialog->DescriptionField(), Qt::Key_Return,
                        Qt::ControlModifier);
        QTest::keyClicks(dialog->DescriptionField(), "run");
        // Enter closes the dialog with OK rather than breaking the line.
        QTest::keyClick(dialog->DescriptionField(), Qt::Key_Return);
      });
  EXPECT_TRUE(Messages().empty());
  const auto stored = Stored(Sex::kMale);
  ASSERT_EQ(stored.size(), 1u);
  const CalculationRecord& record = stored[0];
  EXPECT_EQ(RecordKeyText(record), "3/7/2024_14:30:15");
  EXPECT_EQ(record.savedAt, before);
  EXPECT_EQ(RecordDescriptionText(record), "Morning\r\nrun");
  EXPECT_EQ(record.abdomen, 35.5);
  EXPECT_EQ(record.neck, 15.1234567890123);
  EXPECT_EQ(record.height, 70.0);
  EXPECT_EQ(record.age, 30.0);
  EXPECT_EQ(record.weight, 180.0);
  EXPECT_EQ(record.hips, 0.0);
  EXPECT_EQ(record.forearm, 0.0);
  EXPECT_EQ(record.wrist, 0.0);
  EXPECT_EQ(record.heightUnit, 0);
  EXPECT_EQ(record.weightUnit, 0);
  // The page is left as it was.
  EXPECT_EQ(page.Field("abdomen")->text(), "35.50");
  EXPECT_EQ(page.result()->text(), "");
}

TEST_F(SaveFlowTest, EnterSavesAfterTheCancelButtonHadTheFocus) {
  TestPage page(Sex::kMale);
  Show(page);
  page.Fill(kMaleInputs);
  WithModal<SaveCalculationDialog>(
      [&] { RunSaveFlow(page.Controls()); },
      [&](SaveCalculationDialog* dialog) {
        QTest::keyClicks(dialog->DescriptionField(), "after a detour");
        dialog->CancelButton()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(dialog->CancelButton()->isDefault());
        QTest::mouseClick(dialog->DescriptionField()->viewport(),
                          Qt::LeftButton);
        ASSERT_TRUE(dialog->DescriptionField()->hasFocus());
        EXPECT_TRUE(dialog->OkButton()->isDefault());
        QTest::keyClick(dialog->DescriptionField(), Qt::Key_Return);
      });
  const auto stored = Stored(Sex::kMale);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(RecordDescriptionText(stored[0]), "after a detour");
}

TEST_F(SaveFlowTest, FemaleAbdomenIsStoredOnlyUnderThe2006Standard) {
  for (const int standard : {111, 222, 333}) {
    SCOPED_TRACE(standard);
    fs::remove(FilePath(Sex::kFemale));
    ASSERT_EQ(WriteStandardPreference(standard), 1);
    TestPage page(Sex::kFemale);
    page.Fill(kFemaleInputs);
    page.lengthUnit()->setCurrentIndex(0);
    page.weightUnit()->setCurrentIndex(1);
    page.Field("weight")->setText("63.5");
    SaveWith(page, "");
    EXPECT_TRUE(Messages().empty());
    const auto stored = Stored(Sex::kFemale);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].abdomen, standard == 222 ? 31.0 : 0.0);
    EXPECT_EQ(stored[0].hips, 40.0);
    EXPECT_EQ(stored[0].forearm, 10.0);
    EXPECT_EQ(stored[0].wrist, 6.0);
    EXPECT_EQ(stored[0].weight, 63.5);
    EXPECT_EQ(stored[0].weightUnit, 1);
    EXPECT_EQ(RecordDescriptionText(stored[0]), "");
  }
}

TEST_F(SaveFlowTest, FailedCheckShowsItsMessageAndFocusesTheField) {
  struct Case {
    const char* name;
    Sex sex;
    int standard;
    std::map<std::string, QString> changes;
    const char* message;
    const char* focus;  // the field that ends with the focus; none: unmoved
  };
  const Case cases[] = {
      {"male age",
       Sex::kMale,
       222,
       {{"age", "16"}},
       "Age must be Grater than 16",
       "age"},
      {"male weight",
       Sex::kMale,
       222,
       {{"weight", "0"}},
       "Weight, Enter correct Weight.",
       "weight"},
      {"male height",
       Sex::kMale,
       222,
       {{"height", "59"}},
       "Height must be in between 60 and 84 inches.",
       "height"},
      {"male difference names no field",
       Sex::kMale,
       222,
       {{"neck", "34"}},
       "Difference between Abdominal and Neck must be in between 5 and 40 "
       "inches.",
       nullptr},
      {"female hips",
       Sex::kFemale,
       222,
       {{"hips", "60"}},
       "Hips must be in between 30 and 53 inches.",
       "hips"},
      {"female wrist",
       Sex::kFemale,
       111,
       {{"wrist", "4"}},
       "Wrist must be in between 5 and 15 inches.",
       "wrist"},
      {"female forearm",
       Sex::kFemale,
       333,
       {{"forearm", "16"}},
       "ForeArm must be in between 5 and 15 inches.",
       "forearm"},
      {"female neck",
       Sex::kFemale,
       222,
       {{"neck", "nan"}},
       "Neck must be in between 5 and 15 inches.",
       "neck"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.Clear();
    ASSERT_EQ(WriteStandardPreference(c.standard), 1);
    TestPage page(c.sex);
    Show(page);
    page.Fill(c.sex == Sex::kMale ? kMaleInputs : kFemaleInputs);
    page.Fill(c.changes);
    page.Field("age")->setFocus();
    // No dialog may open: RunSaveFlow returns by itself.
    RunSaveFlow(page.Controls());
    EXPECT_EQ(Messages(), std::vector<QString>{c.message});
    EXPECT_EQ(QApplication::focusWidget(),
              page.Field(c.focus ? c.focus : "age"));
    EXPECT_FALSE(fs::exists(FilePath(c.sex)));
  }
}

TEST_F(SaveFlowTest, CancelOrEscapeSavesNothing) {
  TestPage page(Sex::kMale);
  page.Fill(kMaleInputs);
  WithModal<SaveCalculationDialog>(
      [&] { RunSaveFlow(page.Controls()); },
      [&](SaveCalculationDialog* dialog) {
        QTest::keyClicks(dialog->DescriptionField(), "not kept");
        QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
      });
  WithModal<SaveCalculationDialog>([&] { RunSaveFlow(page.Controls()); },
                                   [&](SaveCalculationDialog* dialog) {
                                     QTest::keyClick(dialog->DescriptionField(),
                                                     Qt::Key_Escape);
                                   });
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(fs::exists(FilePath(Sex::kMale)));
}

TEST_F(SaveFlowTest, SecondSaveInTheSameSecondIsRefused) {
  TestPage page(Sex::kFemale);
  page.Fill(kFemaleInputs);
  SaveWith(page, "first");
  SaveWith(page, "second");
  EXPECT_EQ(Messages(),
            std::vector<QString>{"\"3/7/2024_14:30:15\" already exists, try "
                                 "with some other name."});
  const auto stored = Stored(Sex::kFemale);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(RecordDescriptionText(stored[0]), "first");
}

TEST_F(SaveFlowTest, LongDescriptionIsStoredAsItsFirst255Characters) {
  TestPage page(Sex::kMale);
  page.Fill(kMaleInputs);
  const QString typed = QString(200, 'a') + QString(100, 'b');
  SaveWith(page, typed);
  const auto stored = Stored(Sex::kMale);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(RecordDescriptionText(stored[0]), typed.left(255).toStdString());
}

TEST_F(SaveFlowTest, SaveThatCannotBeWrittenSaysWhereAndWhy) {
  TestPage page(Sex::kMale);
  page.Fill(kMaleInputs);
  const fs::path gone = folder_ / "gone";
  ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath", gone.string()),
            platform::RegStatus::kOk);
  SaveWith(page, "lost?");
  EXPECT_EQ(Messages(), std::vector<QString>{QString::fromStdString(
                            "Cannot save the calculation in " +
                            (gone / "VuduzivAdirOrozadu.vid").string() +
                            ": No such file or directory.")});
  EXPECT_FALSE(fs::exists(gone));
}

}  // namespace
}  // namespace varnok
