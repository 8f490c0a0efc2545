// The waist-to-height ratio worksheet: its data from the field texts (every
// value as taken and as recorded, the confirmation not needed, still to be
// taken or taken, the result of record, refusals naming their field), and
// its page written as PDF and read back as text, long identities whole.
#include "worksheet/whtr_worksheet.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/config_home.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/ui_test_support.h"
#include "worksheet/worksheet_page.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string_view>;
using Cells = std::vector<std::string>;

Cells Column(const WhtrWorksheetData& data, std::string WhtrRow::*column) {
  Cells cells;
  for (const WhtrRow& row : data.rows) cells.push_back(row.*column);
  return cells;
}

TEST(WhtrWorksheetData, AMeasurementThatMeetsTheStandardNeedsNoConfirmation) {
  // 37.5, 38 and 38 average 37.833; 37.833 / 70.5 = 0.53664.
  const Texts waist = {"37.9", "", "38.2", "38"};
  const WhtrWorksheetOutcome outcome =
      FillWhtrWorksheet("70.25", waist, Texts{"", ""}, LengthUnit::kInch);
  ASSERT_TRUE(outcome.accepted) << outcome.message;
  const WhtrWorksheetData& d = outcome.data;
  EXPECT_EQ(Column(d, &WhtrRow::measurement),
            (Cells{"Height", "Waist, reading 1", "Waist, reading 2",
                   "Waist, reading 3", "Waist, average", "Ratio", "Result"}));
  EXPECT_EQ(Column(d, &WhtrRow::firstTaken),
            (Cells{"70.25 in", "37.9 in", "38.2 in", "38 in", "", "", ""}));
  EXPECT_EQ(Column(d, &WhtrRow::firstRecorded),
            (Cells{"70.5 in", "37.5 in", "38.0 in", "38.0 in", "37.833 in",
                   "0.536", "Meets the standard"}));
  EXPECT_EQ(Column(d, &WhtrRow::confirmationTaken), Cells(7, ""));
  EXPECT_EQ(d.confirmation, WhtrConfirmation::kNotNeeded);
  EXPECT_EQ(d.firstResult, "0.536 Meets the standard");
  EXPECT_EQ(d.resultOfRecord, "0.536 Meets the standard");
  EXPECT_TRUE(d.meets);
  EXPECT_EQ(d.largestWaist, "38.5 in");
  EXPECT_EQ(d.recordedHeight, "70.5 in");
  EXPECT_EQ(d.largestWaistLine,
            "Largest waist meeting the standard at 70.5 in: 38.5 in");
  EXPECT_NE(d.standard.find("Army Directive 2026-13"), std::string::npos);
  EXPECT_NE(d.readingRule.find("quarter inch going up"), std::string::npos);
  EXPECT_EQ(d.readingRule.find("Centimetres"), std::string::npos);
}

TEST(WhtrWorksheetData, TheConfirmationInCentimetresIsTheResultOfRecord) {
  // 97.79 cm is 38.5 inches exactly: 38.5 / 70 = 0.550 is confirmed, and
  // the second team's 38.0 / 70 = 0.542 is the result of record.
  const Texts first = {"97.8", "98.1", "97.79"};
  const Texts second = {"96.6", "96.9", "", "97"};
  const WhtrWorksheetOutcome outcome =
      FillWhtrWorksheet("177.8", first, second, LengthUnit::kCentimetre);
  ASSERT_TRUE(outcome.accepted) << outcome.message;
  const WhtrWorksheetData& d = outcome.data;
  EXPECT_EQ(d.confirmation, WhtrConfirmation::kTaken);
  EXPECT_EQ(Column(d, &WhtrRow::firstTaken),
            (Cells{"177.8 cm (70.000 in)", "97.8 cm (38.503 in)",
                   "98.1 cm (38.622 in)", "97.79 cm (38.500 in)", "", "", ""}));
  EXPECT_EQ(Column(d, &WhtrRow::firstRecorded),
            (Cells{"70.0 in", "38.5 in", "38.5 in", "38.5 in", "38.500 in",
                   "0.550", "Does not meet the standard"}));
  EXPECT_EQ(Column(d, &WhtrRow::confirmationTaken),
            (Cells{"the same", "96.6 cm (38.031 in)", "96.9 cm (38.149 in)",
                   "97 cm (38.188 in)", "", "", ""}));
  EXPECT_EQ(Column(d, &WhtrRow::confirmationRecorded),
            (Cells{"70.0 in", "38.0 in", "38.0 in", "38.0 in", "38.000 in",
                   "0.542", "Meets the standard"}));
  EXPECT_EQ(d.firstResult, "0.550 Does not meet the standard");
  EXPECT_EQ(d.confirmationResult, "0.542 Meets the standard");
  EXPECT_EQ(d.resultOfRecord, "0.542 Meets the standard");
  EXPECT_TRUE(d.meets);
  EXPECT_EQ(d.largestWaistLine,
            "Largest waist meeting the standard at 177.80 cm: 96.52 cm");
  EXPECT_NE(d.readingRule.find("2.54 cm to the inch"), std::string::npos);
}

