// varnok worksheet end to end: the PDF is the worksheet library's page for
// the same inputs, with the identity given on the command line; rejected
// inputs and bad usage write nothing and leave an existing file alone.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDate>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/run_varnok.h"
#include "tests/records/record_fixture.h"
#include "tests/support/config_home.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/ui_test_support.h"
#include "worksheet/worksheet.h"
#include "worksheet/worksheet_page.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using testing::RunVarnok;

class WorksheetCommandTest : public testing::UiTest {
 protected:
  void SetUp() override {
    folder_ = testing::MakeTempDir("varnok-worksheet-command");
    out_ = folder_ / "worksheet.pdf";
  }
  void TearDown() override { fs::remove_all(folder_); }

  testing::RunResult Worksheet(std::vector<std::string> args) {
    args.insert(args.begin(), "worksheet");
    args.push_back("--out");
    args.push_back(out_.string());
    return RunVarnok(args);
  }
  QString Text() const {
    return testing::PdfText(QString::fromStdString(out_.string()));
  }

  fs::path folder_, out_;
};

TEST_F(WorksheetCommandTest, WritesTheLibrarysPageForTheSameInputs) {
  const struct {
    std::vector<std::string> args;
    Sex sex;
    MeasurementTexts texts;
    Units units;
    Standard standard;
    bool exempt;
    const char* bodyFat;
  } cases[] = {
      {{"--sex", "male", "--standard", "one-site", "--age", "30", "--weight",
        "185", "--abdomen", "34", "--abdomen", "34.4", "--abdomen", "34.9"},
       Sex::kMale,
       {.age = "30",
        .weight = "185",
        .abdomen = "34",
        .abdomen2 = "34.4",
        .abdomen3 = "34.9"},
       {},
       Standard::kOneSite2023,
       false,
       "18%"},
      {{"--sex", "female", "--standard", "2023", "--age", "45", "--height-unit",
        "cm", "--weight-unit", "kg", "--weight", "70.3", "--abdomen", "88.9",
        "--acft-exempt"},
       Sex::kFemale,
       {.age = "45", .weight = "70.3", .abdomen = "88.9"},
       {LengthUnit::kCentimetre, WeightUnit::kKilogram},
       Standard::kOneSite2023,
       true,
       "Exempt"},
      {{"--sex", "male", "--standard", "222", "--age", "30", "--weight", "180",
        "--height", "70", "--abdomen", "34.2", "--neck", "15.3"},
       Sex::kMale,
       {.age = "30",
        .height = "70",
        .weight = "180",
        .abdomen = "34.2",
        .neck = "15.3"},
       {},
       Standard::k2006,
       false,
       "17"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[3]);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--name", " Doe, John ", "--rank", "SGT", "--unit",
                             "A Co 1-5 IN", "--date", "2026-01-05"});
    const testing::RunResult run = Worksheet(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");

    WorksheetOutcome expected =
        FillWorksheet(c.sex, c.texts, c.units, c.standard, c.exempt);
    ASSERT_TRUE(expected.accepted) << expected.message;
    expected.data.identity = {"Doe, John", "SGT", "A Co 1-5 IN", "2026-01-05"};
    const fs::path mine = folder_ / "expected.pdf";
    std::string error;
    ASSERT_TRUE(WriteWorksheetPdf(expected.data, mine.string(), &error))
        << error;
    const QString text = Text();
    EXPECT_EQ(text, testing::PdfText(QString::fromStdString(mine.string())));
    for (const char* filled :
         {"Doe, John", "SGT", "A Co 1-5 IN", "2026-01-05", c.bodyFat}) {
      EXPECT_TRUE(text.contains(QString::fromUtf8(filled))) << filled;
    }
    const testing::PdfInfo info =
        testing::ReadPdfInfo(QString::fromStdString(out_.string()));
    EXPECT_EQ(info.pages, 1);
    EXPECT_TRUE(info.pageSize.contains(QStringLiteral("letter")))
        << info.pageSize.toStdString();
  }
}

TEST_F(WorksheetCommandTest, TheDateIsTodaysUnlessGiven) {
  const QDate before = QDate::currentDate();
  const testing::RunResult run =
      Worksheet({"--sex", "male", "--standard", "one-site", "--age", "30",
                 "--weight", "185", "--abdomen", "34"});
  const QDate after = QDate::currentDate();
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const QString text = Text();
  EXPECT_TRUE(text.contains(before.toString(Qt::ISODate)) ||
              text.contains(after.toString(Qt::ISODate)))
      << text.toStdString();
}

