// InstallProgram on a fresh account: what it copies, links and records, how
// it refuses folders, and what it reports when a step fails half-way.
#include "installer/install_program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "platform/files.h"
#include "platform/registry.h"
#include "settings/installation.h"
#include "settings/preferences.h"
#include "tests/installer/install_fixture.h"
#include "tests/support/killing_files.h"
#include "tests/support/scoped_files.h"

namespace varnok::testing {
namespace {

namespace fs = std::filesystem;
using installer::InstallResult;
using installer::Severity;

constexpr char kFolderFailed[] =
    "Could not copy files in installation path, please re-select path";

TEST_F(InstallTest, FreshAccountGetsFilesLinksAndStoreValues) {
  ASSERT_FALSE(fs::exists(account_.DataHome()));
  const std::string folder = account_.DefaultFolder().string();
  EXPECT_EQ(installer::DefaultInstallFolder(), account_.DefaultFolder());

  EXPECT_EQ(Install(folder), InstallResult::kComplete);

  ExpectInstalledIn(folder);
  std::array<std::uint8_t, 260> data{};
  std::size_t size = 0;
  std::uint32_t type = 0;
  ASSERT_EQ(platform::RegQueryValue(kProgramKey, "Ver", data, &size, &type),
            platform::RegStatus::kOk);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data.data()), size),
            std::string("1.0", 4));
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].first, Severity::kInformation);
  EXPECT_EQ(told_[0].second, kSucceeded);
}

TEST_F(InstallTest, DataFolderNamedByTheEnvironmentIsCreated) {
  const fs::path data = account_.Root() / "data home";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  EXPECT_EQ(Install((data / "DesktopGirvane").string()),
            InstallResult::kComplete);
  EXPECT_TRUE(fs::exists(data / "applications/Desktop Varnok/Girvane.desktop"));
  EXPECT_TRUE(fs::exists(data / "DesktopGirvane/DesktopVarnok"));
}

TEST_F(InstallTest, DesktopFolderComesFromUserDirs) {
  fs::create_directories(account_.Home() / ".config");
  WriteWholeFile(account_.Home() / ".config/user-dirs.dirs",
                 "# written by xdg-user-dirs-update\n"
                 "XDG_DESKTOP_DIR=\"$HOME/Arbeitsfläche\"\n");
  EXPECT_EQ(Install(account_.DefaultFolder().string()),
            InstallResult::kComplete);
  EXPECT_TRUE(fs::exists(account_.Home() / "Arbeitsfläche/Girvane.desktop"));
  EXPECT_FALSE(fs::exists(account_.Desktop()));
}

TEST_F(InstallTest, InstallingTwiceReplacesFilesLinksAndStoredFolder) {
  const std::string first = account_.DefaultFolder().string();
  ASSERT_EQ(Install(first), InstallResult::kComplete);
  WriteSources(1000);
  const std::string second = (account_.Root() / "elsewhere").string();
  ASSERT_EQ(Install(first), InstallResult::kComplete);
  ExpectInstalledIn(first);
  // The links and the store follow the last installation.
  ASSERT_EQ(Install(second), InstallResult::kComplete);
  ExpectInstalledIn(second);
  EXPECT_EQ(told_.size(), 3u);
}

TEST_F(InstallTest, MissingParentIsRefusedAndNothingIsDone) {
  const fs::path folder = account_.Root() / "missing" / "Girvane";
  EXPECT_EQ(Install(folder.string()), InstallResult::kRefused);
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].first, Severity::kStop);
  EXPECT_EQ(told_[0].second, kFolderFailed);
  EXPECT_FALSE(fs::exists(folder.parent_path()));
  EXPECT_FALSE(fs::exists(account_.Desktop()));
  EXPECT_FALSE(fs::exists(account_.MenuFolder()));
  EXPECT_EQ(StoredAppPath(), std::nullopt);
}

TEST_F(InstallTest, FolderThatIsAFileIsRefused) {
  const fs::path file = account_.Root() / "a file";
  WriteWholeFile(file, "mine");
  EXPECT_EQ(Install(file.string()), InstallResult::kRefused);
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].second, kFolderFailed);
  EXPECT_EQ(ReadWholeFile(file), "mine");
}

