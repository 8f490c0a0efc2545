// GirvaneInstaller --unattended as a user runs it: from the folder of the
// programs, without windows, its messages on standard error and its exit
// status telling whether everything was done.
#include <gtest/gtest.h>

#include <optional>

#include "platform/registry.h"
#include "settings/preferences.h"
#include "tests/installer/install_fixture.h"
#include "tests/support/run_program.h"

namespace varnok::testing {
namespace {

namespace fs = std::filesystem;

class UnattendedTest : public InstallTest {
 protected:
  // Runs the installer in the source folder; what it prints lands in
  // output_ (standard output) and errors_ (standard error).
  int Run(const std::vector<std::string>& args) {
    std::vector<std::string> argv{VARNOK_INSTALLER_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    // No display of any kind: the unattended installer must not need one.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      const char* value = std::getenv(name);
      saved.emplace_back(
          name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    const int status = RunProgram(argv, account_.Root() / "output", source_,
                                  account_.Root() / "errors");
    for (const auto& [name, value] : saved) {
      if (value) setenv(name, value->c_str(), 1);
    }
    output_ = ReadWholeFile(account_.Root() / "output").value_or("");
    errors_ = ReadWholeFile(account_.Root() / "errors").value_or("");
    return status;
  }

  std::string output_;
  std::string errors_;
};

TEST_F(UnattendedTest, InstallsIntoTheDefaultFolderAndSaysSo) {
  EXPECT_EQ(Run({"--unattended"}), 0);
  EXPECT_EQ(errors_, std::string("GirvaneInstaller: ") + kSucceeded + "\n");
  // The folder, for a script to start the calculator from.
  EXPECT_EQ(output_, account_.DefaultFolder().string() + "\n");
  // The icon is the program's own icon 128.
  ExpectInstalledIn(
      account_.DefaultFolder().string(),
      *ReadWholeFile(VARNOK_SOURCE_DIR "/resources/icons/128.svg"));
}

TEST_F(UnattendedTest, DirIsTakenRelativeToTheWorkingFolder) {
  EXPECT_EQ(Run({"--unattended", "--dir", "../Mine/"}), 0) << errors_;
  // Without the trailing slash, as the calculator appends its own.
  EXPECT_EQ(StoredAppPath(), (source_ / "../Mine").string());
  EXPECT_TRUE(fs::exists(account_.Root() / "Mine/DesktopVarnok"));
}

TEST_F(UnattendedTest, WithoutDirItReinstallsWhereTheStoreSays) {
  const std::string elsewhere = (account_.Root() / "Elsewhere").string();
  ASSERT_EQ(Run({"--unattended", "--dir=" + elsewhere}), 0) << errors_;
  WriteSources(10);
  ASSERT_EQ(Run({"--unattended"}), 0) << errors_;
  EXPECT_EQ(ReadWholeFile(elsewhere + "/DesktopVarnok"),
            ReadWholeFile(source_ / "DesktopVarnok"));
  EXPECT_FALSE(fs::exists(account_.DefaultFolder()));
}

TEST_F(UnattendedTest, RelativeStoredFolderMeansTheDefault) {
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), platform::RegStatus::kOk);
  ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath", "relative/x"),
            platform::RegStatus::kOk);
  EXPECT_EQ(Run({"--unattended"}), 0) << errors_;
  EXPECT_EQ(StoredAppPath(), account_.DefaultFolder().string());
}

TEST_F(UnattendedTest, ErrorsGoToStandardErrorWithExitStatusOne) {
  fs::remove(source_ / "Girvane.chm");
  EXPECT_EQ(Run({"--unattended"}), 1);
  EXPECT_EQ(
      errors_.find("GirvaneInstaller: Could not copy file \"Girvane.chm\"\n"),
      0u)
      << errors_;
  EXPECT_NE(errors_.find("finished with errors"), std::string::npos);
  EXPECT_EQ(output_, account_.DefaultFolder().string() + "\n");

  EXPECT_EQ(Run({"--unattended", "--dir",
                 (account_.Root() / "no/such/parent").string()}),
            1);
  EXPECT_EQ(errors_,
            "GirvaneInstaller: Could not copy files in installation path, "
            "please re-select path\n");
  EXPECT_EQ(output_, "");
}

TEST_F(UnattendedTest, BadUsageExitsTwoAndHelpZero) {
  EXPECT_EQ(Run({"--unattended", "--dir"}), 2);
  EXPECT_NE(errors_.find("Usage: GirvaneInstaller"), std::string::npos);
  EXPECT_EQ(Run({"--unattended", "--bogus"}), 2);
  // Without --unattended too: read before any window system is asked for.
  EXPECT_EQ(Run({"--bogus"}), 2);
  EXPECT_EQ(errors_.find("GirvaneInstaller: unknown argument \"--bogus\"\n"
                         "Usage: GirvaneInstaller"),
            0u)
      << errors_;
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(output_.find("--unattended"), std::string::npos);
  EXPECT_FALSE(fs::exists(account_.DefaultFolder()));
}

}  // namespace
}  // namespace varnok::testing
