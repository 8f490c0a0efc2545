// varnok graph end to end: the picture is the Graph window's chart pixel for
// pixel, in each style and palette; a small fixture keeps one golden picture
// per style; and every error exits 2 without leaving a picture behind.
#include <sys/stat.h>

#include <QImage>
#include <QRadioButton>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/chart_ctrl.h"
#include "chart/graph_dialog.h"
#include "platform/registry.h"
#include "resources/resource_ids.h"
#include "settings/preferences.h"
#include "tests/cli/run_varnok.h"
#include "tests/records/record_fixture.h"
#include "tests/support/ui_test_support.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using testing::RunVarnok;

CalculationRecord Man(int day, double abdomen) {
  CalculationRecord record;
  SetRecordKey(record, "3/" + std::to_string(day) + "/2026_07:45:00");
  record.age = 33;
  record.abdomen = abdomen;
  record.neck = 15.5;
  record.weight = 185;
  record.height = 71;
  return record;
}

class GraphCommandTest : public testing::UiTest {
 protected:
  void SetUp() override {
    folder_ = testing::MakeTempDir("varnok-graph-command");
    out_ = folder_ / "chart.png";
    file_ = folder_ / "records.vid";
    std::vector<CalculationRecord> records;
    for (int day = 1; day <= 9; ++day) {
      records.push_back(Man(day, 32 + (day * 5) % 8));
    }
    testing::WriteBytes(file_, testing::FileImage(records));
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Install() {
    InstallProgramKey();
    ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath", folder_.string()),
              platform::RegStatus::kOk);
    fs::copy_file(file_, folder_ / RecordFileName(Sex::kMale));
  }

  // Runs varnok graph with `args` and --out; the picture, or a null image.
  QImage Graph(std::vector<std::string> args) {
    args.insert(args.begin(), "graph");
    args.push_back("--out");
    args.push_back(out_.string());
    const testing::RunResult run = RunVarnok(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return QImage(QString::fromStdString(out_.string()))
        .convertToFormat(QImage::Format_RGB32);
  }

  static QImage Shown(ChartCtrl* chart) {
    return chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  fs::path folder_, out_, file_;
};

TEST_F(GraphCommandTest, ThePictureIsTheGraphWindowsChart) {
  Install();
  GraphDialog dialog(Sex::kMale);
  testing::ShowActive(&dialog);
  const auto click = [&](int id) {
    dialog.ControlAs<QRadioButton>(id)->click();
  };
  struct Case {
    std::vector<std::string> args;
    int style, palette;
  };
  const Case cases[] = {
      {{"--sex", "male"}, resources::kIdcGraphBar, resources::kIdcGraphSimple},
      {{"--sex", "male", "--style", "pie"},
       resources::kIdcGraphPie,
       resources::kIdcGraphSimple},
      {{"--sex", "male", "--style", "pie", "--palette", "custom"},
       resources::kIdcGraphPie,
       resources::kIdcGraphCustom},
      {{"--sex=male", "--style=bar", "--palette=gray"},
       resources::kIdcGraphBar,
       resources::kIdcGraphGrayScale},
      {{"--sex", "male", "--palette", "custom", "--file", file_.string()},
       resources::kIdcGraphBar,
       resources::kIdcGraphCustom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    click(c.style);
    click(c.palette);
    const QImage picture = Graph(c.args);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), dialog.Chart()->size());
    EXPECT_TRUE(picture == Shown(dialog.Chart()));
  }
}

TEST_F(GraphCommandTest, AnEmptyFileGivesThePictureThatSaysSo) {
  Install();
  testing::WriteBytes(folder_ / RecordFileName(Sex::kMale), "");
  GraphDialog dialog(Sex::kMale);
  ASSERT_EQ(dialog.Chart()->ValueCount(), 0);
  const QImage picture = Graph({"--sex", "male"});
  EXPECT_TRUE(picture == Shown(dialog.Chart()));
}

TEST_F(GraphCommandTest, TheStandardIsTheOptionsElseTheStoredOne) {
  Install();
  const QImage under1987 = Graph({"--sex", "male", "--standard", "111"});
  const QImage under2006 = Graph({"--sex", "male", "--standard", "222"});
  EXPECT_FALSE(under1987 == under2006) << "the values differ";
  EXPECT_TRUE(Graph({"--sex", "male"}) == under2006) << "222 by default";
  ASSERT_EQ(WriteStandardPreference(111), 1);
  EXPECT_TRUE(Graph({"--sex", "male"}) == under1987);
}

TEST_F(GraphCommandTest, SizeSetsThePictureAndNeverCreatesARecordFile) {
  const QImage picture =
      Graph({"--sex", "female", "--size", "321x123", "--file", file_.string()});
  EXPECT_EQ(picture.size(), QSize(321, 123));
  EXPECT_EQ(testing::FolderEntries(folder_),
            (std::vector<std::string>{"chart.png", "records.vid"}));
}

// One picture per style of three calculations at 320 × 240, kept in the
// tests. VARNOK_UPDATE_GOLDEN=1 writes them anew, to be looked at before
// they are committed.
TEST_F(GraphCommandTest, SmallFixtureMatchesItsGoldenPictures) {
  testing::WriteBytes(
      file_, testing::FileImage({Man(1, 33), Man(2, 36), Man(3, 34.5)}));
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"graph-bar.png", {"--style", "bar", "--palette", "simple"}},
      {"graph-pie.png", {"--style", "pie", "--palette", "custom"}},
  };
  for (const auto& [name, style] : cases) {
    SCOPED_TRACE(name);
    std::vector<std::string> args = {"--sex",  "male",        "--standard",
                                     "222",    "--size",      "320x240",
                                     "--file", file_.string()};
    args.insert(args.end(), style.begin(), style.end());
    const QImage picture = Graph(args);
    const fs::path golden = fs::path(VARNOK_GOLDEN_DIR) / name;
    if (std::getenv("VARNOK_UPDATE_GOLDEN")) {
      ASSERT_TRUE(picture.save(QString::fromStdString(golden.string())));
    }
    const QImage expected = QImage(QString::fromStdString(golden.string()))
                                .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << golden;
    if (!(picture == expected)) {
      const fs::path actual = fs::temp_directory_path() / name;
      picture.save(QString::fromStdString(actual.string()));
      ADD_FAILURE() << "differs from " << golden << "; see " << actual;
    }
  }
}

