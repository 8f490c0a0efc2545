#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/export_command.h"
#include "engine/compute.h"
#include "engine/field_text.h"
#include "platform/registry.h"
#include "records/record_file.h"
#include "settings/preferences.h"
#include "tests/cli/run_varnok.h"
#include "tests/records/record_fixture.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using testing::FileImage;
using testing::ReadBytes;
using testing::RunResult;
using testing::RunVarnok;
using testing::WriteBytes;

using Table = std::vector<std::vector<std::string>>;

Table ParseCsv(const std::string& text) {
  const fs::path path = testing::MakeTempDir("varnok-csv") / "t.csv";
  WriteBytes(path, text);
  const int fd = open(path.c_str(), O_RDONLY);
  cli::CsvReader reader(fd);
  Table table;
  std::vector<std::string_view> fields;
  std::string error;
  while (reader.Next(fields, error)) {
    table.emplace_back(fields.begin(), fields.end());
  }
  EXPECT_EQ(error, "");
  close(fd);
  fs::remove_all(path.parent_path());
  return table;
}

// Runs the export command in this process, so the stored preferences and
// installation folder are this test's.
RunResult RunExport(std::vector<std::string> args) {
  const fs::path dir = testing::MakeTempDir("varnok-export");
  const int out = open((dir / "out").c_str(), O_WRONLY | O_CREAT, 0600);
  const int err = open((dir / "err").c_str(), O_WRONLY | O_CREAT, 0600);
  std::vector<char*> argv;
  std::string program = "varnok";
  argv.push_back(program.data());
  for (std::string& arg : args) argv.push_back(arg.data());
  RunResult result;
  result.exitCode =
      cli::RunExport(static_cast<int>(argv.size()), argv.data(), out, err);
  close(out);
  close(err);
  result.out = ReadBytes(dir / "out");
  result.err = ReadBytes(dir / "err");
  fs::remove_all(dir);
  return result;
}

std::string Join(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& cell : cells) {
    line += (line.empty() ? "" : "|") + cell;
  }
  return line;
}

CalculationRecord Record(const char* key, platform::LocalTime savedAt,
                         std::int16_t heightUnit, std::int16_t weightUnit,
                         std::vector<double> m, const std::string& text) {
  CalculationRecord record;
  SetRecordKey(record, key);
  record.savedAt = savedAt;
  record.heightUnit = heightUnit;
  record.weightUnit = weightUnit;
  record.abdomen = m[0];
  record.age = m[1];
  record.height = m[2];
  record.neck = m[3];
  record.weight = m[4];
  record.forearm = m[5];
  record.hips = m[6];
  record.wrist = m[7];
  SetRecordDescription(record, text);
  return record;
}

constexpr char kHeader[] =
    "row,key,date,time,description,height_unit,weight_unit,age,height,weight,"
    "abdomen,neck,hips,forearm,wrist,status,bfp,result\n";

class ExportTest : public testing::InstalledFolderTest {
 protected:
  // The status, bfp and result columns that batch gives for the field
  // columns of an export.
  Table BatchOf(const Table& exported, const std::string& sex,
                const std::string& standard) {
    std::string roster =
        "sex,height_unit,weight_unit,age,height,weight,abdomen,neck,hips,"
        "forearm,wrist\n";
    for (std::size_t r = 1; r < exported.size(); ++r) {
      roster += sex;
      for (std::size_t c = 5; c <= 14; ++c) roster += "," + exported[r][c];
      roster += "\n";
    }
    const auto run = RunVarnok({"batch", "--standard", standard}, roster);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return ParseCsv(run.out);
  }
};