TEST(WhtrWorksheetData, AConfirmationStillToBeTakenLeavesItsLinesEmpty) {
  const Texts first = {"39", "39.4"};
  const WhtrWorksheetOutcome outcome =
      FillWhtrWorksheet("70", first, {}, LengthUnit::kInch);
  ASSERT_TRUE(outcome.accepted) << outcome.message;
  const WhtrWorksheetData& d = outcome.data;
  EXPECT_EQ(d.confirmation, WhtrConfirmation::kToBeTaken);
  // Two readings by the first team; three lines for the second.
  EXPECT_EQ(Column(d, &WhtrRow::firstTaken),
            (Cells{"70 in", "39 in", "39.4 in", "not taken", "", "", ""}));
  EXPECT_EQ(Column(d, &WhtrRow::confirmationTaken),
            (Cells{"the same", "", "", "", "", "", ""}));
  EXPECT_EQ(Column(d, &WhtrRow::confirmationRecorded),
            (Cells{"70.0 in", "", "", "", "", "", ""}));
  EXPECT_EQ(d.firstResult, "0.557 Does not meet the standard");
  EXPECT_TRUE(d.confirmationResult.empty());
  EXPECT_EQ(d.resultOfRecord.rfind("To be decided by the confirmation", 0), 0u);
  EXPECT_FALSE(d.meets);
}

TEST(WhtrWorksheetData, RefusalsNameTheFieldAndWhoseReadingsTheyAre) {
  const struct {
    const char* name;
    const char* height;
    Texts first, second;
    WhtrField field;
    int reading;
    bool inConfirmation;
    const char* message;
  } cases[] = {
      {"the height",
       "7O",
       {"38"},
       {},
       WhtrField::kHeight,
       -1,
       false,
       "Height must be a number from 48 to 96 inches."},
      {"a first reading",
       "70",
       {"38", "1e2"},
       {},
       WhtrField::kWaist,
       1,
       false,
       "Waist reading 2 must be a number from 20 to 70 inches."},
      {"the first readings' spread",
       "70",
       {"38", "39.5"},
       {},
       WhtrField::kSpread,
       -1,
       false,
       "Waist readings differ by more than 1 inch: take all three again."},
      {"a confirming reading, an empty one before it",
       "70",
       {"39", "39", "39"},
       {"", "38", "-38"},
       WhtrField::kWaist,
       2,
       true,
       "Waist reading 3 must be a number from 20 to 70 inches."},
      {"a confirmation not called for",
       "70",
       {"38"},
       {"38"},
       WhtrField::kNone,
       -1,
       true,
       "Only a ratio of 0.550 or more is confirmed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WhtrWorksheetOutcome outcome =
        FillWhtrWorksheet(c.height, c.first, c.second, LengthUnit::kInch);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.field, c.field);
    EXPECT_EQ(outcome.reading, c.reading);
    EXPECT_EQ(outcome.inConfirmation, c.inConfirmation);
    EXPECT_EQ(outcome.message, c.message);
  }
}

class WhtrWorksheetPdfTest : public ::testing::Test {
 protected:
  WhtrWorksheetPdfTest() : dir_(testing::MakeTempDir("varnok-whtr-sheet")) {}
  ~WhtrWorksheetPdfTest() override { fs::remove_all(dir_); }

  // Paints the page to learn that it holds its content, writes it as PDF
  // and reads back its text, checking it is one Letter page.
  QString WriteAndRead(const WhtrWorksheetData& data) {
    QImage area(612, 792, QImage::Format_RGB32);
    QPainter painter(&area);
    EXPECT_TRUE(PaintWorksheet(
        painter, WorksheetPageLayout().paintRectPixels(72), 72, data));
    const std::string path = (dir_ / "whtr.pdf").string();
    std::string error;
    EXPECT_TRUE(WriteWorksheetPdf(data, path, &error)) << error;
    const QString file = QString::fromStdString(path);
    const testing::PdfInfo info = testing::ReadPdfInfo(file);
    EXPECT_EQ(info.pages, 1);
    EXPECT_EQ(info.pageSize, "612 x 792 pts (letter)");
    return testing::PdfText(file);
  }

