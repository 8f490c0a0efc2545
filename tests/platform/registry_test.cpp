#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/hive_format.h"
#include "tests/support/config_home.h"

namespace varnok::platform {
namespace {

namespace fs = std::filesystem;

constexpr char kKey[] = "Software\\Vendor\\Program";

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::uint32_t Dword(std::string_view key, std::string_view name) {
  std::uint8_t data[4] = {};
  std::size_t size = 0;
  std::uint32_t type = 0;
  if (RegQueryValue(key, name, data, &size, &type) != RegStatus::kOk) {
    return 0xffffffff;
  }
  return data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24;
}

class RegistryTest : public ::testing::Test {
 protected:
  varnok::testing::ScopedConfigHome home_;
};

TEST_F(RegistryTest, LivesUnderTheConfigFolder) {
  EXPECT_EQ(HivePath(), home_.path() / "Girvane" / "HKEY_CURRENT_USER.reg");
  setenv("XDG_CONFIG_HOME", "relative/path", 1);
  EXPECT_EQ(HivePath(), fs::path(getenv("HOME")) / ".config" / "Girvane" /
                            "HKEY_CURRENT_USER.reg");
}

TEST_F(RegistryTest, WritersNeedAnExistingKey) {
  EXPECT_FALSE(RegKeyExists(kKey));
  EXPECT_EQ(RegSetDword(kKey, "A", 1), RegStatus::kKeyNotFound);
  EXPECT_FALSE(fs::exists(HivePath())) << "a refused write creates nothing";

  ASSERT_EQ(RegCreateKey(kKey), RegStatus::kOk);
  EXPECT_TRUE(RegKeyExists(kKey));
  EXPECT_TRUE(RegKeyExists("software\\VENDOR")) << "parents, any case";
  EXPECT_EQ(RegSetDword(kKey, "A", 222), RegStatus::kOk);
  EXPECT_EQ(RegSetString(kKey, "Path", "/opt/girvane"), RegStatus::kOk);
  EXPECT_EQ(Dword(kKey, "a"), 222u);
  ASSERT_EQ(RegCreateKey(kKey), RegStatus::kOk)
      << "creating again keeps values";
  EXPECT_EQ(Dword(kKey, "A"), 222u);
  EXPECT_NE(Slurp(HivePath()).find("\"Path\"=\"/opt/girvane\""),
            std::string::npos);
  EXPECT_EQ(RegCreateKey("bad\\\\name"), RegStatus::kKeyNotFound);
}

TEST_F(RegistryTest, QueriesReportSizeTypeAndMissingPieces) {
  ASSERT_EQ(RegCreateKey(kKey), RegStatus::kOk);
  ASSERT_EQ(RegSetString(kKey, "S", "abc"), RegStatus::kOk);
  std::uint8_t buffer[8] = {};
  std::size_t size = 0;
  std::uint32_t type = 0;
  ASSERT_EQ(RegQueryValue(kKey, "S", buffer, &size, &type), RegStatus::kOk);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(type, kRegSz);
  EXPECT_STREQ(reinterpret_cast<char*>(buffer), "abc");

  std::uint8_t small[3] = {7, 7, 7};
  EXPECT_EQ(RegQueryValue(kKey, "S", small, &size, &type),
            RegStatus::kMoreData);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(small[0], 7) << "nothing copied when it does not fit";
  EXPECT_EQ(RegQueryValue(kKey, "T", buffer, &size, &type),
            RegStatus::kValueNotFound);
  EXPECT_EQ(RegQueryValue("Software\\Other", "S", buffer, &size, &type),
            RegStatus::kKeyNotFound);
}

TEST_F(RegistryTest, DeletingAKeyPrunesEmptyParentsAndTheFile) {
  ASSERT_EQ(RegCreateKey("Software\\Vendor\\Program\\Sub"), RegStatus::kOk);
  ASSERT_EQ(RegCreateKey("Software\\Other"), RegStatus::kOk);
  ASSERT_EQ(RegSetDword("Software\\Other", "Keep", 1), RegStatus::kOk);

  ASSERT_EQ(RegDeleteKey(kKey), RegStatus::kOk);
  EXPECT_FALSE(RegKeyExists("Software\\Vendor\\Program\\Sub"));
  EXPECT_FALSE(RegKeyExists(kKey));
  EXPECT_FALSE(RegKeyExists("Software\\Vendor")) << "left empty, so removed";
  EXPECT_TRUE(RegKeyExists("Software")) << "still holds Other";
  EXPECT_EQ(RegDeleteKey(kKey), RegStatus::kKeyNotFound);

  ASSERT_EQ(RegDeleteKey("Software\\Other"), RegStatus::kOk);
  EXPECT_FALSE(RegKeyExists("Software"));
  EXPECT_FALSE(fs::exists(HivePath())) << "an empty hive leaves no file";
}

TEST_F(RegistryTest, AnUnreadableHiveReadsEmptyAndIsKeptAside) {
  fs::create_directories(HivePath().parent_path());
  const std::string garbage = "this is not a hive\n";
  std::ofstream(HivePath()) << garbage;
  EXPECT_FALSE(RegKeyExists(kKey));

  ASSERT_EQ(RegCreateKey(kKey), RegStatus::kOk);
  ASSERT_EQ(RegSetDword(kKey, "A", 5), RegStatus::kOk);
  EXPECT_EQ(Dword(kKey, "A"), 5u);
  int backups = 0;
  for (const auto& entry : fs::directory_iterator(HivePath().parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("HKEY_CURRENT_USER.reg.corrupt-")) {
      ++backups;
      EXPECT_EQ(Slurp(entry.path()), garbage);
    } else {
      EXPECT_EQ(name, "HKEY_CURRENT_USER.reg") << "no temporary file left";
    }
  }
  EXPECT_EQ(backups, 1);
}

TEST_F(RegistryTest, AWriteThatCannotBeDoneSaysWhy) {
  // The hive's folder is a plain file, so nothing can be written there.
  std::ofstream(home_.path() / "Girvane") << "in the way";
  std::string error;
  EXPECT_EQ(RegCreateKey(kKey, &error), RegStatus::kIoError);
  EXPECT_NE(error.find((home_.path() / "Girvane").string()), std::string::npos)
      << error;
  EXPECT_FALSE(RegKeyExists(kKey));
}

TEST_F(RegistryTest, ConcurrentWritersLoseNothingAndReadersSeeWholeFiles) {
  ASSERT_EQ(RegCreateKey(kKey), RegStatus::kOk);
  constexpr int kWrites = 60;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      int failures = 0;
      for (int i = 0; i < kWrites; ++i) {
        const std::string name =
            "W" + std::to_string(c) + "_" + std::to_string(i);
        failures += RegSetDword(kKey, name, static_cast<std::uint32_t>(i)) !=
                    RegStatus::kOk;
      }
      _exit(failures == 0 ? 0 : 1);
    }
  }
  // Meanwhile every read of the file is a whole hive.
  int torn = 0;
  for (int i = 0; i < 300; ++i) {
    const std::string text = Slurp(HivePath());
    if (!text.empty() && !ParseHive(text)) ++torn;
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(torn, 0);
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < kWrites; ++i) {
      const std::string name =
          "W" + std::to_string(c) + "_" + std::to_string(i);
      ASSERT_EQ(Dword(kKey, name), static_cast<std::uint32_t>(i)) << name;
    }
  }
}

}  // namespace
}  // namespace varnok::platform
