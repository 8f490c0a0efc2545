// The uninstallation after an installation on a fresh account: what goes and
// what stays, the messages, the key, and the names it never touches.
#include "uninstaller/uninstall.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "platform/files.h"
#include "platform/registry.h"
#include "settings/installation.h"
#include "settings/preferences.h"
#include "tests/installer/install_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_files.h"

namespace varnok::testing {
namespace {

namespace fs = std::filesystem;
using uninstaller::Severity;

struct Told {
  Severity severity;
  std::string caption;
  std::string text;
};

class UninstallTest : public InstallTest {
 protected:
  void SetUp() override {
    folder_ = account_.DefaultFolder().string();
    ASSERT_EQ(Install(folder_), installer::InstallResult::kComplete);
  }

  int Uninstall(bool answer = true) {
    asked_ = 0;
    return uninstaller::UninstallerMain({
        .confirm =
            [this, answer] {
              ++asked_;
              return answer;
            },
        .tell =
            [this](Severity severity, const std::string& caption,
                   const std::string& text) {
              uninstallTold_.push_back({severity, caption, text});
            },
    });
  }

  // Every file and link below the account, as relative paths.
  std::vector<std::string> Everything() const {
    std::vector<std::string> paths;
    for (const auto& entry :
         fs::recursive_directory_iterator(account_.Home())) {
      paths.push_back(fs::relative(entry.path(), account_.Home()).string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  std::string folder_;
  int asked_ = 0;
  std::vector<Told> uninstallTold_;
};

TEST_F(UninstallTest, RemovesFilesLinksRecordsAndKeyButNotTheUsersFiles) {
  WriteWholeFile(folder_ + "/VuduzivAdirOrozadu.vid", std::string(359, 'm'));
  WriteWholeFile(folder_ + "/VarnokFemaleRecords.rec", std::string(359, 'f'));
  WriteWholeFile(folder_ + "/notes.txt", "mine");
  WriteWholeFile(folder_ + "/DesktopVarnok.old", "mine too");
  WriteWholeFile(account_.MenuFolder() / "My Link.desktop", "mine");
  // What killed writes leave: a copy, a save's journal, a link.
  WriteWholeFile(folder_ + "/.DesktopVarnok.k1LLed", std::string(1000, 'x'));
  WriteWholeFile(folder_ + "/.VarnokFemaleRecords.rec.journal", "journal");
  WriteWholeFile(account_.Desktop() / ".Girvane.desktop.Ab12Cd", "half");
  ASSERT_EQ(WriteStandardPreference(333), 1);

  EXPECT_EQ(Uninstall(), 0);

  EXPECT_EQ(asked_, 1);
  ASSERT_EQ(uninstallTold_.size(), 1u);
  EXPECT_EQ(uninstallTold_[0].severity, Severity::kInformation);
  EXPECT_EQ(uninstallTold_[0].caption, "Desktop Girvane");
  EXPECT_EQ(uninstallTold_[0].text,
            "Desktop Girvane  UnInstalled Successfully");
  const std::vector<std::string> left = {
      ".config",
      ".config/Girvane",
      ".local",
      ".local/share",
      ".local/share/DesktopGirvane",
      ".local/share/DesktopGirvane/DesktopVarnok.old",
      ".local/share/DesktopGirvane/notes.txt",
      ".local/share/applications",
      ".local/share/applications/Desktop Varnok",
      ".local/share/applications/Desktop Varnok/My Link.desktop",
      "Desktop",
  };
  EXPECT_EQ(Everything(), left);
  EXPECT_FALSE(platform::RegKeyExists(kProgramKey));
  // A calculator installed again starts from the default preferences.
  ASSERT_EQ(Install(folder_), installer::InstallResult::kComplete);
  EXPECT_EQ(ReadStandardPreference(), 222);
}

TEST_F(UninstallTest, EmptyMenuFolderGoesToo) {
  EXPECT_EQ(Uninstall(), 0);
  EXPECT_FALSE(fs::exists(account_.MenuFolder()));
  EXPECT_TRUE(fs::exists(account_.DataHome() / "applications"));
}

TEST_F(UninstallTest, SecondRunFindsNothing) {
  ASSERT_EQ(Uninstall(), 0);
  uninstallTold_.clear();
  EXPECT_EQ(Uninstall(), 1);
  ASSERT_EQ(uninstallTold_.size(), 1u);
  EXPECT_EQ(uninstallTold_[0].severity, Severity::kStop);
  EXPECT_EQ(uninstallTold_[0].caption, "Desktop Girvane UnInstaller");
  EXPECT_EQ(uninstallTold_[0].text,
            "Could not found Desktop Girvane on your machine!");
}

TEST_F(UninstallTest, LinksDeletedByHandStillMeanSuccess) {
  fs::remove(account_.Desktop() / "DesktopVarnok.desktop");
  fs::remove(account_.Desktop() / "Girvane.desktop");
  EXPECT_EQ(Uninstall(), 0);
  ASSERT_EQ(uninstallTold_.size(), 1u);
  EXPECT_EQ(uninstallTold_[0].text,
            "Desktop Girvane  UnInstalled Successfully");
}

TEST_F(UninstallTest, NoLeavesEverythingAsItWas) {
  const std::vector<std::string> before = Everything();
  EXPECT_EQ(Uninstall(/*answer=*/false), 0);
  EXPECT_EQ(asked_, 1);
  EXPECT_TRUE(uninstallTold_.empty());
  EXPECT_EQ(Everything(), before);
  EXPECT_EQ(StoredAppPath(), folder_);
}

TEST_F(UninstallTest, RelativeOrEmptyFolderIsNotAnInstallation) {
  for (const char* stored : {"", "relative", "DesktopGirvane/.."}) {
    SCOPED_TRACE(stored);
    ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath", stored),
              platform::RegStatus::kOk);
    // Files of those names where a relative path would lead.
    ScopedCurrentDir inData(account_.DataHome());
    const std::vector<std::string> before = Everything();
    uninstallTold_.clear();
    EXPECT_EQ(Uninstall(), 1);
    ASSERT_EQ(uninstallTold_.size(), 1u);
    EXPECT_EQ(uninstallTold_[0].text,
              "Could not found Desktop Girvane on your machine!");
    EXPECT_EQ(Everything(), before);
  }
}

TEST_F(UninstallTest, AFolderWithoutManifestIsLeftAlone) {
  // Settings edited by hand to name a folder of the user's, and the
  // installation as the installer before the manifest left it.
  const fs::path other = account_.Root() / "other";
  fs::create_directory(other);
  for (const char* name : {"DesktopVarnok", "Girvane.chm", "UnInstallGirvane",
                           "VuduzivAdirOrozadu.vid"}) {
    WriteWholeFile(other / name, "mine");
  }
  fs::remove(folder_ + "/Girvane.manifest");
  for (const std::string& folder : {other.string(), folder_}) {
    SCOPED_TRACE(folder);
    ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath", folder),
              platform::RegStatus::kOk);
    const std::vector<std::string> before = Everything();
    uninstallTold_.clear();

    EXPECT_EQ(Uninstall(), 1);

    EXPECT_EQ(Everything(), before);
    ASSERT_EQ(uninstallTold_.size(), 1u);
    EXPECT_EQ(uninstallTold_[0].severity, Severity::kStop);
    EXPECT_EQ(uninstallTold_[0].caption, "Desktop Girvane UnInstaller");
    EXPECT_EQ(uninstallTold_[0].text,
              "Nothing was uninstalled: the folder \"" + folder +
                  "\" that the settings name holds no Girvane.manifest "
                  "listing what Desktop Girvane installed there, so its "
                  "files cannot be told from files of yours. Install Desktop "
                  "Girvane again into the folder it is installed in, then "
                  "uninstall it.");
    EXPECT_EQ(StoredAppPath(), folder);
  }
}

TEST_F(UninstallTest, OnlyWhatTheManifestListsGoesWhateverTheFolder) {
  // A folder holding other things, some linked: links go, not their targets.
  const fs::path other = account_.Root() / "other";
  fs::create_directory(other);
  WriteWholeFile(other / "precious", "keep");
  fs::create_symlink(other / "precious", other / "DesktopVarnok");
  fs::create_directory(other / "Girvane.chm");
  WriteWholeFile(other / "Girvane.chm/inside", "keep");
  WriteWholeFile(other / "notes.txt", "keep");
  WriteWholeFile(account_.Root() / "notes.desktop", "keep");
  // Lines a hand edit added, each naming something no installation makes.
  WriteWholeFile(other / "Girvane.manifest",
                 *ReadWholeFile(folder_ + "/Girvane.manifest") +
                     "file notes.txt\n"
                     "file ../precious\n"
                     "desktop-link " +
                     (account_.Root() / "notes.desktop").string() +
                     "\n"
                     "menu-link " +
                     (account_.Root() / "Girvane.desktop").string() +
                     "\n"
                     "rm -rf /\n");
  ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath", other.string()),
            platform::RegStatus::kOk);

