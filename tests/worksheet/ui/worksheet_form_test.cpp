// The Print Worksheet form with real widgets and events: its fields and
// today's date, Print... through the print dialog to a one-page Letter
// portrait PDF holding the worksheet, Save as PDF... through the file
// chooser, and what happens when either is cancelled or cannot write.
#include "worksheet/ui/worksheet_form.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "tests/support/config_home.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/ui_test_support.h"
#include "worksheet/whtr_worksheet.h"
#include "worksheet/worksheet.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using testing::AccessibleName;
using testing::PdfText;
using testing::ShowActive;

class WorksheetFormTest : public testing::UiTest {
 protected:
  WorksheetFormTest()
      : dir_(testing::MakeTempDir("varnok-form")),
        previousClock_(platform::SetClockForTesting([] {
          return platform::LocalTime{.year = 2026, .month = 3, .day = 4};
        })) {
    const WorksheetOutcome outcome = OneSiteWorksheet(
        Sex::kMale,
        {.age = "30", .weight = "185", .abdomen = "34", .abdomen2 = "34.2"}, {},
        false);
    EXPECT_TRUE(outcome.accepted);
    form_ = std::make_unique<WorksheetForm>(outcome.data);
  }
  ~WorksheetFormTest() override {
    form_.reset();
    platform::SetClockForTesting(previousClock_);
    fs::remove_all(dir_);
  }

  void FillIn() {
    ShowActive(form_.get());
    QTest::keyClicks(form_->NameField(), "Doe, Jordan A.");
    QTest::keyClick(form_->NameField(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "SSG");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "B Co, 2-5 IN");
  }

  QString Path(const char* name) const {
    return QString::fromStdString((dir_ / name).string());
  }

  static void ExpectTheWorksheet(const QString& pdf) {
    const testing::PdfInfo info = testing::ReadPdfInfo(pdf);
    EXPECT_EQ(info.pages, 1);
    EXPECT_EQ(info.pageSize, "612 x 792 pts (letter)");
    const QString text = PdfText(pdf);
    for (const char* value :
         {"Body fat content worksheet", "Doe, Jordan A.", "SSG", "B Co, 2-5 IN",
          "2026-03-04", "Abdomen, reading 2", "34.2 in", "Body fat 18%",
          "Meets the standard"}) {
      EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << value;
    }
  }

  fs::path dir_;
  platform::ClockSource previousClock_;
  std::unique_ptr<WorksheetForm> form_;
};

TEST_F(WorksheetFormTest, FieldsNamesTodayAndTabOrder) {
  ShowActive(form_.get());
  EXPECT_EQ(form_->windowTitle(), "Print Worksheet");
  EXPECT_EQ(form_->DateField()->text(), "2026-03-04");
  EXPECT_EQ(QApplication::focusWidget(), form_->NameField());
  EXPECT_TRUE(form_->PrintButton()->isDefault());
  const std::pair<QWidget*, const char*> order[] = {
      {form_->NameField(), "Name"},
      {form_->RankField(), "Rank"},
      {form_->UnitField(), "Unit"},
      {form_->DateField(), "Date"},
      {form_->PrintButton(), "Print..."},
      {form_->SavePdfButton(), "Save as PDF..."},
      {form_->CancelButton(), "Cancel"},
  };
  for (const auto& [widget, name] : order) {
    SCOPED_TRACE(name);
    EXPECT_EQ(QApplication::focusWidget(), widget);
    EXPECT_EQ(AccessibleName(widget), name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(form_->NameField()->maxLength(), 100);
}

TEST_F(WorksheetFormTest, PrintGoesThroughThePrintDialogToOneLetterPage) {
  testing::PrintDialogAnswer printer(Path("printed.pdf"));
  FillIn();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !printer.asked().empty(); }));
  ASSERT_EQ(printer.asked().size(), 1u);
  const auto& asked = printer.asked()[0];
  EXPECT_EQ(asked.owner, form_.get());
  EXPECT_EQ(asked.pageCount, 1);
  EXPECT_EQ(asked.layout.pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(asked.layout.orientation(), QPageLayout::Portrait);
  EXPECT_EQ(asked.documentName, "Body fat content worksheet");
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(form_->result(), QDialog::Accepted);
  EXPECT_TRUE(boxes_.boxes().empty());
  ExpectTheWorksheet(Path("printed.pdf"));
}

