// Whether a program file lies in an installed tree: in its program folders,
// with the data folder there, and nowhere else.
#include "platform/package_layout.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/config_home.h"

namespace varnok::platform {
namespace {

namespace fs = std::filesystem;

TEST(PackageLayoutTest, OnlyTheProgramFoldersOfATreeWithItsDataCount) {
  const fs::path root = testing::MakeTempDir("varnok-package-layout");
  const fs::path data = root / "usr/share/desktop-girvane";
  fs::create_directories(data);
  fs::create_directories(root / "file/share");
  std::ofstream(root / "file/share/desktop-girvane") << "not a folder";
  const struct {
    fs::path program;
    fs::path data;
  } kCases[] = {
      {root / "usr/bin/DesktopVarnok", data},
      {root / "usr/libexec/desktop-girvane/varnok", data},
      {root / "usr/bin/../bin/DesktopVarnok", data},
      {root / "usr/libexec/varnok", {}},
      {root / "usr/share/desktop-girvane/DesktopVarnok", {}},
      {root / "usr/DesktopVarnok", {}},
      {root / "build/bin/DesktopVarnok", {}},
      {root / "file/bin/DesktopVarnok", {}},
      {root / "usr/lib/bin/DesktopVarnok", {}},
      {"/bin/DesktopVarnok", {}},
      {"DesktopVarnok", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(PackageDataFolderOf(c.program), c.data);
  }
  fs::remove_all(root);
}

TEST(PackageLayoutTest, ATestProgramOfTheBuildTreeIsNoPackage) {
  EXPECT_EQ(PackageDataFolder(), fs::path());
}

}  // namespace
}  // namespace varnok::platform
