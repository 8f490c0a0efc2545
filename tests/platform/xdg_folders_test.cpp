// The per-user folders: the environment's absolute values, the defaults
// under HOME, and the desktop folder as xdg-user-dir finds it.
#include "platform/xdg_folders.h"

#include <gtest/gtest.h>

#include "tests/support/desktop_home.h"

namespace varnok::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScopedDesktopHome;
using testing::WriteWholeFile;

TEST(XdgFoldersTest, DefaultsLieUnderHomeAndRelativeValuesAreIgnored) {
  ScopedDesktopHome account;
  const fs::path home = account.Home();
  EXPECT_EQ(ConfigHome(), home / ".config");
  EXPECT_EQ(DataHome(), home / ".local/share");
  EXPECT_EQ(ApplicationsFolder(), home / ".local/share/applications");
  EXPECT_EQ(DesktopFolder(), home / "Desktop");

  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  setenv("XDG_DATA_HOME", "relative/data", 1);
  setenv("XDG_DESKTOP_DIR", "relative/desk", 1);
  EXPECT_EQ(ConfigHome(), home / ".config");
  EXPECT_EQ(DataHome(), home / ".local/share");
  EXPECT_EQ(DesktopFolder(), home / "Desktop");

  setenv("XDG_CONFIG_HOME", "/c", 1);
  setenv("XDG_DATA_HOME", "/d", 1);
  setenv("XDG_DESKTOP_DIR", "/e", 1);
  EXPECT_EQ(ConfigHome(), "/c");
  EXPECT_EQ(DataHome(), "/d");
  EXPECT_EQ(ApplicationsFolder(), "/d/applications");
  // Without a user-dirs.dirs the variable decides.
  EXPECT_EQ(DesktopFolder(), "/e");
}

TEST(XdgFoldersTest, DesktopFolderIsTheLastValidAssignmentOfUserDirs) {
  const struct {
    const char* file;
    const char* desktop;  // relative to HOME unless absolute
  } kCases[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "Schreibtisch"},
      {"XDG_DESKTOP_DIR=\"/srv/desk top\"\n", "/srv/desk top"},
      {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/dl\"\n", "Desktop"},
      {"XDG_DESKTOP_DIR=\"$HOME/a\"\nXDG_DESKTOP_DIR=\"$HOME/b\"\n", "b"},
      {"XDG_DESKTOP_DIR=\"$HOME/with \\\"quote\\\" and \\$x\"\n",
       "with \"quote\" and $x"},
      {"XDG_DESKTOP_DIR=\"relative\"\n", "Desktop"},
      {"XDG_DESKTOP_DIR=\"$HOMEWORK\"\n", "Desktop"},
      {"XDG_DESKTOP_DIR=\"$HOME\"\n", ""},
      {"XDG_DESKTOP_DIR=\"$HOME/unclosed\n", "Desktop"},
      {"  XDG_DESKTOP_DIR=\"$HOME/indented\"\n", "indented"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    ScopedDesktopHome account;
    fs::create_directories(account.Home() / ".config");
    WriteWholeFile(account.Home() / ".config/user-dirs.dirs", c.file);
    const fs::path expected = c.desktop[0] == '/' ? fs::path(c.desktop)
                              : c.desktop[0] == '\0'
                                  ? account.Home()
                                  : account.Home() / c.desktop;
    EXPECT_EQ(DesktopFolder(), expected);
  }
}

TEST(XdgFoldersTest, UserDirsAreReadFromTheConfigFolder) {
  ScopedDesktopHome account;
  const fs::path config = account.Root() / "config";
  fs::create_directories(config);
  WriteWholeFile(config / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/D\"\n");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  EXPECT_EQ(DesktopFolder(), account.Home() / "D");
}

}  // namespace
}  // namespace varnok::platform
