#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

#include "engine/compute.h"
#include "engine/standards.h"
#include "records/ui/open_calculations_dialog.h"
#include "records/ui/record_list_model.h"
#include "resources/record_dialog_templates.h"
#include "settings/preferences.h"
#include "tests/ui/flow_fixture.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using testing::FileImage;
using testing::Keys;
using testing::NumberedRecord;
using testing::TestPage;
using testing::WriteBytes;

CalculationRecord SavedAt(int n, std::uint16_t hour, std::uint16_t minute,
                          std::uint16_t second) {
  CalculationRecord record = NumberedRecord(n);
  record.savedAt = {2024, 3, 4, 7, hour, minute, second, 0};
  SetRecordKey(record, FormatRecordKey(record.savedAt));
  return record;
}

std::vector<QString> Row(const OpenCalculationsDialog& dialog, int row) {
  std::vector<QString> texts;
  const QAbstractItemModel* model = dialog.List()->model();
  for (int column = 0; column < model->columnCount(); ++column) {
    texts.push_back(model->index(row, column).data().toString());
  }
  return texts;
}

QPoint RowCentre(const OpenCalculationsDialog& dialog, int row) {
  return dialog.List()
      ->visualRect(dialog.List()->model()->index(row, 0))
      .center();
}

void ClickRow(OpenCalculationsDialog* dialog, int row) {
  QTest::mouseClick(dialog->List()->viewport(), Qt::LeftButton, {},
                    RowCentre(*dialog, row));
}

void ClickEmptySpace(OpenCalculationsDialog* dialog) {
  const QRect inside = dialog->List()->viewport()->rect();
  QTest::mouseClick(dialog->List()->viewport(), Qt::LeftButton, {},
                    QPoint(inside.left() + 5, inside.bottom() - 3));
}