  static WhtrWorksheetData Filled(const char* height, const Texts& first,
                                  const Texts& second, LengthUnit unit) {
    const WhtrWorksheetOutcome outcome =
        FillWhtrWorksheet(height, first, second, unit);
    EXPECT_TRUE(outcome.accepted) << outcome.message;
    WhtrWorksheetData data = outcome.data;
    data.identity = {"Doe, Jordan A.", "SSG", "B Co, 2-5 IN", "2026-07-14"};
    data.firstTeam = "SFC Roe, SSG Poe";
    data.secondTeam = "1SG Loe, SGT Moe";
    return data;
  }

  static void ExpectHolds(const QString& text, const QStringList& values) {
    for (const QString& value : values) {
      EXPECT_TRUE(text.contains(value)) << value.toStdString();
    }
  }

  const QStringList kAlways = {
      "Waist-to-height ratio worksheet",
      "Doe, Jordan A.",
      "SSG",
      "B Co, 2-5 IN",
      "2026-07-14",
      "SFC Roe, SSG Poe",
      "Army Directive 2026-13",
      "First team (name, rank and signature)",
      "Soldier's signature",
      "not an official form: DA Form 5500 (July 2026) is the official record.",
  };

  fs::path dir_;
};

TEST_F(WhtrWorksheetPdfTest, EachCaseHoldsEveryFilledValue) {
  const struct {
    const char* name;
    WhtrWorksheetData data;
    QStringList holds;
    QStringList lacks;
  } cases[] = {
      {"met",
       Filled("70.25", {"37.9", "38.2", "38"}, {}, LengthUnit::kInch),
       {"Height 70.25 in 70.5 in", "Waist, reading 1 37.9 in 37.5 in",
        "Waist, average 37.833 in", "Ratio 0.536",
        "First measurement 0.536 Meets the standard", "Confirmation Not needed",
        "Result of record 0.536 Meets the standard",
        "Largest waist meeting the standard 38.5 in at a height of 70.5 in"},
       {"Second team (name", "Confirmation, as taken"}},
      {"confirmed in centimetres",
       Filled("177.8", {"97.8", "98.1", "97.79"}, {"96.6", "96.9", "97"},
              LengthUnit::kCentimetre),
       {"1SG Loe, SGT Moe", "Confirmation, as taken",
        "97.79 cm (38.500 in) 38.5 in 97 cm (38.188 in) 38.0 in",
        "Ratio 0.550 0.542", "Result of record 0.542 Meets the standard",
        "96.52 cm at a height of 177.80 cm",
        "Second team (name, rank and signature)"},
       {}},
      {"awaiting the confirmation",
       Filled("70", {"39", "39.4", "39.2"}, {}, LengthUnit::kInch),
       {"Confirmation Required: three new readings",
        "Result of record To be decided by the confirmation",
        "Second team (name, rank and signature)"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString text = WriteAndRead(c.data);
    ExpectHolds(text, kAlways);
    ExpectHolds(text, c.holds);
    for (const QString& value : c.lacks) {
      EXPECT_FALSE(text.contains(value)) << value.toStdString();
    }
  }
}

// As on the body fat worksheet: a name, rank, unit or date as long as the
// forms accept, and teams' names as long, wrap whole onto the page.
TEST_F(WhtrWorksheetPdfTest, LongIdentitiesAndTeamsWrapWholeOntoThePage) {
  const auto wide = [](char letter) {
    return std::string(kMaxIdentityCharacters, letter);
  };
  WhtrWorksheetData data =
      Filled("177.8", {"97.8", "98.1", "97.79"}, {"96.6", "96.9", "97"},
             LengthUnit::kCentimetre);
  data.identity = {wide('W'), wide('M'),
                   "HHC, 2nd Battalion, 505th Parachute Infantry Regiment, "
                   "3rd Brigade Combat Team, 82nd Airborne Div",
                   wide('Q')};
  data.firstTeam = wide('O');
  data.secondTeam = wide('G');
  QString text = WriteAndRead(data);
  text.remove(QLatin1Char(' '));
  for (const std::string* value :
       {&data.identity.name, &data.identity.rank, &data.identity.unit,
        &data.identity.date, &data.firstTeam, &data.secondTeam}) {
    EXPECT_TRUE(
        text.contains(QString::fromStdString(*value).remove(QLatin1Char(' '))))
        << *value;
  }
  EXPECT_FALSE(text.contains(QChar(0x2026)));
}

}  // namespace
}  // namespace varnok
