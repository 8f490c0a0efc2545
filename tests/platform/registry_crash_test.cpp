// The hive under process death: a write killed at any file call leaves the
// old hive or the new one, whole, and the next write tidies up after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/hive_format.h"
#include "platform/registry.h"
#include "tests/support/config_home.h"
#include "tests/support/desktop_home.h"
#include "tests/support/killing_files.h"

namespace varnok::platform {
namespace {

namespace fs = std::filesystem;
using varnok::testing::KillAtEveryFileCall;

constexpr char kKey[] = "Software\\Vendor\\Program";
constexpr char kHeader[] = "REGEDIT4\n\n";
constexpr char kKeys[] =
    "[HKEY_CURRENT_USER\\Software]\n\n"
    "[HKEY_CURRENT_USER\\Software\\Vendor]\n\n"
    "[HKEY_CURRENT_USER\\Software\\Vendor\\Program]\n";

// Entries of `folder` other than the hive, its backups and the link to it.
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != "HKEY_CURRENT_USER.reg" && name != "target.reg" &&
        !name.starts_with("HKEY_CURRENT_USER.reg.corrupt-")) {
      names.push_back(name);
    }
  }
  return names;
}

class RegistryCrashTest : public ::testing::Test {
 protected:
  varnok::testing::ScopedConfigHome home_;
};

TEST_F(RegistryCrashTest, KillAtAnyFileCallLeavesTheOldOrTheNewHive) {
  struct Operation {
    const char* name;
    bool linked;  // the hive is a link to target.reg beside it
    std::optional<std::string> before, after;
    std::function<RegStatus()> run;
  };
  const std::string keys = std::string(kHeader) + kKeys;
  const std::string program = keys + "\"AppPath\"=\"/opt/p\"\n";
  const Operation operations[] = {
      {"set a value", false, program, program + "\"A\"=dword:00000002\n",
       [] { return RegSetDword(kKey, "A", 2); }},
      {"set a value through a link", true, program,
       program + "\"A\"=dword:00000002\n",
       [] { return RegSetDword(kKey, "A", 2); }},
      {"create the first key", false, std::nullopt, keys,
       [] { return RegCreateKey(kKey); }},
      {"delete the last key", false, program, std::nullopt,
       [] { return RegDeleteKey("Software"); }},
      {"replace an unreadable hive", false, "not a hive", keys,
       [] { return RegCreateKey(kKey); }},
  };
  const fs::path folder = HivePath().parent_path();
  for (const Operation& op : operations) {
    const fs::path file = op.linked ? folder / "target.reg" : HivePath();
    ASSERT_NO_FATAL_FAILURE(KillAtEveryFileCall({
        .name = op.name,
        .prepare =
            [&] {
              fs::remove_all(folder);
              // Without a hive there is no folder either.
              if (op.before || op.linked) fs::create_directories(folder);
              if (op.linked) fs::create_symlink("target.reg", HivePath());
              if (op.before) varnok::testing::WriteWholeFile(file, *op.before);
            },
        .run = [&] { return op.run() == RegStatus::kOk; },
        .read = [&] { return varnok::testing::ReadWholeFile(file); },
        .before = op.before,
        .after = op.after,
        .check =
            [&] {
              if (op.linked) {
                ASSERT_TRUE(fs::is_symlink(HivePath()));
              }
            },
        .recover =
            [&] {
              // Whatever was left behind, the next write works and tidies up.
              std::string error;
              ASSERT_EQ(RegCreateKey("Software\\Tidy", &error), RegStatus::kOk)
                  << error;
              ASSERT_TRUE(RegKeyExists("Software\\Tidy"));
              EXPECT_EQ(Leftovers(folder), std::vector<std::string>{});
            },
    }));
  }
}

}  // namespace
}  // namespace varnok::platform