int SelectedRow(const OpenCalculationsDialog& dialog) {
  const auto rows = dialog.List()->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

bool ButtonsEnabled(const OpenCalculationsDialog& dialog) {
  EXPECT_EQ(dialog.OpenButton()->isEnabled(),
            dialog.DeleteButton()->isEnabled());
  return dialog.OpenButton()->isEnabled();
}

class OpenFlowTest : public testing::FlowTest {
 protected:
  void Seed(Sex sex, const std::vector<CalculationRecord>& records) {
    WriteBytes(FilePath(sex), FileImage(records));
  }
  void Open(TestPage& page,
            const std::function<void(OpenCalculationsDialog*)>& drive) {
    WithModal<OpenCalculationsDialog>([&] { RunOpenFlow(page.Controls()); },
                                      drive);
  }
};

TEST_F(OpenFlowTest, ListsEveryRecordInFileOrderWithNothingSelected) {
  struct Case {
    Sex sex;
    const char* heading;
    int descriptionWidth;
  };
  const Case cases[] = {{Sex::kMale, "Open  Male Saved Calculations", 105},
                        {Sex::kFemale, "Open Female Saved Calculations", 102}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    CalculationRecord first = SavedAt(0, 12, 5, 9);
    SetRecordDescription(first, "after\nlunch");
    Seed(c.sex, {first, SavedAt(1, 0, 5, 9), SavedAt(2, 23, 59, 59)});
    TestPage page(c.sex);
    Open(page, [&](OpenCalculationsDialog* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Open Saved Calculations");
      EXPECT_EQ(dialog->ControlAs<QLabel>(resources::kIdcOpenHeading)->text(),
                c.heading);
      ASSERT_EQ(dialog->RowCount(), 3);
      EXPECT_EQ(
          Row(*dialog, 0),
          (std::vector<QString>{"3/7/2024", "12:05:09 PM", "after lunch"}));
      EXPECT_EQ(Row(*dialog, 1),
                (std::vector<QString>{"3/7/2024", "12:05:09 AM", "record 1"}));
      EXPECT_EQ(Row(*dialog, 2),
                (std::vector<QString>{"3/7/2024", "11:59:59 PM", "record 2"}));
      const QHeaderView* header = dialog->List()->horizontalHeader();
      EXPECT_EQ(header->model()->headerData(0, Qt::Horizontal).toString(),
                "Date");
      EXPECT_EQ(header->sectionSize(0), 85);
      EXPECT_EQ(header->sectionSize(1), 85);
      EXPECT_EQ(header->sectionSize(2), c.descriptionWidth);
      EXPECT_EQ(SelectedRow(*dialog), -1);
      EXPECT_FALSE(ButtonsEnabled(*dialog));
      EXPECT_EQ(dialog->CurrentRow(), -1);
      EXPECT_TRUE(dialog->OpenButton()->isDefault());
      QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(page.computeCount(), 0);
  }
}

TEST_F(OpenFlowTest, MissingFileListsNothingAndIsCreatedEmpty) {
  TestPage page(Sex::kFemale);
  Open(page, [&](OpenCalculationsDialog* dialog) {
    EXPECT_EQ(dialog->RowCount(), 0);
    EXPECT_FALSE(ButtonsEnabled(*dialog));
    QTest::keyClick(dialog->List(), Qt::Key_Escape);
  });
  ASSERT_TRUE(fs::exists(FilePath(Sex::kFemale)));
  EXPECT_EQ(fs::file_size(FilePath(Sex::kFemale)), 0u);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(OpenFlowTest, ClicksPickTheRowToOpenKeysOnlyMoveTheSelection) {
  const std::vector<CalculationRecord> records = {
      SavedAt(0, 8, 0, 0), SavedAt(1, 9, 0, 0), SavedAt(2, 10, 0, 0),
      SavedAt(3, 11, 0, 0)};
  Seed(Sex::kMale, records);
  TestPage page(Sex::kMale);
  testing::ShowActive(&page);
  Open(page, [&](OpenCalculationsDialog* dialog) {
    ClickRow(dialog, 1);
    EXPECT_EQ(dialog->CurrentRow(), 1);
    EXPECT_TRUE(ButtonsEnabled(*dialog));
    QTest::keyClick(dialog->List(), Qt::Key_Down);
    EXPECT_EQ(SelectedRow(*dialog), 2);
    EXPECT_EQ(dialog->CurrentRow(), 1);

    // Delete takes the selected row, without asking, and lists again.
    QTest::mouseClick(dialog->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->RowCount(), 3);
    EXPECT_EQ(Row(*dialog, 2)[1], "11:00:00 AM");
    EXPECT_EQ(SelectedRow(*dialog), -1);
    EXPECT_EQ(dialog->CurrentRow(), -1);
    EXPECT_FALSE(ButtonsEnabled(*dialog));

    ClickRow(dialog, 1);
    QTest::keyClick(dialog->List(), Qt::Key_Down);
    // Open loads the clicked row, not the selected one.
    QTest::mouseClick(dialog->OpenButton(), Qt::LeftButton);
  });
  EXPECT_EQ(Keys(Stored(Sex::kMale)),
            Keys({records[0], records[1], records[3]}));
  EXPECT_EQ(page.Field("age")->text(), "21");  // record 1
  EXPECT_EQ(page.computeCount(), 1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(OpenFlowTest, DeletingTheOnlyRowLeavesAnEmptyFile) {
  Seed(Sex::kFemale, {SavedAt(0, 8, 0, 0)});
  TestPage page(Sex::kFemale);
  Open(page, [&](OpenCalculationsDialog* dialog) {
    ClickRow(dialog, 0);
    QTest::mouseClick(dialog->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->RowCount(), 0);
    EXPECT_FALSE(ButtonsEnabled(*dialog));
    // Delete without a selection does nothing.
    QTest::mouseClick(dialog->DeleteButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
  });
  EXPECT_EQ(fs::file_size(FilePath(Sex::kFemale)), 0u);
}

TEST_F(OpenFlowTest, MaleCloseBoxOpensTheRowClickedFirst) {
  Seed(Sex::kMale, {SavedAt(0, 8, 0, 0), SavedAt(1, 9, 0, 0)});
  TestPage page(Sex::kMale);
  testing::ShowActive(&page);
  Open(page, [&](OpenCalculationsDialog* dialog) {
    ClickRow(dialog, 1);
    ClickEmptySpace(dialog);
    EXPECT_EQ(SelectedRow(*dialog), -1);
    EXPECT_FALSE(ButtonsEnabled(*dialog));
    EXPECT_EQ(dialog->CurrentRow(), 1);
    dialog->close();
  });
  EXPECT_EQ(page.Field("age")->text(), "21");
  EXPECT_EQ(page.computeCount(), 1);
  EXPECT_EQ(FocusAfterwards(&page), page.openButton());
}

TEST_F(OpenFlowTest, MaleCloseBoxBeforeAnyClickComputesThePageAsItIs) {
  TestPage page(Sex::kMale);
  testing::ShowActive(&page);
  page.result()->setText("old result");
  Open(page, [&](OpenCalculationsDialog* dialog) { dialog->close(); });
  EXPECT_EQ(page.Field("age")->text(), "");
  EXPECT_EQ(page.result()->text(), "");
  EXPECT_EQ(page.computeCount(), 1);
  // Empty fields fail as Compute fails on them.
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(FocusAfterwards(&page), page.openButton());
}

TEST_F(OpenFlowTest, FemaleCloseBoxAndCancelChangeNothing) {
  Seed(Sex::kFemale, {SavedAt(0, 8, 0, 0)});
  TestPage page(Sex::kFemale);
  page.result()->setText("old result");
  Open(page, [&](OpenCalculationsDialog* dialog) {
    ClickRow(dialog, 0);
    dialog->close();
  });
  Open(page, [&](OpenCalculationsDialog* dialog) {
    ClickRow(dialog, 0);
    QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
  });
  EXPECT_EQ(page.Field("age")->text(), "");
  EXPECT_EQ(page.result()->text(), "old result");
  EXPECT_EQ(page.computeCount(), 0);
}

TEST_F(OpenFlowTest, MaleCancelLeavesTheFocusOnOpen) {
  TestPage page(Sex::kMale);
  testing::ShowActive(&page);
  page.Field("neck")->setFocus();
  Open(page, [&](OpenCalculationsDialog* dialog) {
    QTest::keyClick(dialog->List(), Qt::Key_Escape);
  });
  EXPECT_EQ(FocusAfterwards(&page), page.openButton());
  EXPECT_EQ(page.computeCount(), 0);
}

TEST_F(OpenFlowTest, OpenRefillsThePageAndRecomputesUnderTodaysStandard) {
  CalculationRecord record;
  record.savedAt = {2024, 3, 4, 7, 8, 0, 0, 0};
  SetRecordKey(record, FormatRecordKey(record.savedAt));
  record.abdomen = 35.5;
  record.neck = 15.1234567890123;
  record.height = 70.0;
  record.age = 30;
  record.weight = 180;
  Seed(Sex::kMale, {record});
  for (const int standard : {222, 111}) {
    SCOPED_TRACE(standard);
    ASSERT_EQ(WriteStandardPreference(standard), 1);
    TestPage page(Sex::kMale);
    testing::ShowActive(&page);
    page.lengthUnit()->setCurrentIndex(1);
    Open(page, [&](OpenCalculationsDialog* dialog) {
      ClickRow(dialog, 0);
      QTest::keyClick(dialog->List(), Qt::Key_Return);
    });
    EXPECT_EQ(page.Field("abdomen")->text(), "35.5");
    EXPECT_EQ(page.Field("neck")->text(), "15.123456789");
    EXPECT_EQ(page.Field("height")->text(), "70");
    EXPECT_EQ(page.Field("age")->text(), "30");
    EXPECT_EQ(page.lengthUnit()->currentIndex(), 0);
    const ComputeOutcome expected = Compute(Sex::kMale,
                                            {.age = "30",
                                             .height = "70",
                                             .weight = "180",
                                             .abdomen = "35.5",
                                             .neck = "15.123456789"},
                                            {}, StandardOrDefault(standard));
    ASSERT_TRUE(expected.accepted);
    EXPECT_EQ(page.result()->text(), QString::fromUtf8(expected.text));
    EXPECT_EQ(FocusAfterwards(&page), page.openButton());
  }
}

TEST_F(OpenFlowTest, FemaleRecordWithoutAbdomenFailsUnderThe2006Standard) {
  CalculationRecord record;
  record.savedAt = {2024, 3, 4, 7, 8, 0, 0, 0};
  SetRecordKey(record, FormatRecordKey(record.savedAt));
  record.heightUnit = 1;
  record.weightUnit = 1;
  record.age = 19;
  record.height = 163.6;
  record.neck = 34.3;
  record.weight = 68.3;
  record.hips = 97.3;
  record.forearm = 25.9;
  record.wrist = 15.5;
  record.abdomen = 0;  // saved under 111
  Seed(Sex::kFemale, {record});
  ASSERT_EQ(WriteStandardPreference(222), 1);
  TestPage page(Sex::kFemale);
  testing::ShowActive(&page);
  page.result()->setText("old result");
  Open(page, [&](OpenCalculationsDialog* dialog) {
    ClickRow(dialog, 0);
    QTest::mouseClick(dialog->OpenButton(), Qt::LeftButton);
  });
  EXPECT_EQ(page.Field("abdomen")->text(), "0");
  EXPECT_EQ(page.Field("hips")->text(), "97.3");
  EXPECT_EQ(page.lengthUnit()->currentIndex(), 1);
  EXPECT_EQ(page.weightUnit()->currentIndex(), 1);
  EXPECT_EQ(page.result()->text(), "");
  const ComputeOutcome expected = Compute(
      Sex::kFemale,
      {.age = "19",
       .height = "163.6",
       .weight = "68.3",
       .abdomen = "0",
       .neck = "34.3",
       .hips = "97.3",
       .forearm = "25.9",
       .wrist = "15.5"},
      {LengthUnit::kCentimetre, WeightUnit::kKilogram}, Standard::k2006);
  ASSERT_FALSE(expected.accepted);
  EXPECT_EQ(Messages(), std::vector<QString>{QString::fromUtf8(expected.text)});
  EXPECT_EQ(FocusAfterwards(&page), page.Field("neck"));
}

TEST_F(OpenFlowTest, ARowChangedByAnotherWindowIsNotOpened) {
  Seed(Sex::kMale, {SavedAt(0, 8, 0, 0), SavedAt(1, 9, 0, 0)});
  TestPage page(Sex::kMale);
  Open(page, [&](OpenCalculationsDialog* dialog) {
    ClickRow(dialog, 1);
    // Another window deletes the first row meanwhile.
    std::string error;
    ASSERT_TRUE(DeleteRecordAt(Sex::kMale, 0, 2, "", &error)) << error;
    ClickRow(dialog, 0);
    QTest::mouseClick(dialog->DeleteButton(), Qt::LeftButton);
    // The delete was refused, said so, and the list shows the file now.
    EXPECT_EQ(dialog->RowCount(), 1);
    ClickRow(dialog, 0);
    QTest::mouseClick(dialog->OpenButton(), Qt::LeftButton);
  });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Messages()[0].contains("another window changed the file"));
  EXPECT_EQ(Keys(Stored(Sex::kMale)), Keys({SavedAt(1, 9, 0, 0)}));
  EXPECT_EQ(page.Field("age")->text(), "21");
}

}  // namespace
}  // namespace varnok