TEST_F(InstallTest, SourceWithoutHelpFileReportsItAndInstallsTheRest) {
  fs::remove(source_ / "Girvane.chm");
  const std::string folder = account_.DefaultFolder().string();

  EXPECT_EQ(Install(folder), InstallResult::kFinishedWithErrors);

  ASSERT_EQ(told_.size(), 2u);
  EXPECT_EQ(told_[0].first, Severity::kStop);
  EXPECT_EQ(told_[0].second, "Could not copy file \"Girvane.chm\"");
  EXPECT_EQ(told_[1].first, Severity::kStop);
  EXPECT_NE(told_[1].second.find("finished with errors"), std::string::npos);
  EXPECT_NE(told_[1].second.find("Could not copy file \"Girvane.chm\": Cannot "
                                 "read " +
                                 (source_ / "Girvane.chm").string() +
                                 ": No such file or directory"),
            std::string::npos);
  EXPECT_EQ(told_[1].second.find(kSucceeded), std::string::npos);
  EXPECT_TRUE(fs::exists(folder + "/DesktopVarnok"));
  EXPECT_TRUE(fs::exists(folder + "/UnInstallGirvane"));
  EXPECT_FALSE(fs::exists(folder + "/Girvane.chm"));
  for (const ExpectedLink& link : ExpectedLinks(folder)) {
    EXPECT_TRUE(fs::exists(link.path)) << link.path;
  }
  EXPECT_EQ(StoredAppPath(), folder);
}

TEST_F(InstallTest, HostileFolderNamesInstallAndLaunch) {
  const char* const kNames[] = {
      "a b",          "quote\"d",        "it's",           "$HOME ${PATH}",
      "back`tick`",   "back\\slash",     "semi;amp&pipe|", "star*?#(x)~<>",
      "Grüße 日本語", " blanks around ", "-dash",
  };
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    told_.clear();
    const std::string folder = (account_.Root() / name).string();
    ASSERT_EQ(Install(folder), InstallResult::kComplete) << told_[0].second;
    ExpectInstalledIn(folder);
  }
}

TEST_F(InstallTest, PercentInTheFolderIsRefusedBeforeAnythingIsMade) {
  // GLib-based desktops check the program before they undo "%%": no link
  // could start a program in such a folder.
  const fs::path folder = account_.Root() / "100% %f %u %%";
  EXPECT_EQ(Install(folder.string()), InstallResult::kRefused);
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].first, Severity::kStop);
  EXPECT_EQ(told_[0].second,
            "The installation folder's name holds \"%\", which desktop links "
            "cannot start programs from. Choose another folder.");
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(fs::exists(account_.Desktop()));
  EXPECT_EQ(StoredAppPath(), std::nullopt);
}

TEST(CheckInstallFolderTest, RefusesWhatTheCalculatorCouldNotUse) {
  const struct {
    std::string folder;
    const char* says;  // a part of the message; empty when accepted
  } kCases[] = {
      {"/opt/Desktop Girvane", ""},
      {"/", ""},
      {"", "Choose an installation folder"},
      {"relative/folder", "full path"},
      {"/tmp/line\nbreak", "line break"},
      {"/tmp/carriage\rreturn", "control character"},
      {"/tmp/tab\tbed", "control character"},
      {"/tmp/delete\x7f", "control character"},
      {"/tmp/100% done", "holds \"%\""},
      {"/tmp/%%", "holds \"%\""},
      {"/tmp/latin1 \xe9t\xe9", "not UTF-8"},
      {"/tmp/overlong \xc0\xaf", "not UTF-8"},
      {"/tmp/surrogate \xed\xa0\x80", "not UTF-8"},
      {"/tmp/cut \xe6\x97", "not UTF-8"},
      {"/tmp/" + std::string(254, 'x'), "259 bytes"},
      {"/tmp/" + std::string(255, 'x'), "at most 259 bytes"},
      {"/tmp/" + std::string(230, 'x'), ""},
      {"/tmp/" + std::string(231, 'x'), "VarnokFemaleRecords.rec"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.folder);
    const std::string refusal = installer::CheckInstallFolder(c.folder);
    if (*c.says == '\0') {
      EXPECT_EQ(refusal, "");
    } else {
      EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
    }
  }
}

TEST_F(InstallTest, PathsAtTheLimitInstallAndPastItAreRefused) {
  // The longest name composed in the folder is "/VarnokFemaleRecords.rec".
  const std::string base = account_.Root().string() + "/";
  const std::size_t longest = std::strlen("/VarnokFemaleRecords.rec");
  const std::string fits = base + std::string(259 - longest - base.size(), 'f');
  const std::string past = fits + "p";
  ASSERT_EQ((fits + "/VarnokFemaleRecords.rec").size(), 259u);

  EXPECT_EQ(Install(past), InstallResult::kRefused);
  EXPECT_FALSE(fs::exists(past));
  EXPECT_EQ(StoredAppPath(), std::nullopt);

  told_.clear();
  EXPECT_EQ(Install(fits), InstallResult::kComplete);
  EXPECT_EQ(StoredAppPath(), fits);
}