// The limit counts characters: a unit written in a script of three bytes a
// character is held to the same hundred.
TEST_F(WorksheetCommandTest, IdentityLimitCountsCharactersNotBytes) {
  const auto unit = [](std::size_t characters) {
    std::string text;
    for (std::size_t i = 0; i < characters; ++i) text += "\u6f22";
    return text;
  };
  const struct {
    std::size_t characters;
    int exitCode;
  } cases[] = {{34, 0}, {100, 0}, {101, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.characters);
    const testing::RunResult run = Worksheet(
        {"--sex", "male", "--standard", "one-site", "--age", "30", "--weight",
         "185", "--abdomen", "34", "--unit", unit(c.characters)});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.err.find("--unit is longer than 100 characters") !=
                  std::string::npos,
              c.exitCode == 2)
        << run.err;
  }
}

// The waist-to-height ratio's worksheet, first team and confirmation, and
// its refusals.
TEST_F(WorksheetCommandTest, WaistToHeightWorksheet) {
  const testing::RunResult run =
      Worksheet({"--standard",      "whtr",
                 "--height",        "70",
                 "--waist",         "38.6",
                 "--waist",         "38.9",
                 "--waist",         "38.7",
                 "--confirm-waist", "38.1",
                 "--confirm-waist", "38.4",
                 "--confirm-waist", "38.9",
                 "--team",          "SSG Doe, SGT Roe",
                 "--confirm-team",  "SFC Poe, SSG Moe",
                 "--name",          "Doe, John",
                 "--date",          "2026-12-01"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const QString text = Text();
  for (const char* wanted :
       {"Doe, John", "2026-12-01", "SSG Doe, SGT Roe", "SFC Poe, SSG Moe",
        "0.550", "0.545", "38.167", "38.0 in"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(wanted))) << wanted;
  }
  EXPECT_TRUE(text.contains(QStringLiteral("official"), Qt::CaseInsensitive));

  std::ofstream(out_) << "the worksheet of last week";
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  } refused[] = {
      {{"--standard", "whtr", "--height", "70", "--waist", "36", "--waist",
        "37.5"},
       1,
       "Waist readings differ by more than 1 inch"},
      {{"--standard", "whtr", "--height", "70", "--waist", "36",
        "--confirm-waist", "36"},
       1,
       ""},
      {{"--sex", "male", "--standard", "222", "--height", "70", "--abdomen",
        "36", "--neck", "16", "--team", "A"},
       2,
       "--team and --confirm-team count only under --standard whtr"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.says);
    const testing::RunResult r = Worksheet(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(testing::ReadBytes(out_), "the worksheet of last week");
  }
}

TEST_F(WorksheetCommandTest, RejectedInputsAndBadUsageWriteNothing) {
  std::ofstream(out_) << "the worksheet of last week";
  const std::vector<std::string> man = {"--sex",    "male",  "--standard",
                                        "one-site", "--age", "30",
                                        "--weight", "185"};
  const auto with = [&](std::initializer_list<std::string> more) {
    std::vector<std::string> args = man;
    args.insert(args.end(), more);
    return args;
  };
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  } cases[] = {
      {with({"--abdomen", "34", "--abdomen", "35.5"}), 1,
       "Abdomen readings differ by more than 1 inch: take all three again.\n"},
      {with({}), 1, "Abdomen"},
      {{"--sex", "male", "--standard", "222", "--height", "59", "--abdomen",
        "36", "--neck", "16"},
       1,
       "Height must be in between 60 and 84 inches.\n"},
      {with({"--abdomen", "34", "--name", "Doe\nJohn"}), 2,
       "--name must be one line without control characters"},
      {with({"--abdomen", "34", "--unit", std::string(101, 'u')}), 2,
       "--unit is longer than 100 characters"},
      {{"--sex", "male", "--acft-exempt"},
       2,
       "--acft-exempt counts only under --standard one-site"},
      {with({"--abdomen", "34", "--colour", "red"}), 2, "unknown option"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const testing::RunResult run = Worksheet(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(testing::ReadBytes(out_), "the worksheet of last week");
  }

  const testing::RunResult noOut =
      RunVarnok({"worksheet", "--sex", "male", "--standard", "one-site",
                 "--age", "30", "--weight", "185", "--abdomen", "34"});
  EXPECT_EQ(noOut.exitCode, 2);
  EXPECT_NE(noOut.err.find("--out is required"), std::string::npos);

  const std::string unwritable =
      (folder_ / "no-such-folder" / "w.pdf").string();
  std::vector<std::string> args = {"worksheet"};
  args.insert(args.end(), man.begin(), man.end());
  args.insert(args.end(), {"--abdomen", "34", "--out", unwritable});
  const testing::RunResult cannot = RunVarnok(args);
  EXPECT_EQ(cannot.exitCode, 2);
  EXPECT_NE(cannot.err.find("Cannot write " + unwritable), std::string::npos)
      << cannot.err;
}

TEST_F(WorksheetCommandTest, ImpossibleDatesAndUntypableFieldsAreRefused) {
  std::ofstream(out_) << "the worksheet of last week";
  const std::vector<std::string> man = {
      "--sex", "male",     "--standard", "one-site",  "--age",
      "30",    "--weight", "185",        "--abdomen", "34"};
  const struct {
    std::vector<std::string> more;
    std::string says;
  } cases[] = {
      {{"--date", "2026-02-30"},
       "--date must be a day of the calendar as "
       "YYYY-MM-DD, not \"2026-02-30\""},
      {{"--date", "2026-13-01"}, "not \"2026-13-01\""},
      {{"--date", "2025-02-29"}, "not \"2025-02-29\""},
      {{"--date", "2100-02-29"}, "not \"2100-02-29\""},
      {{"--date", "2026-04-31"}, "not \"2026-04-31\""},
      {{"--date", "0000-01-01"}, "not \"0000-01-01\""},
      {{"--date", "2026-1-05"}, "not \"2026-1-05\""},
      {{"--date", "5 Jan 2026"}, "not \"5 Jan 2026\""},
      {{"--weight", "0x1p7"},
       "--weight must be digits and \".\" only, as the calculator's field "
       "takes them, not \"0x1p7\""},
      {{"--abdomen", "3.4e1"}, "--abdomen must be digits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> args = man;
    if (c.more[0] == "--weight") args.resize(6);
    if (c.more[0] == "--abdomen") args.resize(8);
    args.insert(args.end(), c.more.begin(), c.more.end());
    const testing::RunResult run = Worksheet(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with("varnok worksheet: --")) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(testing::ReadBytes(out_), "the worksheet of last week");
  }
  for (const char* date : {"2024-02-29", "2000-02-29", "2026-12-31"}) {
    std::vector<std::string> args = man;
    args.insert(args.end(), {"--date", date});
    const testing::RunResult run = Worksheet(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Text().contains(QString::fromLatin1(date))) << date;
  }
}

// The PDF replaces an older one only whole; a pipe or a device at the path
// is written into, as the shell's ">" would.
TEST_F(WorksheetCommandTest, ThePdfIsWrittenWholeWhereverItGoes) {
  const std::vector<std::string> args = {
      "worksheet", "--sex",    "male", "--standard", "one-site", "--age",
      "30",        "--weight", "185",  "--abdomen",  "34",       "--out"};
  const auto to = [&](const std::string& path) {
    std::vector<std::string> all = args;
    all.push_back(path);
    return all;
  };
  const fs::path fifo = folder_ / "pipe.pdf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = testing::ReadBytes(fifo); });
  testing::RunResult run = RunVarnok(to(fifo.string()));
  reader.join();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(received.starts_with("%PDF-")) << received.substr(0, 16);
  EXPECT_TRUE(fs::is_fifo(fifo));

  run = RunVarnok(to("/dev/full"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err,
            "varnok worksheet: Cannot write /dev/full: No space left on "
            "device\n");

  // A disk that fills up: files may grow to 1 KiB, less than the PDF.
  std::ofstream(out_) << "the worksheet of last week";
  run = testing::RunVarnokReading(to(out_.string()), 0, [] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "varnok worksheet: Cannot write " + out_.string() +
                         ": File too large\n");
  EXPECT_EQ(testing::ReadBytes(out_), "the worksheet of last week");
  EXPECT_EQ(testing::FolderEntries(folder_),
            (std::vector<std::string>{"pipe.pdf", "worksheet.pdf"}));
}

TEST_F(WorksheetCommandTest, HelpListsTheOptions) {
  const testing::RunResult help = RunVarnok({"worksheet", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option :
       {"--out", "--name", "--rank", "--unit", "--date", "--sex", "--standard",
        "--abdomen", "--acft-exempt"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_NE(RunVarnok({"--help"}).out.find("worksheet"), std::string::npos);
}

}  // namespace
}  // namespace varnok