  EXPECT_EQ(Uninstall(), 1);

  EXPECT_FALSE(fs::is_symlink(other / "DesktopVarnok"));
  EXPECT_EQ(ReadWholeFile(other / "precious"), "keep");
  EXPECT_EQ(ReadWholeFile(other / "Girvane.chm/inside"), "keep");
  EXPECT_EQ(ReadWholeFile(other / "notes.txt"), "keep");
  EXPECT_EQ(ReadWholeFile(account_.Root() / "notes.desktop"), "keep");
  ASSERT_EQ(uninstallTold_.size(), 1u);
  const std::string& text = uninstallTold_[0].text;
  EXPECT_EQ(uninstallTold_[0].severity, Severity::kStop);
  // The folder in the way is reported, never emptied.
  EXPECT_NE(text.find("Cannot delete " + (other / "Girvane.chm").string()),
            std::string::npos);
  for (const char* line :
       {"\"file notes.txt\"", "\"file ../precious\"", "\"rm -rf /\""}) {
    EXPECT_NE(text.find("Not removed, as no installation makes it: " +
                        std::string(line)),
              std::string::npos)
        << line << " in " << text;
  }
  // The installation it no longer names is left alone.
  EXPECT_TRUE(fs::exists(folder_ + "/DesktopVarnok"));
}

TEST_F(UninstallTest, AManifestThatCannotBeReadTouchesNothing) {
  const std::string manifest = folder_ + "/Girvane.manifest";
  const struct {
    const char* what;
    std::function<void()> make;
    const char* says;
  } kCases[] = {
      {"a huge file", [&] { fs::resize_file(manifest, 10 * 1024 * 1024); },
       "it is too large to be a manifest"},
      {"a pipe",
       [&] {
         fs::remove(manifest);
         ASSERT_EQ(mkfifo(manifest.c_str(), 0600), 0);
       },
       "it is not a regular file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    c.make();
    const std::vector<std::string> before = Everything();
    uninstallTold_.clear();
    EXPECT_EQ(Uninstall(), 1);
    EXPECT_EQ(Everything(), before);
    ASSERT_EQ(uninstallTold_.size(), 1u);
    EXPECT_EQ(uninstallTold_[0].text, "Nothing was uninstalled. Cannot read " +
                                          manifest + ": " + c.says + ".");
  }
}

TEST_F(UninstallTest, AnUnreadableSettingsFileIsNamedOnASecondLine) {
  WriteWholeFile(platform::HivePath(), "REGEDIT4\n\nthis line is not a key\n");
  EXPECT_EQ(Uninstall(), 1);
  ASSERT_EQ(uninstallTold_.size(), 1u);
  EXPECT_EQ(uninstallTold_[0].caption, "Desktop Girvane UnInstaller");
  EXPECT_EQ(uninstallTold_[0].text,
            "Could not found Desktop Girvane on your machine!\nThe settings "
            "file " +
                platform::HivePath().string() +
                " cannot be read: line 3 is not a key, a value or a "
                "comment.");
  EXPECT_TRUE(fs::exists(folder_ + "/DesktopVarnok"));
}

TEST_F(UninstallTest, ARunningInstallationIsNotMixedWith) {
  InstallationLock held;
  std::string error;
  ASSERT_TRUE(held.Take(&error)) << error;
  const std::vector<std::string> before = Everything();
  EXPECT_EQ(Uninstall(), 1);
  EXPECT_EQ(Everything(), before);
  ASSERT_EQ(uninstallTold_.size(), 1u);
  EXPECT_EQ(uninstallTold_[0].text,
            "Another installation or uninstallation of Desktop Girvane is "
            "running. Try again when it has finished.");
}

TEST_F(UninstallTest, PathsPastTheLimitAreReportedNotCut) {
  // A hand-edited store: the folder fits, its longest file name does not.
  const std::string base = account_.Root().string() + "/";
  const std::string folder = base + std::string(240 - base.size(), 'x');
  fs::create_directory(folder);
  fs::copy_file(folder_ + "/Girvane.manifest", folder + "/Girvane.manifest");
  WriteWholeFile(folder + "/Girvane.chm", "help");
  WriteWholeFile(folder + "/VarnokFemaleRecords.rec", "records");
  ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath", folder),
            platform::RegStatus::kOk);

  EXPECT_EQ(Uninstall(), 1);

  EXPECT_FALSE(fs::exists(folder + "/Girvane.chm"));
  EXPECT_EQ(ReadWholeFile(folder + "/VarnokFemaleRecords.rec"), "records");
  ASSERT_EQ(uninstallTold_.size(), 1u);
  EXPECT_NE(uninstallTold_[0].text.find(
                "Not removed, its path is longer than 259 bytes: " + folder +
                "/VarnokFemaleRecords.rec"),
            std::string::npos);
}

// Refuses to delete one name, as a file system that is read-only there does.
class RefusingUnlink : public platform::FileSystem {
 public:
  explicit RefusingUnlink(std::string name) : name_("/" + std::move(name)) {}
  int Unlink(const char* path) override {
    if (std::string_view(path).ends_with(name_)) {
      errno = EROFS;
      return -1;
    }
    return FileSystem::Unlink(path);
  }

