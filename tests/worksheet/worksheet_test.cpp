// The worksheet: its data from the field texts under the one-site test and
// the classic standards (measurements as taken and as read, result, limit,
// verdict, rejections), and its page written as PDF and read back as text,
// one US Letter page, written whole or not at all.
#include "worksheet/worksheet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/compute.h"
#include "tests/support/config_home.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/ui_test_support.h"
#include "worksheet/worksheet_page.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;

constexpr Units kMetric{LengthUnit::kCentimetre, WeightUnit::kKilogram};

std::vector<std::string> Column(const WorksheetData& data,
                                std::string WorksheetRow::*column) {
  std::vector<std::string> cells;
  for (const WorksheetRow& row : data.rows) cells.push_back(row.*column);
  return cells;
}

using Cells = std::vector<std::string>;

TEST(WorksheetData, OneSiteRecordsEachMeasurementAsTakenAndAsRecorded) {
  // 40.2, 40.4 and 39.9 are recorded 40, 40 and 39.5; their average 39.83
  // is 39.5. -26.97 - 0.12 x 200 + 1.99 x 39.5 = 27.64, so 28 %, over the
  // 26 % of a man of 45 by 2 % of 200 lbs.
  const WorksheetOutcome outcome = OneSiteWorksheet(Sex::kMale,
                                                    {.age = "45",
                                                     .weight = "200.4",
                                                     .abdomen = "40.2",
                                                     .abdomen2 = "40.4",
                                                     .abdomen3 = "39.9"},
                                                    {}, false);
  ASSERT_TRUE(outcome.accepted) << outcome.message;
  const WorksheetData& d = outcome.data;
  EXPECT_EQ(Column(d, &WorksheetRow::measurement),
            (Cells{"Weight", "Abdomen, reading 1", "Abdomen, reading 2",
                   "Abdomen, reading 3", "Abdomen, average"}));
  EXPECT_EQ(Column(d, &WorksheetRow::taken),
            (Cells{"200.4 lbs", "40.2 in", "40.4 in", "39.9 in", ""}));
  EXPECT_EQ(Column(d, &WorksheetRow::converted), (Cells(5, "")));
  EXPECT_EQ(Column(d, &WorksheetRow::read),
            (Cells{"200 lbs", "40 in", "40 in", "39.5 in", "39.5 in"}));
  EXPECT_EQ(d.sex, "Male");
  EXPECT_EQ(d.age, "45 years");
  EXPECT_EQ(d.weight, "200.4 lbs");
  EXPECT_EQ(d.bodyFat, "28%");
  EXPECT_EQ(d.equation, "27.64");
  EXPECT_EQ(d.limit, "26%");
  EXPECT_EQ(d.compliance, Compliance::kNotMet);
  EXPECT_EQ(d.complianceText, "Does not meet the standard");
  EXPECT_EQ(d.toLose, "4 lbs");
  EXPECT_EQ(d.resultLine,
            "28% Overweight!   Your BFP must be less than 26%   Decrease your "
            "body fat by 4 lbs.");
  EXPECT_NE(d.standard.find("Army Directive 2023-11"), std::string::npos);
  EXPECT_NE(d.method.find("Men: \u221226.97"), std::string::npos);
  EXPECT_NE(d.readingRule.find("DA Form 5500/5501"), std::string::npos);
  EXPECT_NE(d.readingRule.find("appendix B"), std::string::npos);
}

TEST(WorksheetData, OneSiteInCentimetresAndKilogramsShowsTheConversion) {
  // 90.7 kg is 199.96 lbs by the exact pound; 88.9 cm is 35 inches exactly.
  // Two readings only.
  const WorksheetOutcome outcome = OneSiteWorksheet(
      Sex::kFemale,
      {.age = "30", .weight = "90.7", .abdomen = "88.9", .abdomen3 = "89.5"},
      kMetric, false);
  ASSERT_TRUE(outcome.accepted) << outcome.message;
  const WorksheetData& d = outcome.data;
  EXPECT_EQ(Column(d, &WorksheetRow::taken),
            (Cells{"90.7 kg", "88.9 cm", "89.5 cm", ""}));
  EXPECT_EQ(Column(d, &WorksheetRow::converted),
            (Cells{"199.96 lbs", "35.00 in", "35.24 in", ""}));
  EXPECT_EQ(Column(d, &WorksheetRow::read),
            (Cells{"200 lbs", "35 in", "35 in", "35 in"}));
  EXPECT_NE(d.readingRule.find("converted"), std::string::npos);
  EXPECT_EQ(d.compliance, Compliance::kMet);
  EXPECT_TRUE(d.toLose.empty());
}