TEST_F(InstallTest, LinkPathPastTheLimitIsRefusedBeforeAnythingIsCopied) {
  const std::string data = (account_.Root() / std::string(230, 'd')).string();
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  const std::string folder = (account_.Root() / "Girvane").string();
  EXPECT_EQ(Install(folder), InstallResult::kRefused);
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_NE(
      told_[0].second.find("/applications/Desktop Varnok/Girvane.desktop"),
      std::string::npos);
  EXPECT_FALSE(fs::exists(folder));
}

// Fails the calls an installation makes for one target name: a write after
// the first chunk, or the rename that would put the file in place.
class FailingFiles : public platform::FileSystem {
 public:
  FailingFiles(std::string name, bool failRename)
      : name_("." + std::move(name) + "."), failRename_(failRename) {}

  int MakeTemp(char* pattern) override {
    const int fd = FileSystem::MakeTemp(pattern);
    if (fd >= 0 && std::string_view(pattern).find(name_) != std::string::npos) {
      targets_[fd] = 0;
    }
    return fd;
  }
  ssize_t PWrite(int fd, const void* buffer, std::size_t count,
                 off_t offset) override {
    if (!failRename_ && targets_.contains(fd) && targets_[fd]++ > 0) {
      errno = ENOSPC;
      return -1;
    }
    return FileSystem::PWrite(fd, buffer, count, offset);
  }
  int Rename(const char* from, const char* to) override {
    if (failRename_ &&
        std::string_view(from).find(name_) != std::string::npos) {
      errno = EACCES;
      return -1;
    }
    return FileSystem::Rename(from, to);
  }
  int Close(int fd) override {
    targets_.erase(fd);
    return FileSystem::Close(fd);
  }

 private:
  std::string name_;
  bool failRename_;
  std::map<int, int> targets_;
};

TEST_F(InstallTest, CopyFailingHalfWayKeepsTheOldFileAndGoesOn) {
  const std::string folder = account_.DefaultFolder().string();
  ASSERT_EQ(Install(folder), InstallResult::kComplete);
  const auto old = ReadWholeFile(folder + "/DesktopVarnok");
  // Several chunks, so that the failure comes after a part was written.
  WriteSources(300 * 1024);
  told_.clear();
  {
    FailingFiles files("DesktopVarnok", /*failRename=*/false);
    ScopedFiles scoped(&files);
    EXPECT_EQ(Install(folder), InstallResult::kFinishedWithErrors);
  }
  EXPECT_EQ(ReadWholeFile(folder + "/DesktopVarnok"), old);
  EXPECT_EQ(LeftoverTemporaries(folder), std::vector<std::string>{});
  EXPECT_EQ(ReadWholeFile(folder + "/UnInstallGirvane"),
            ReadWholeFile(source_ / "UnInstallGirvane"));
  ASSERT_EQ(told_.size(), 2u);
  EXPECT_EQ(told_[0].second, "Could not copy file \"DesktopVarnok\"");
  EXPECT_NE(told_[1].second.find("No space left on device"), std::string::npos);
}

TEST_F(InstallTest, LinkThatCannotBePutInPlaceIsListedAndLeavesNoTrace) {
  const std::string folder = account_.DefaultFolder().string();
  {
    FailingFiles files("Girvane Help.desktop", /*failRename=*/true);
    ScopedFiles scoped(&files);
    EXPECT_EQ(Install(folder), InstallResult::kFinishedWithErrors);
  }
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].first, Severity::kStop);
  EXPECT_NE(
      told_[0].second.find(
          "Could not create the link \"" +
          (account_.MenuFolder() / "Girvane Help.desktop").string() + "\""),
      std::string::npos);
  EXPECT_NE(told_[0].second.find("Permission denied"), std::string::npos);
  EXPECT_FALSE(fs::exists(account_.MenuFolder() / "Girvane Help.desktop"));
  EXPECT_EQ(LeftoverTemporaries(account_.MenuFolder()),
            std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(account_.MenuFolder() / "UnInstall Girvane.desktop"));
  EXPECT_EQ(StoredAppPath(), folder);
}

