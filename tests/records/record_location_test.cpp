// Where the record files are found: the recorded installation folder, else
// the user's data folder for a program of a package; and, with the real
// program in a real installed tree, that a package's program saves there
// (the folder made for the user alone), lists, and stores preferences.
#include "records/record_location.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/registry.h"
#include "settings/preferences.h"
#include "tests/records/record_fixture.h"
#include "tests/support/desktop_home.h"
#include "tests/support/run_program.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using testing::ReadWholeFile;
using testing::ScopedDesktopHome;

void RecordFolder(const fs::path& folder) {
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), platform::RegStatus::kOk);
  ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath", folder.string()),
            platform::RegStatus::kOk);
}

TEST(RecordLocationTest, ARecordedFolderWinsOverTheUserDataFolder) {
  ScopedDesktopHome account;
  const fs::path folder = account.Root() / "Girvane";
  const struct {
    bool recorded;
    bool fromPackage;
    fs::path path;
    bool inUserData;
  } kCases[] = {
      {true, false, folder / "VuduzivAdirOrozadu.vid", false},
      {true, true, folder / "VuduzivAdirOrozadu.vid", false},
      {false, false, {}, false},
      {false, true, account.DefaultFolder() / "VuduzivAdirOrozadu.vid", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.recorded << c.fromPackage);
    (void)platform::RegDeleteKey(kProgramKey);
    if (c.recorded) RecordFolder(folder);
    const RecordLocation location = LocateRecordFile(Sex::kMale, c.fromPackage);
    EXPECT_EQ(location.path, c.path);
    EXPECT_EQ(location.inUserData, c.inUserData);
    EXPECT_EQ(location.problem, "");
  }
  EXPECT_EQ(LocateRecordFile(Sex::kFemale, true).path,
            account.DefaultFolder() / "VarnokFemaleRecords.rec");
}

TEST(RecordLocationTest, AnUnreadableSettingsFileGivesNoFileEvenFromAPackage) {
  ScopedDesktopHome account;
  fs::create_directories(platform::HivePath().parent_path());
  testing::WriteBytes(platform::HivePath(), "garbage");
  const RecordLocation location = LocateRecordFile(Sex::kMale, true);
  EXPECT_EQ(location.path, fs::path());
  EXPECT_NE(location.problem.find(platform::HivePath().string()),
            std::string::npos);
}

// The probe program, copied to `program` as a package would install it.
class InstalledTreeTest : public ::testing::Test {
 protected:
  fs::path Install(const fs::path& program, bool withData) {
    fs::create_directories(program.parent_path());
    fs::copy_file(VARNOK_LOCATION_PROBE, program);
    fs::permissions(program, fs::perms::owner_all);
    if (withData) fs::create_directories(tree_ / "share/desktop-girvane");
    return program;
  }
  // The probe's output, trailing newline cut; `status` its exit status.
  std::string Run(const fs::path& program, const char* operation, int* status) {
    const fs::path output = account_.Root() / "output";
    *status = testing::RunProgram({program.string(), operation}, output);
    std::string text = ReadWholeFile(output).value_or("");
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  ScopedDesktopHome account_;
  fs::path tree_ = account_.Root() / "usr";
};

TEST_F(InstalledTreeTest, APackagesProgramSavesInTheUserDataFolder) {
  for (const char* folder : {"bin", "libexec/desktop-girvane"}) {
    SCOPED_TRACE(folder);
    std::error_code ignored;
    fs::remove_all(account_.DefaultFolder(), ignored);
    const fs::path program = Install(tree_ / folder / "probe", true);
    int status = 0;
    EXPECT_EQ(Run(program, "list", &status), "0");
    EXPECT_FALSE(fs::exists(account_.DefaultFolder()))
        << "made by the first save, not by a look";
    EXPECT_EQ(Run(program, "save", &status), "saved");
    EXPECT_EQ(status, 0);
    const fs::path file = account_.DefaultFolder() / "VuduzivAdirOrozadu.vid";
    EXPECT_EQ(fs::file_size(file), kRecordSize);
    struct stat info {};
    ASSERT_EQ(stat(account_.DefaultFolder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(Run(program, "list", &status), "1");
    EXPECT_EQ(Run(program, "where", &status), file.string());
    fs::remove(program);
  }
}

TEST_F(InstalledTreeTest, APerUserInstallationKeepsItsRecordsFromAPackage) {
  const fs::path folder = account_.Root() / "Girvane";
  fs::create_directories(folder);
  RecordFolder(folder);
  const fs::path program = Install(tree_ / "bin/probe", true);
  int status = 0;
  EXPECT_EQ(Run(program, "save", &status), "saved");
  EXPECT_EQ(fs::file_size(folder / "VuduzivAdirOrozadu.vid"), kRecordSize);
  EXPECT_FALSE(fs::exists(account_.DefaultFolder()));
}

TEST_F(InstalledTreeTest, WithoutThePackagesDataNothingIsSavedAsBefore) {
  for (const char* place :
       {"usr/bin/probe", "build/bin/probe", "DesktopGirvane/probe"}) {
    SCOPED_TRACE(place);
    const fs::path program = Install(account_.Root() / place, false);
    int status = 0;
    EXPECT_NE(Run(program, "save", &status).find("no installation folder"),
              std::string::npos);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Run(program, "prefer", &status), "not stored");
    EXPECT_FALSE(platform::RegKeyExists(kProgramKey)) << "never created";
    EXPECT_FALSE(fs::exists(account_.DataHome() / "DesktopGirvane" /
                            "VuduzivAdirOrozadu.vid"));
  }
}

TEST_F(InstalledTreeTest, APackagesProgramStoresPreferencesWithoutInstaller) {
  const fs::path program = Install(tree_ / "bin/probe", true);
  int status = 0;
  EXPECT_EQ(Run(program, "prefer", &status), "111");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadStandardPreference(), 111);
  EXPECT_EQ(ReadInstallFolder(kProgramKey), "") << "no installation recorded";
}

}  // namespace
}  // namespace varnok