TEST_F(GraphCommandTest, AnUnreadableSettingsFileIsNamedWithItsReason) {
  Install();
  // A pipe used to hold every program reading the settings up.
  fs::remove(platform::HivePath());
  ASSERT_EQ(mkfifo(platform::HivePath().c_str(), 0600), 0);
  const testing::RunResult run =
      RunVarnok({"graph", "--sex", "male", "--out", out_.string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "varnok graph: the settings file " +
                         platform::HivePath().string() +
                         " cannot be read: it is not a regular file, so there "
                         "is no VuduzivAdirOrozadu.vid to read; give its path "
                         "with --file.\n");
  EXPECT_FALSE(fs::exists(out_));
}

TEST_F(GraphCommandTest, ErrorsExitTwoAndWriteNoPicture) {
  const std::string file = file_.string();
  ASSERT_EQ(mkfifo((folder_ / "pipe").c_str(), 0600), 0);
  fs::create_directory(folder_ / "folder");
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--file", file}, "--sex is required"},
      {{"--sex", "other", "--file", file}, "--sex must be male or female"},
      {{"--sex", "male", "--style", "line", "--file", file},
       "--style must be bar or pie"},
      {{"--sex", "male", "--palette", "red", "--file", file},
       "--palette must be gray, simple or custom"},
      {{"--sex", "male", "--standard", "444", "--file", file},
       "--standard must be 111, 222 or 333"},
      {{"--sex", "male", "--size", "0x10", "--file", file}, "--size must be"},
      {{"--sex", "male", "--size", "10", "--file", file}, "--size must be"},
      {{"--sex", "male", "--size", "4097x10", "--file", file},
       "--size must be"},
      {{"--sex", "male", "--size", "10x-5", "--file", file}, "--size must be"},
      {{"--sex", "male", "--size", "10x10x", "--file", file}, "--size must be"},
      {{"--sex", "male", "--size", "+10x10", "--file", file}, "--size must be"},
      {{"--sex", "male", "--colour", "x", "--file", file}, "unknown option"},
      {{"--sex", "male", "--file", (folder_ / "missing.vid").string()},
       "No such file or directory"},
      {{"--sex", "male", "--file", (folder_ / "folder").string()},
       "not a regular file"},
      {{"--sex", "male", "--file", (folder_ / "pipe").string()},
       "not a regular file"},
      {{"--sex", "male"}, "no installation folder is recorded"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"graph"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("--out");
    args.push_back(out_.string());
    SCOPED_TRACE(c.says);
    const testing::RunResult run = RunVarnok(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out_));
  }
  EXPECT_FALSE(fs::exists(folder_ / "missing.vid")) << "never created";

  const testing::RunResult noOut = RunVarnok({"graph", "--sex", "male"});
  EXPECT_EQ(noOut.exitCode, 2);
  EXPECT_NE(noOut.err.find("--out is required"), std::string::npos);

  const std::string unwritable =
      (folder_ / "no-such-folder" / "x.png").string();
  const testing::RunResult cannot = RunVarnok(
      {"graph", "--sex", "male", "--file", file, "--out", unwritable});
  EXPECT_EQ(cannot.exitCode, 2);
  EXPECT_NE(cannot.err.find("cannot write " + unwritable), std::string::npos)
      << cannot.err;
}

TEST_F(GraphCommandTest, HelpListsTheOptions) {
  const testing::RunResult help = RunVarnok({"graph", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--sex", "--out", "--standard", "--style",
                             "--palette", "--size", "--file"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const testing::RunResult main = RunVarnok({"--help"});
  EXPECT_NE(main.out.find("graph"), std::string::npos);
}

}  // namespace
}  // namespace varnok