TEST_F(InstallTest, StoreThatCannotBeWrittenIsListed) {
  // A file where the store's folder belongs.
  fs::create_directories(account_.Home() / ".config");
  WriteWholeFile(account_.Home() / ".config/Girvane", "not a folder");
  EXPECT_EQ(Install(account_.DefaultFolder().string()),
            InstallResult::kFinishedWithErrors);
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_NE(told_[0].second.find("Could not record the installation folder"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(account_.Desktop() / "DesktopVarnok.desktop"));
}

// Every name directly in `folder`, sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ReinstallTest : public InstallTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(Install(first_), InstallResult::kComplete);
    WriteWholeFile(first_ + "/VuduzivAdirOrozadu.vid", std::string(359, 'm'));
    WriteWholeFile(first_ + "/VarnokFemaleRecords.rec", std::string(718, 'f'));
    // A save that was cut short: its journal goes with its file.
    WriteWholeFile(first_ + "/.VarnokFemaleRecords.rec.journal", "journal");
    WriteWholeFile(first_ + "/notes.txt", "mine");
    fs::create_directory(second_);
    told_.clear();
  }

  const std::string first_ = account_.DefaultFolder().string();
  const std::string second_ = (account_.Root() / "second").string();
};

TEST_F(ReinstallTest, SavedCalculationsMoveAndTheOldProgramsGo) {
  EXPECT_EQ(Install(second_), InstallResult::kComplete);

  ExpectInstalledIn(second_);
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].second, kSucceeded);
  EXPECT_EQ(ReadWholeFile(second_ + "/VuduzivAdirOrozadu.vid"),
            std::string(359, 'm'));
  EXPECT_EQ(ReadWholeFile(second_ + "/VarnokFemaleRecords.rec"),
            std::string(718, 'f'));
  EXPECT_EQ(ReadWholeFile(second_ + "/.VarnokFemaleRecords.rec.journal"),
            "journal");
  // The user's own file stays, and the folder with it.
  EXPECT_EQ(Names(first_), std::vector<std::string>{"notes.txt"});
}

TEST_F(ReinstallTest, SavedCalculationsNeverReplaceFilesInTheNewFolder) {
  WriteWholeFile(second_ + "/VuduzivAdirOrozadu.vid", std::string(359, 'n'));
  // An empty one is what a calculator that looked there made: replaced.
  WriteWholeFile(second_ + "/VarnokFemaleRecords.rec", "");

  EXPECT_EQ(Install(second_), InstallResult::kFinishedWithErrors);

  EXPECT_EQ(ReadWholeFile(first_ + "/VuduzivAdirOrozadu.vid"),
            std::string(359, 'm'));
  EXPECT_EQ(ReadWholeFile(second_ + "/VuduzivAdirOrozadu.vid"),
            std::string(359, 'n'));
  EXPECT_EQ(ReadWholeFile(second_ + "/VarnokFemaleRecords.rec"),
            std::string(718, 'f'));
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].first, Severity::kStop);
  EXPECT_NE(told_[0].second.find("Your saved calculations stay in \"" + first_ +
                                 "/VuduzivAdirOrozadu.vid\""),
            std::string::npos)
      << told_[0].second;
  EXPECT_EQ(Names(first_),
            (std::vector<std::string>{"VuduzivAdirOrozadu.vid", "notes.txt"}));
  EXPECT_EQ(StoredAppPath(), second_);
}

TEST_F(ReinstallTest, AnOldFolderWithoutManifestKeepsItsProgramsAndSaysSo) {
  // As the installer before the manifest left it.
  fs::remove(first_ + "/Girvane.manifest");

  EXPECT_EQ(Install(second_), InstallResult::kComplete);

  EXPECT_EQ(ReadWholeFile(second_ + "/VuduzivAdirOrozadu.vid"),
            std::string(359, 'm'));
  EXPECT_TRUE(fs::exists(first_ + "/DesktopVarnok"));
  EXPECT_FALSE(fs::exists(first_ + "/VarnokFemaleRecords.rec"));
  ASSERT_EQ(told_.size(), 2u);
  EXPECT_EQ(told_[0].first, Severity::kInformation);
  EXPECT_NE(told_[0].second.find("earlier installation in \"" + first_ +
                                 "\" were left there"),
            std::string::npos)
      << told_[0].second;
  EXPECT_EQ(told_[1].second, kSucceeded);
}

TEST_F(ReinstallTest, NothingMovesWhenTheNewFolderCannotBeRecorded) {
  {
    FailingFiles files("HKEY_CURRENT_USER.reg", /*failRename=*/true);
    ScopedFiles scoped(&files);
    EXPECT_EQ(Install(second_), InstallResult::kFinishedWithErrors);
  }
  // The calculator still looks in the first folder, and finds them there.
  EXPECT_EQ(StoredAppPath(), first_);
  EXPECT_EQ(ReadWholeFile(first_ + "/VuduzivAdirOrozadu.vid"),
            std::string(359, 'm'));
  EXPECT_TRUE(fs::exists(first_ + "/DesktopVarnok"));
  EXPECT_FALSE(fs::exists(second_ + "/VuduzivAdirOrozadu.vid"));
}