TEST(WorksheetData, OneSiteRejectionsNameTheFieldAndTheReading) {
  const struct {
    const char* name;
    MeasurementTexts texts;
    Field field;
    int reading;
    const char* message;
  } cases[] = {
      {"age",
       {.age = "16", .weight = "180", .abdomen = "34"},
       Field::kAge,
       -1,
       "Age must be in between 17 and 80 years."},
      {"weight",
       {.age = "30", .weight = "401", .abdomen = "34"},
       Field::kWeight,
       -1,
       "Weight must be in between 80 and 400 lbs."},
      {"the second reading out of range",
       {.age = "30", .weight = "180", .abdomen = "34", .abdomen2 = "90"},
       Field::kAbdomen,
       1,
       "Abdomen must be in between 20 and 70 inches."},
      {"the reading named, an empty one before it",
       {.age = "30", .weight = "180", .abdomen2 = "34", .abdomen3 = "19"},
       Field::kAbdomen,
       2,
       "Abdomen must be in between 20 and 70 inches."},
      {"too far apart: all three again",
       {.age = "30",
        .weight = "180",
        .abdomen = "34",
        .abdomen2 = "35.5",
        .abdomen3 = "34"},
       Field::kAbdomen,
       -1,
       "Abdomen readings differ by more than 1 inch: take all three again."},
      {"no reading at all",
       {.age = "30", .weight = "180"},
       Field::kAbdomen,
       -1,
       "Abdomen must be in between 20 and 70 inches."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WorksheetOutcome outcome =
        OneSiteWorksheet(Sex::kMale, c.texts, {}, false);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.field, c.field);
    EXPECT_EQ(outcome.reading, c.reading);
    EXPECT_EQ(outcome.message, c.message);
  }
}

TEST(WorksheetData, AnExemptSoldierIsRecordedButNotJudged) {
  const WorksheetOutcome measured = OneSiteWorksheet(
      Sex::kFemale,
      {.age = "25", .weight = "150", .abdomen = "32", .abdomen2 = "31.8"}, {},
      true);
  ASSERT_TRUE(measured.accepted);
  const WorksheetData& d = measured.data;
  EXPECT_EQ(d.compliance, Compliance::kExempt);
  EXPECT_EQ(d.bodyFat, "Not judged");
  EXPECT_TRUE(d.limit.empty());
  EXPECT_TRUE(d.toLose.empty());
  EXPECT_TRUE(d.equation.empty());
  EXPECT_NE(d.complianceText.find("540"), std::string::npos);
  EXPECT_EQ(Column(d, &WorksheetRow::read),
            (Cells{"150 lbs", "32 in", "31.5 in", "31.5 in"}));

  // Not taped at all, or taped wrongly: what was typed, nothing read.
  const WorksheetOutcome untaped = OneSiteWorksheet(
      Sex::kMale, {.age = "30", .weight = "180", .abdomen = "90"}, {}, true);
  ASSERT_TRUE(untaped.accepted);
  EXPECT_EQ(Column(untaped.data, &WorksheetRow::taken),
            (Cells{"180 lbs", "90 in"}));
  EXPECT_EQ(Column(untaped.data, &WorksheetRow::read), (Cells{"", ""}));
  EXPECT_EQ(untaped.data.compliance, Compliance::kExempt);
  const WorksheetOutcome blank = OneSiteWorksheet(Sex::kMale, {}, {}, true);
  ASSERT_TRUE(blank.accepted);
  EXPECT_TRUE(blank.data.rows.empty());
  EXPECT_TRUE(blank.data.age.empty());
}