TEST_F(WorksheetFormTest, ACancelledPrintDialogLeavesTheFormOpen) {
  testing::PrintDialogAnswer printer(QString{});
  FillIn();
  QTest::mouseClick(form_->PrintButton(), Qt::LeftButton);
  EXPECT_EQ(printer.asked().size(), 1u);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(WorksheetFormTest, APrinterThatCannotStartIsNamed) {
  const QString path = Path("missing/printed.pdf");
  testing::PrintDialogAnswer printer(path);
  FillIn();
  QTest::mouseClick(form_->PrintButton(), Qt::LeftButton);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "The worksheet could not be printed to " + path + ".");
  EXPECT_EQ(boxes_.boxes()[0].caption, "Girvane");
  EXPECT_TRUE(form_->isVisible());
}

TEST_F(WorksheetFormTest, SaveAsPdfWritesTheWorksheetWhereChosen) {
  testing::SaveFileAnswer chooser(Path("saved.pdf"));
  FillIn();
  QTest::mouseClick(form_->SavePdfButton(), Qt::LeftButton);
  ASSERT_EQ(chooser.asked().size(), 1u);
  const platform::SaveFileRequest& asked = chooser.asked()[0];
  EXPECT_EQ(asked.owner, form_.get());
  EXPECT_EQ(asked.filter, "PDF files (*.pdf)");
  EXPECT_EQ(asked.suffix, "pdf");
  EXPECT_EQ(asked.start,
            QDir::homePath() + "/Body fat worksheet 2026-03-04.pdf");
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(boxes_.boxes().empty());
  ExpectTheWorksheet(Path("saved.pdf"));
}

TEST_F(WorksheetFormTest, SaveAsPdfThatCannotWriteSaysWhyAndStays) {
  const QString path = Path("missing/saved.pdf");
  testing::SaveFileAnswer chooser(path);
  FillIn();
  QTest::mouseClick(form_->SavePdfButton(), Qt::LeftButton);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_TRUE(boxes_.boxes()[0].text.startsWith("Cannot write " + path + ": "))
      << boxes_.boxes()[0].text.toStdString();
  EXPECT_EQ(boxes_.boxes()[0].caption, "Girvane");
  EXPECT_TRUE(form_->isVisible());
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(WorksheetFormTest, ACancelledChooserWritesNothing) {
  testing::SaveFileAnswer chooser(std::nullopt);
  FillIn();
  QTest::mouseClick(form_->SavePdfButton(), Qt::LeftButton);
  EXPECT_EQ(chooser.asked().size(), 1u);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(boxes_.boxes().empty());
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(WorksheetFormTest, CancelAndEscapeCloseWithoutPrinting) {
  testing::PrintDialogAnswer printer(Path("printed.pdf"));
  ShowActive(form_.get());
  QTest::mouseClick(form_->CancelButton(), Qt::LeftButton);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(form_->result(), QDialog::Rejected);
  ShowActive(form_.get());
  QTest::keyClick(form_->NameField(), Qt::Key_Escape);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(printer.asked().empty());
}

// The same form saves the waist-to-height ratio worksheet, under its own
// title and file name.
TEST_F(WorksheetFormTest, TheWaistToHeightWorksheetIsSavedAndPrintedAsItself) {
  const std::vector<std::string_view> waist = {"37.9", "38.2", "38"};
  const WhtrWorksheetOutcome outcome =
      FillWhtrWorksheet("70.25", waist, {}, LengthUnit::kInch);
  ASSERT_TRUE(outcome.accepted) << outcome.message;
  form_ = std::make_unique<WorksheetForm>(outcome.data);
  testing::SaveFileAnswer chooser(Path("whtr.pdf"));
  FillIn();
  QTest::mouseClick(form_->SavePdfButton(), Qt::LeftButton);
  ASSERT_EQ(chooser.asked().size(), 1u);
  EXPECT_EQ(chooser.asked()[0].start,
            QDir::homePath() + "/Waist-to-height worksheet 2026-03-04.pdf");
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(boxes_.boxes().empty());
  EXPECT_EQ(form_->WhtrData().identity.name, "Doe, Jordan A.");
  EXPECT_EQ(form_->WhtrData().firstResult, "0.536 Meets the standard");
  EXPECT_TRUE(form_->Data().rows.empty());
  const QString text = PdfText(Path("whtr.pdf"));
  for (const char* value :
       {"Waist-to-height ratio worksheet", "Doe, Jordan A.", "SSG",
        "B Co, 2-5 IN", "2026-03-04", "0.536 Meets the standard"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << value;
  }
  EXPECT_FALSE(text.contains("Body fat"));

  testing::PrintDialogAnswer printer(Path("printed.pdf"));
  FillIn();
  QTest::mouseClick(form_->PrintButton(), Qt::LeftButton);
  ASSERT_EQ(printer.asked().size(), 1u);
  EXPECT_EQ(printer.asked()[0].documentName, "Waist-to-height ratio worksheet");
  EXPECT_TRUE(
      PdfText(Path("printed.pdf")).contains("0.536 Meets the standard"));
}

}  // namespace
}  // namespace varnok