TEST_F(InstallTest, SavedCalculationsOfNoRecordedInstallationMoveToo) {
  // Where the calculator keeps them when no installation is recorded.
  const fs::path data = account_.DefaultFolder();
  fs::create_directories(data);
  WriteWholeFile(data / "VuduzivAdirOrozadu.vid", std::string(359, 'm'));
  const std::string folder = (account_.Root() / "mine").string();

  EXPECT_EQ(Install(folder), InstallResult::kComplete);

  EXPECT_EQ(ReadWholeFile(folder + "/VuduzivAdirOrozadu.vid"),
            std::string(359, 'm'));
  EXPECT_FALSE(fs::exists(data / "VuduzivAdirOrozadu.vid"));
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].second, kSucceeded);
}

// Kills its own process after the first chunk of the copy of DesktopVarnok
// is written, as a user ending the installer half-way does.
class KillingCopy : public platform::FileSystem {
 public:
  int MakeTemp(char* pattern) override {
    const int fd = FileSystem::MakeTemp(pattern);
    if (std::string_view(pattern).find(".DesktopVarnok.") !=
        std::string_view::npos) {
      target_ = fd;
    }
    return fd;
  }
  ssize_t PWrite(int fd, const void* buffer, std::size_t count,
                 off_t offset) override {
    const ssize_t written = FileSystem::PWrite(fd, buffer, count, offset);
    if (fd == target_) raise(SIGKILL);
    return written;
  }

 private:
  int target_ = -1;
};

TEST_F(InstallTest, TemporariesOfAKilledInstallationAreSwept) {
  const std::string folder = account_.DefaultFolder().string();
  WriteSources(300 * 1024);
  const Ending ending = RunInChild([&] {
    KillingCopy killing;
    ScopedFiles scoped(&killing);
    Install(folder);
    return 0;
  });
  ASSERT_TRUE(ending.killed);
  ASSERT_EQ(LeftoverTemporaries(folder).size(), 1u);
  // One a killed link write would leave, and a file of the user's that only
  // looks like one.
  fs::create_directories(account_.Desktop());
  WriteWholeFile(account_.Desktop() / ".Girvane.desktop.Ab12Cd", "half");
  WriteWholeFile(folder + "/.DesktopVarnok.mine", "mine");

  EXPECT_EQ(Install(folder), InstallResult::kComplete);

  ExpectInstalledIn(folder);
  EXPECT_EQ(LeftoverTemporaries(account_.Desktop()),
            std::vector<std::string>{});
  EXPECT_EQ(ReadWholeFile(folder + "/.DesktopVarnok.mine"), "mine");
}

TEST_F(InstallTest, AnotherInstallationRunningIsWaitedForNotMixedWith) {
  InstallationLock held;
  std::string error;
  ASSERT_TRUE(held.Take(&error)) << error;
  const std::string folder = account_.DefaultFolder().string();

  EXPECT_EQ(Install(folder), InstallResult::kRefused);

  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].first, Severity::kStop);
  EXPECT_EQ(told_[0].second,
            "Another installation or uninstallation of Desktop Girvane is "
            "running. Try again when it has finished.");
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(fs::exists(account_.Desktop()));
  EXPECT_EQ(StoredAppPath(), std::nullopt);
}

// Tries to take the installation lock at every file put in place, as a
// second installer starting then would.
class LockProbe : public platform::FileSystem {
 public:
  int Rename(const char* from, const char* to) override {
    InstallationLock second;
    std::string error;
    (second.Take(&error) ? taken_ : refused_).push_back(to);
    return FileSystem::Rename(from, to);
  }
  std::vector<std::string> taken_;
  std::vector<std::string> refused_;
};

TEST_F(InstallTest, TheLockIsHeldFromTheFirstCopyToTheSettings) {
  LockProbe probe;
  {
    ScopedFiles scoped(&probe);
    ASSERT_EQ(Install(account_.DefaultFolder().string()),
              InstallResult::kComplete);
  }
  EXPECT_EQ(probe.taken_, std::vector<std::string>{});
  const auto put = [&](const fs::path& path) {
    return std::count(probe.refused_.begin(), probe.refused_.end(),
                      path.string());
  };
  EXPECT_EQ(put(account_.DefaultFolder() / "Girvane.manifest"), 1);
  EXPECT_EQ(put(account_.DefaultFolder() / "DesktopVarnok"), 1);
  EXPECT_EQ(put(account_.MenuFolder() / "UnInstall Girvane.desktop"), 1);
  EXPECT_GT(put(platform::HivePath()), 0);
}

}  // namespace
}  // namespace varnok::testing