TEST_F(ExportTest, MaleRowsShowWhatOpenPutsIntoThePage) {
  const std::vector<CalculationRecord> records = {
      Record("3/7/2024_00:05:09", {2024, 3, 4, 7, 0, 5, 9, 0}, 0, 0,
             {35.5, 30, 70, 15.1234567890123, 180, 0, 0, 0},
             "Run, \"fast\"\nthen rest"),
      Record("3/7/2024_12:05:09", {2024, 3, 4, 7, 12, 5, 9, 0}, 1, 1,
             {90, 45, 150, 40, 80, 0, 0, 0}, "caf\xC3\xA9"),
      Record("12/31/2024_23:59:59", {2024, 12, 2, 31, 23, 59, 59, 0}, 0, 1,
             {34.2, 45, 70, 15.3, 81.5, 0, 0, 0}, ""),
  };
  WriteBytes(FilePath(Sex::kMale), FileImage(records));

  const auto run = RunExport({"export", "--sex", "male", "--standard", "222"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(run.out.starts_with(kHeader)) << run.out;
  const Table table = ParseCsv(run.out);
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(Join({table[1].begin(), table[1].begin() + 15}),
            "1|3/7/2024_00:05:09|3/7/2024|12:05:09 AM|Run, \"fast\"\r\nthen "
            "rest|inch|lbs|30|70|180|35.5|15.123456789|||");
  EXPECT_EQ(Join({table[2].begin(), table[2].begin() + 15}),
            "2|3/7/2024_12:05:09|3/7/2024|12:05:09 PM|caf\xC3\xA9|cm|kg|45|"
            "150|80|90|40|||");
  EXPECT_EQ(Join({table[3].begin(), table[3].begin() + 15}),
            "3|12/31/2024_23:59:59|12/31/2024|11:59:59 PM||inch|kg|45|70|81.5|"
            "34.2|15.3|||");

  const Table batch = BatchOf(table, "male", "222");
  ASSERT_EQ(batch.size(), table.size());
  for (std::size_t r = 1; r < table.size(); ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_EQ(Join({table[r].end() - 3, table[r].end()}),
              Join({batch[r].end() - 3, batch[r].end()}));
  }
  EXPECT_EQ(table[1][15], "ok");
  EXPECT_EQ(table[2][15], "error");
  EXPECT_EQ(table[2][17], "Height must be in between 152.40 and 213.36 cm.");
}

TEST_F(ExportTest, FemaleRowsUseTheStoredStandardUnlessOneIsGiven) {
  // Saved under 111: the abdomen is 0, which the 2006 standard rejects.
  const std::vector<CalculationRecord> records = {
      Record("5/1/2024_08:00:00", {2024, 5, 3, 1, 8, 0, 0, 0}, 0, 0,
             {0, 19, 64.4, 13.5, 150.6, 10.2, 38.3, 6.1}, "after 111"),
  };
  WriteBytes(FilePath(Sex::kFemale), FileImage(records));
  ASSERT_EQ(WriteStandardPreference(222), 1);

  for (const char* standard : {"", "111", "333"}) {
    SCOPED_TRACE(std::string("standard ") + standard);
    std::vector<std::string> args = {"export", "--sex", "female"};
    if (*standard != '\0') args.insert(args.end(), {"--standard", standard});
    const auto run = RunExport(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Table table = ParseCsv(run.out);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(Join({table[1].begin() + 7, table[1].begin() + 15}),
              "19|64.4|150.6|0|13.5|38.3|10.2|6.1");
    const Table batch =
        BatchOf(table, "female", *standard != '\0' ? standard : "222");
    EXPECT_EQ(Join({table[1].end() - 3, table[1].end()}),
              Join({batch[1].end() - 3, batch[1].end()}));
    EXPECT_EQ(table[1][15], *standard != '\0' ? "ok" : "error");
  }
}

TEST_F(ExportTest, UnitIndexesNoBoxHasComputeAsThePageWould) {
  const std::vector<CalculationRecord> records = {
      Record("1/1/2024_00:00:00", {2024, 1, 1, 1, 0, 0, 0, 0}, 7, -3,
             {35, 30, 70, 15, 180, 0, 0, 0}, ""),
  };
  WriteBytes(FilePath(Sex::kMale), FileImage(records));
  const auto run = RunExport({"export", "--sex", "male", "--standard", "333"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Table table = ParseCsv(run.out);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[1][5], "");
  EXPECT_EQ(table[1][6], "");
  // The boxes select nothing, so the page computes with index -1.
  const ComputeOutcome outcome = Compute(
      Sex::kMale,
      {.age = "30",
       .height = "70",
       .weight = "180",
       .abdomen = "35",
       .neck = "15"},
      {LengthUnitOfIndex(-1), WeightUnitOfIndex(-1)}, Standard::kAr40501);
  EXPECT_EQ(table[1][17], outcome.text);
  char bfp[32];
  EXPECT_EQ(table[1][16],
            std::string(bfp, FormatG17(bfp, bfp + sizeof bfp, outcome.bfp)));
}

TEST_F(ExportTest, ReadsAnyFileGivenAndNeverCreatesOne) {
  const fs::path elsewhere = folder_ / "copy.rec";
  std::string image = FileImage({testing::NumberedRecord(1)});
  // A partial last record is exported as far as it goes.
  image += FileImage({testing::NumberedRecord(2)}).substr(0, 60);
  WriteBytes(elsewhere, image);
  ASSERT_EQ(platform::RegDeleteKey(kProgramKey), platform::RegStatus::kOk);

  auto run = RunExport({"export", "--sex=female", "--standard=222",
                        "--file=" + elsewhere.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Table table = ParseCsv(run.out);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[2][0], "2");
  EXPECT_EQ(table[2][1], RecordKeyText(testing::NumberedRecord(2)));
  EXPECT_EQ(table[2][4], "");  // the description was cut off

  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {"missing file",
       {"export", "--sex", "male", "--file", (folder_ / "none").string()},
       "varnok export: Cannot read " + (folder_ / "none").string() +
           ": No such file or directory.\n"},
      {"no installation folder",
       {"export", "--sex", "male"},
       "varnok export: no installation folder is recorded, so there is no "
       "VuduzivAdirOrozadu.vid to read; give its path with --file.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run = RunExport(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_FALSE(fs::exists(folder_ / "none"));
  EXPECT_FALSE(fs::exists("/VuduzivAdirOrozadu.vid"));
}

TEST_F(ExportTest, AnUnreadableSettingsFileIsNamedWithItsReason) {
  fs::remove(platform::HivePath());
  fs::create_directory(platform::HivePath());
  const auto run = RunExport({"export", "--sex", "male"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "varnok export: the settings file " +
                         platform::HivePath().string() +
                         " cannot be read: it is not a regular file, so there "
                         "is no VuduzivAdirOrozadu.vid to read; give its path "
                         "with --file.\n");
}

TEST_F(ExportTest, EmptyFileGivesTheHeaderAlone) {
  WriteBytes(FilePath(Sex::kMale), "");
  const auto run = RunExport({"export", "--sex", "male"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, kHeader);
  // Without --file, a missing record file is an error too.
  fs::remove(FilePath(Sex::kFemale));
  EXPECT_EQ(RunExport({"export", "--sex", "female"}).exitCode, 2);
  EXPECT_FALSE(fs::exists(FilePath(Sex::kFemale)));
}

TEST_F(ExportTest, VarnokRunsTheExport) {
  WriteBytes(FilePath(Sex::kMale), FileImage({testing::NumberedRecord(4)}));
  const auto run = RunVarnok({"export", "--sex", "male", "--standard", "222"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            RunExport({"export", "--sex", "male", "--standard", "222"}).out);
  EXPECT_NE(RunVarnok({"--help"}).out.find("  export "), std::string::npos);
  EXPECT_EQ(RunVarnok({"export"}).exitCode, 2);
}

TEST_F(ExportTest, BadUsageExitsTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"export"},
      {"export", "--sex", "other"},
      {"export", "--sex", "male", "--standard", "444"},
      {"export", "--sex", "male", "--colour", "red"},
      {"export", "--sex", "male", "extra"},
      {"export", "--sex"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(Join(args));
    const auto run = RunExport(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("varnok export: ")) << run.err;
    EXPECT_NE(run.err.find("Try 'varnok export --help'."), std::string::npos);
  }
  const auto help = RunExport({"export", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: varnok export")) << help.out;
}

TEST_F(ExportTest, SpecialFilesAreRefusedWithoutWaiting) {
  // A FIFO in the record file's place, or named by --file, used to block
  // the export for good. The child's alarm only turns a hang into a failure.
  const fs::path fifo = folder_ / "fifo.vid";
  ASSERT_EQ(mkfifo(FilePath(Sex::kMale).c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& path : {FilePath(Sex::kMale), fifo}) {
    SCOPED_TRACE(path.string());
    std::vector<std::string> args = {"export", "--sex", "male"};
    if (path == fifo) args.push_back("--file=" + fifo.string());
    const fs::path err = folder_ / "err";
    const testing::Ending ending = testing::Wait(testing::Spawn([&] {
      alarm(60);
      const auto run = RunExport(args);
      testing::WriteBytes(err, run.err);
      return run.out.empty() ? run.exitCode : 100;
    }));
    EXPECT_FALSE(ending.killed) << "signal " << ending.status;
    EXPECT_EQ(ending.status, 2);
    EXPECT_EQ(ReadBytes(err), "varnok export: Cannot read " + path.string() +
                                  ": it is not a regular file.\n");
  }
}

TEST_F(ExportTest, HugeFilesAreStreamedInConstantMemory) {
  if (testing::kAddressSanitizer) GTEST_SKIP() << "no address-space limit";
  // 4 GiB of records under an address space with 64 MiB to spare: rows come
  // out at once, record by record. The reader stops after a thousand lines,
  // which the export then reports as a failed write.
  testing::MakeSparseFile(FilePath(Sex::kMale), std::uint64_t{4} << 30);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const fs::path errPath = folder_ / "err";
  const pid_t child = testing::Spawn([&] {
    close(pipeFds[0]);
    signal(SIGPIPE, SIG_IGN);
    if (!testing::LimitAddressSpace(64 << 20)) return 10;
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT, 0600);
    std::string program = "varnok", command = "export", sexOption = "--sex",
                sex = "male", standardOption = "--standard", standard = "222";
    char* argv[] = {program.data(), command.data(),        sexOption.data(),
                    sex.data(),     standardOption.data(), standard.data()};
    return cli::RunExport(6, argv, pipeFds[1], err);
  });
  close(pipeFds[1]);
  std::string head;
  char buffer[65536];
  while (std::count(head.begin(), head.end(), '\n') < 1000) {
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  const testing::Ending ending = testing::Wait(child);
  EXPECT_FALSE(ending.killed) << "signal " << ending.status;
  EXPECT_EQ(ending.status, 2);
  ASSERT_TRUE(head.starts_with(kHeader));
  const Table table = ParseCsv(head.substr(0, head.find("\n1000,")));
  ASSERT_EQ(table.size(), 1000u);
  EXPECT_EQ(table[999][0], "999");
  EXPECT_EQ(ReadBytes(errPath),
            "varnok export: cannot write the results: Broken pipe\n");
}

}  // namespace
}  // namespace varnok