 private:
  std::string name_;
};

TEST_F(UninstallTest, WhatCannotBeRemovedIsListedAndTheRestGoes) {
  RefusingUnlink refusing("Girvane Help.desktop");
  {
    ScopedFiles scoped(&refusing);
    EXPECT_EQ(Uninstall(), 1);
  }
  ASSERT_EQ(uninstallTold_.size(), 1u);
  EXPECT_EQ(uninstallTold_[0].severity, Severity::kStop);
  EXPECT_EQ(uninstallTold_[0].caption, "Desktop Girvane");
  EXPECT_NE(uninstallTold_[0].text.find(
                "Cannot delete " +
                (account_.MenuFolder() / "Girvane Help.desktop").string() +
                ": Read-only file system"),
            std::string::npos);
  EXPECT_EQ(uninstallTold_[0].text.find("Successfully"), std::string::npos);
  EXPECT_TRUE(fs::exists(account_.MenuFolder() / "Girvane Help.desktop"));
  EXPECT_FALSE(fs::exists(folder_ + "/DesktopVarnok"));
  EXPECT_FALSE(platform::RegKeyExists(kProgramKey));
}

TEST_F(UninstallTest, TheProgramWithYesNeedsNoWindows) {
  unsetenv("DISPLAY");
  const fs::path output = account_.Root() / "output";
  EXPECT_EQ(RunProgram({VARNOK_UNINSTALLER_PATH, "--yes"}, output), 0);
  EXPECT_EQ(ReadWholeFile(output),
            "UnInstallGirvane: Desktop Girvane  UnInstalled Successfully\n");
  EXPECT_FALSE(fs::exists(folder_ + "/DesktopVarnok"));
  EXPECT_EQ(RunProgram({VARNOK_UNINSTALLER_PATH, "--yes"}, output), 1);
  EXPECT_EQ(ReadWholeFile(output),
            "UnInstallGirvane: Could not found Desktop Girvane on your "
            "machine!\n");
  // No window system at all: the options are read before one is asked for.
  unsetenv("QT_QPA_PLATFORM");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_EQ(RunProgram({VARNOK_UNINSTALLER_PATH, "--bogus"}, output), 2);
  EXPECT_EQ(ReadWholeFile(output)->find(
                "UnInstallGirvane: unknown argument \"--bogus\"\nUsage: "),
            0u);
  EXPECT_EQ(RunProgram({VARNOK_UNINSTALLER_PATH, "--help"}, output), 0);
  EXPECT_NE(ReadWholeFile(output)->find("Usage: UnInstallGirvane"),
            std::string::npos);
}

}  // namespace
}  // namespace varnok::testing