TEST(WorksheetData, ClassicPagesUnderEachStandard) {
  const struct {
    const char* name;
    Sex sex;
    Standard standard;
    MeasurementTexts texts;
    Units units;
    Cells measurement, taken, converted, read;
    const char *bodyFat, *limit;
    Compliance compliance;
    const char* toLose;
  } cases[] = {
      {"man, 2006: half inches",
       Sex::kMale,
       Standard::k2006,
       {.age = "25",
        .height = "70.8",
        .weight = "180",
        .abdomen = "34.2",
        .neck = "15.3"},
       {},
       {"Height", "Abdomen", "Neck", "Abdomen \u2212 neck", "Weight"},
       {"70.8 in", "34.2 in", "15.3 in", "", "180 lbs"},
       Cells(5, ""),
       {"70.5 in", "34 in", "15.5 in", "18.5 in", ""},
       "16.00%",
       "22%",
       Compliance::kMet,
       ""},
      {"woman, 1987, metric: quarter inches and the whole pound",
       Sex::kFemale,
       Standard::k1987,
       {.age = "19",
        .height = "165",
        .weight = "68.3",
        .neck = "33",
        .hips = "102",
        .forearm = "25.5",
        .wrist = "15.5"},
       kMetric,
       {"Height", "Neck", "Hips", "Forearm", "Wrist", "Weight"},
       {"165 cm", "33 cm", "102 cm", "25.5 cm", "15.5 cm", "68.3 kg"},
       {"64.96 in", "12.99 in", "40.16 in", "10.04 in", "6.10 in",
        "150.91 lbs"},
       {"64.75 in", "12.75 in", "40 in", "10 in", "6 in", "150 lbs"},
       "30.01%",
       "28%",
       Compliance::kNotMet,
       "3.03326 lbs"},
      {"man, AR 40-501: the difference's quarter inch",
       Sex::kMale,
       Standard::kAr40501,
       {.age = "45",
        .height = "72.6",
        .weight = "200",
        .abdomen = "40.6",
        .neck = "15.3"},
       {},
       {"Height", "Abdomen", "Neck", "Abdomen \u2212 neck", "Weight"},
       {"72.6 in", "40.6 in", "15.3 in", "", "200 lbs"},
       Cells(5, ""),
       {"72.5 in", "", "", "25.25 in", ""},
       nullptr,
       "30%",
       Compliance::kMet,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WorksheetOutcome outcome =
        ClassicWorksheet(c.sex, c.texts, c.units, c.standard);
    ASSERT_TRUE(outcome.accepted) << outcome.message;
    const WorksheetData& d = outcome.data;
    EXPECT_EQ(Column(d, &WorksheetRow::measurement), c.measurement);
    EXPECT_EQ(Column(d, &WorksheetRow::taken), c.taken);
    EXPECT_EQ(Column(d, &WorksheetRow::converted), c.converted);
    EXPECT_EQ(Column(d, &WorksheetRow::read), c.read);
    // The page's own result line, and its percentage.
    const ComputeOutcome page = Compute(c.sex, c.texts, c.units, c.standard);
    EXPECT_EQ(d.resultLine, page.text);
    if (c.bodyFat) {
      EXPECT_EQ(d.bodyFat, c.bodyFat);
    }
    EXPECT_EQ(d.resultLine.rfind(d.bodyFat + " ", 0), 0u) << d.resultLine;
    EXPECT_EQ(d.limit, c.limit);
    EXPECT_EQ(d.compliance, c.compliance);
    EXPECT_EQ(d.toLose, c.toLose);
    EXPECT_TRUE(d.equation.empty());
  }
}

TEST(WorksheetData, ClassicRejectionsAreThePagesOwn) {
  const MeasurementTexts man{.age = "25",
                             .height = "70",
                             .weight = "180",
                             .abdomen = "34",
                             .neck = "15"};
  MeasurementTexts shortMan = man;
  shortMan.height = "59";
  MeasurementTexts young = man;
  young.age = "16";
  MeasurementTexts weightless = man;
  weightless.weight = "";
  const struct {
    const char* name;
    MeasurementTexts texts;
    Field field;
    const char* message;
  } cases[] = {
      {"a check", shortMan, Field::kHeight,
       "Height must be in between 60 and 84 inches."},
      // The page shows these after the percentage; a worksheet refuses.
      {"an age the verdict cannot judge", young, Field::kAge,
       "Please specify correct age and press Compute again."},
      {"no weight", weightless, Field::kWeight,
       "Please specify correct weight and press Compute again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WorksheetOutcome outcome =
        ClassicWorksheet(Sex::kMale, c.texts, {}, Standard::k2006);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.field, c.field);
    EXPECT_EQ(outcome.message, c.message);
  }
}

TEST(WorksheetData, FillWorksheetTakesTheStandardsOwnPath) {
  const MeasurementTexts texts{.age = "30",
                               .height = "70",
                               .weight = "185",
                               .abdomen = "34",
                               .neck = "15",
                               .abdomen2 = "34",
                               .abdomen3 = "34"};
  const WorksheetOutcome oneSite =
      FillWorksheet(Sex::kMale, texts, {}, Standard::kOneSite2023, false);
  ASSERT_TRUE(oneSite.accepted);
  EXPECT_EQ(oneSite.data.bodyFat, "18%");
  EXPECT_EQ(FillWorksheet(Sex::kMale, texts, {}, Standard::kOneSite2023, true)
                .data.compliance,
            Compliance::kExempt);
  const WorksheetOutcome classic =
      FillWorksheet(Sex::kMale, texts, {}, Standard::k1987, true);
  ASSERT_TRUE(classic.accepted);
  EXPECT_NE(classic.data.compliance, Compliance::kExempt)
      << "the exemption is the one-site test's";
  EXPECT_EQ(classic.data.standard, "AR 600-9 of 10 June 1987");
}

class WorksheetPdfTest : public ::testing::Test {
 protected:
  WorksheetPdfTest() : dir_(testing::MakeTempDir("varnok-worksheet")) {}
  ~WorksheetPdfTest() override { fs::remove_all(dir_); }

  // Writes the page and reads back its text, checking it is one Letter page.
  QString WriteAndRead(WorksheetData data) {
    data.identity = {"Doe, Jordan A.", "SSG", "B Co, 2-5 IN", "2026-03-14"};
    const std::string path = (dir_ / "sheet.pdf").string();
    std::string error;
    EXPECT_TRUE(WriteWorksheetPdf(data, path, &error)) << error;
    const QString file = QString::fromStdString(path);
    const testing::PdfInfo info = testing::ReadPdfInfo(file);
    EXPECT_EQ(info.pages, 1);
    EXPECT_EQ(info.pageSize, "612 x 792 pts (letter)");
    return testing::PdfText(file);
  }

  static void ExpectHolds(const QString& text, const QStringList& values) {
    for (const QString& value : values) {
      EXPECT_TRUE(text.contains(value)) << value.toStdString();
    }
  }

  const QStringList kAlways = {
      "Body fat content worksheet",
      "Doe, Jordan A.",
      "SSG",
      "B Co, 2-5 IN",
      "2026-03-14",
      "Prepared by (name, rank and signature)",
      "Approved by (name, rank and signature)",
      "Soldier's signature",
      "As taken",
      "As the method reads it",
  };

  fs::path dir_;
};

TEST_F(WorksheetPdfTest, OneSitePageHoldsEveryFilledField) {
  const WorksheetOutcome outcome = OneSiteWorksheet(Sex::kMale,
                                                    {.age = "45",
                                                     .weight = "90.8",
                                                     .abdomen = "102.1",
                                                     .abdomen2 = "102.6",
                                                     .abdomen3 = "101.9"},
                                                    kMetric, false);
  ASSERT_TRUE(outcome.accepted);
  const QString text = WriteAndRead(outcome.data);
  ExpectHolds(text, kAlways);
  ExpectHolds(
      text, {"Male",
             "45 years",
             "90.8 kg",
             "200.18 lbs",
             "200 lbs",
             "Abdomen, reading 1",
             "102.1 cm",
             "40.20 in",
             "40 in",
             "Abdomen, reading 2",
             "102.6 cm",
             "40.39 in",
             "Abdomen, reading 3",
             "101.9 cm",
             "40.12 in",
             "Abdomen, average",
             "In inches and pounds",
             "One-site tape test of 2023",
             "Army Directive 2023-11",
             "Men: \u221226.97 \u2212 0.12 \u00d7 weight + 1.99 \u00d7 abdomen",
             "DA Form 5500/5501",
             "Body fat 29%",
             "the equation gives 28.63",
             "Maximum allowed for the age group 26%",
             "Does not meet the standard",
             "Body fat to lose 6 lbs"});
}

TEST_F(WorksheetPdfTest, ClassicPageHoldsEveryFilledField) {
  const WorksheetOutcome outcome = ClassicWorksheet(Sex::kFemale,
                                                    {.age = "19",
                                                     .height = "165",
                                                     .weight = "68.3",
                                                     .neck = "33",
                                                     .hips = "102",
                                                     .forearm = "25.5",
                                                     .wrist = "15.5"},
                                                    kMetric, Standard::k1987);
  ASSERT_TRUE(outcome.accepted);
  const QString text = WriteAndRead(outcome.data);
  ExpectHolds(text, kAlways);
  ExpectHolds(text, {"Female",
                     "19 years",
                     "165 cm",
                     "64.96 in",
                     "64.75 in",
                     "Neck",
                     "33 cm",
                     "12.99 in",
                     "12.75 in",
                     "Hips",
                     "102 cm",
                     "40.16 in",
                     "Forearm",
                     "25.5 cm",
                     "10.04 in",
                     "Wrist",
                     "15.5 cm",
                     "6.10 in",
                     "6 in",
                     "68.3 kg",
                     "150.91 lbs",
                     "150 lbs",
                     "AR 600-9 of 10 June 1987",
                     "quarter-inch",
                     "Body fat 30.01%",
                     "Maximum allowed for the age group 28%",
                     "Does not meet the standard",
                     "Body fat to lose 3.03326 lbs",
                     "30.01% Overweight! BFP must be less than 28%"});
}

TEST_F(WorksheetPdfTest, ExemptPageSaysSo) {
  const WorksheetOutcome outcome =
      OneSiteWorksheet(Sex::kFemale, {.age = "25", .weight = "150"}, {}, true);
  ASSERT_TRUE(outcome.accepted);
  const QString text = WriteAndRead(outcome.data);
  ExpectHolds(text, kAlways);
  ExpectHolds(text, {"Female", "25 years", "150 lbs", "Not judged",
                     "Exempt: an ACFT score of 540 or more"});
  EXPECT_FALSE(text.contains("Maximum allowed"));
  EXPECT_FALSE(text.contains("Body fat to lose"));
}

TEST_F(WorksheetPdfTest, BlankIdentityLeavesLinesAndLongTextsStayOnThePage) {
  WorksheetOutcome outcome = OneSiteWorksheet(Sex::kFemale,
                                              {.age = "25",
                                               .weight = "68.3",
                                               .abdomen = "88.9",
                                               .abdomen2 = "89",
                                               .abdomen3 = "89.5"},
                                              kMetric, false);
  ASSERT_TRUE(outcome.accepted);
  // Pasted garbage: long and with line ends.
  outcome.data.identity = {std::string(5000, 'N') + "\nX", "", "",
                           std::string(300, 'D')};
  const QImage page = RenderWorksheet(outcome.data, 72);
  EXPECT_EQ(page.size(), QSize(612, 792));
  QImage area(612, 792, QImage::Format_RGB32);
  QPainter painter(&area);
  EXPECT_TRUE(PaintWorksheet(painter, WorksheetPageLayout().paintRectPixels(72),
                             72, outcome.data));
  const std::string path = (dir_ / "long.pdf").string();
  std::string error;
  ASSERT_TRUE(WriteWorksheetPdf(outcome.data, path, &error)) << error;
  EXPECT_EQ(testing::ReadPdfInfo(QString::fromStdString(path)).pages, 1);
}

// A name, rank, unit or date as long as the forms accept is shown whole: it
// wraps, and shrinks when two lines do not hold it. Only pasted text beyond
// that is cut, and the cut shows.
TEST_F(WorksheetPdfTest, LongIdentitiesWrapWholeOntoThePage) {
  const std::string wide(kMaxIdentityCharacters, 'W');
  const struct {
    const char* name;
    WorksheetIdentity identity;
  } cases[] = {
      {"a long unit",
       {"Doe, Jordan A.", "SSG",
        "HHC, 2nd Battalion, 505th Parachute Infantry Regiment, 3rd Brigade "
        "Combat Team, 82nd Airborne Div",
        "2026-03-14"}},
      {"the widest letters in every field", {wide, wide, wide, wide}},
  };
  const WorksheetOutcome outcome = OneSiteWorksheet(
      Sex::kMale, {.age = "30", .weight = "185", .abdomen = "34"}, {}, false);
  ASSERT_TRUE(outcome.accepted);
  const auto squeezed = [](QString text) {
    return text.remove(QLatin1Char(' '));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorksheetData data = outcome.data;
    data.identity = c.identity;
    QImage area(612, 792, QImage::Format_RGB32);
    QPainter painter(&area);
    EXPECT_TRUE(PaintWorksheet(
        painter, WorksheetPageLayout().paintRectPixels(72), 72, data));
    const std::string path = (dir_ / "long.pdf").string();
    std::string error;
    ASSERT_TRUE(WriteWorksheetPdf(data, path, &error)) << error;
    const QString text =
        squeezed(testing::PdfText(QString::fromStdString(path)));
    for (const std::string* value : {&c.identity.name, &c.identity.rank,
                                     &c.identity.unit, &c.identity.date}) {
      EXPECT_TRUE(text.contains(squeezed(QString::fromStdString(*value))))
          << *value;
    }
    EXPECT_FALSE(text.contains(QChar(0x2026)));
  }
  WorksheetData pasted = outcome.data;
  pasted.identity.unit = std::string(2000, 'U');
  const std::string path = (dir_ / "pasted.pdf").string();
  std::string error;
  ASSERT_TRUE(WriteWorksheetPdf(pasted, path, &error)) << error;
  EXPECT_TRUE(
      testing::PdfText(QString::fromStdString(path)).contains(QChar(0x2026)));
}

TEST_F(WorksheetPdfTest, AnExistingFileIsReplacedWhole) {
  const std::string path = (dir_ / "sheet.pdf").string();
  std::ofstream(path) << "an older file";
  WorksheetOutcome outcome = OneSiteWorksheet(
      Sex::kMale, {.age = "30", .weight = "185", .abdomen = "34"}, {}, false);
  ASSERT_TRUE(outcome.accepted);
  std::string error;
  ASSERT_TRUE(WriteWorksheetPdf(outcome.data, path, &error)) << error;
  EXPECT_TRUE(
      testing::PdfText(QString::fromStdString(path)).contains("Body fat 18%"));
  EXPECT_EQ(fs::directory_iterator(dir_)->path().filename(), "sheet.pdf");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
}

// A pipe at the path would block a plain write for ever; a link is written
// through to the file it names, which is replaced whole like any other.
TEST_F(WorksheetPdfTest, APipeIsReplacedAndALinkWrittenThrough) {
  const WorksheetOutcome outcome = OneSiteWorksheet(
      Sex::kMale, {.age = "30", .weight = "185", .abdomen = "34"}, {}, false);
  ASSERT_TRUE(outcome.accepted);
  const fs::path fifo = dir_ / "pipe.pdf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string error;
  ASSERT_TRUE(WriteWorksheetPdf(outcome.data, fifo.string(), &error)) << error;
  EXPECT_TRUE(fs::is_regular_file(fifo));
  EXPECT_EQ(testing::ReadPdfInfo(QString::fromStdString(fifo.string())).pages,
            1);

  const fs::path target = dir_ / "target.pdf";
  std::ofstream(target) << "older";
  fs::create_symlink(target, dir_ / "link.pdf");
  ASSERT_TRUE(
      WriteWorksheetPdf(outcome.data, (dir_ / "link.pdf").string(), &error))
      << error;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.pdf"));
  EXPECT_EQ(testing::ReadPdfInfo(QString::fromStdString(target.string())).pages,
            1);
}

TEST_F(WorksheetPdfTest, AFileThatCannotBeWrittenSaysWhereAndLeavesNothing) {
  std::ofstream(dir_ / "plain") << "a file, not a folder";
  fs::create_directory(dir_ / "folder");
  const WorksheetOutcome outcome = OneSiteWorksheet(
      Sex::kMale, {.age = "30", .weight = "185", .abdomen = "34"}, {}, false);
  ASSERT_TRUE(outcome.accepted);
  for (const fs::path& path : {dir_ / "missing" / "sheet.pdf",
                               dir_ / "plain" / "sheet.pdf", dir_ / "folder"}) {
    SCOPED_TRACE(path.string());
    std::string error;
    EXPECT_FALSE(WriteWorksheetPdf(outcome.data, path.string(), &error));
    EXPECT_EQ(error.rfind("Cannot write " + path.string() + ": ", 0), 0u)
        << error;
    EXPECT_GT(error.size(), ("Cannot write " + path.string() + ": ").size());
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2)
      << "no temporary file stays behind";
}

}  // namespace
}  // namespace varnok
