#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/hive_format.h"
#include "tests/support/config_home.h"
#include "tests/support/desktop_home.h"
#include "tests/support/killing_files.h"
#include "tests/support/scoped_files.h"

namespace varnok::platform {
namespace {

namespace fs = std::filesystem;

constexpr char kKey[] = "Software\\Vendor\\Program";

std::string Slurp(const fs::path& path) {
  return testing::ReadWholeFile(path).value_or("");
}

std::uint32_t Dword(std::string_view key, std::string_view name) {
  std::uint8_t data[4] = {};
  std::size_t size = 0;
  std::uint32_t type = 0;
  if (RegQueryValue(key, name, data, &size, &type) != RegStatus::kOk) {
    return 0xffffffff;
  }
  return static_cast<std::uint32_t>(data[0]) |
         static_cast<std::uint32_t>(data[1]) << 8 |
         static_cast<std::uint32_t>(data[2]) << 16 |
         static_cast<std::uint32_t>(data[3]) << 24;
}

std::string AppPath() {
  std::uint8_t data[260] = {};
  std::size_t size = 0;
  std::uint32_t type = 0;
  if (RegQueryValue(kKey, "AppPath", data, &size, &type) != RegStatus::kOk) {
    return "(none)";
  }
  return std::string(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

mode_t Mode(const fs::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

class RegistryTest : public ::testing::Test {
 protected:
  void WriteHive(const std::string& text) {
    fs::create_directories(HivePath().parent_path());
    std::ofstream(HivePath(), std::ios::binary) << text;
  }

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

TEST_F(RegistryTest, HandWrittenAndExportedHivesReadAndSurviveAWrite) {
  std::string utf16 = "\xFF\xFE";
  for (const char c :
       std::string_view("Windows Registry Editor Version 5.00\r\n\r\n"
                        "[HKEY_CURRENT_USER\\Software\\Vendor\\Program]\r\n"
                        "\"AppPath\"=\"/opt/p\"\r\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  const std::pair<const char*, std::string> hives[] = {
      {"a comment ending in a backslash",
       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vendor]\n"
       "; folder was C:\\\n"
       "[HKEY_CURRENT_USER\\Software\\Vendor\\Program]\n"
       "\"AppPath\"=\"/opt/p\"\n"},
      {"a registry editor export in UTF-16", utf16},
      {"a lower-case root",
       "REGEDIT4\n[hkey_current_user\\Software\\Vendor\\Program]\n"
       "\"AppPath\"=\"/opt/p\"\n"},
      {"comments after data",
       "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Vendor\\Program] ; mine\n"
       "\"AppPath\"=\"/opt/p\" ; installed by hand\n"
       "\"AR609\"=dword:0000006f ; 1987\n"},
  };
  for (const auto& [name, text] : hives) {
    SCOPED_TRACE(name);
    fs::remove_all(HivePath().parent_path());
    WriteHive(text);
    EXPECT_EQ(HiveProblem(), "");
    ASSERT_EQ(AppPath(), std::string("/opt/p\0", 7));
    ASSERT_EQ(RegSetDword(kKey, "DefScr", 444), RegStatus::kOk);
    EXPECT_EQ(AppPath(), std::string("/opt/p\0", 7)) << "still installed";
    EXPECT_EQ(Dword(kKey, "DefScr"), 444u);
    EXPECT_EQ(Entries(HivePath().parent_path()),
              std::vector<std::string>{"HKEY_CURRENT_USER.reg"})
        << "nothing moved aside";
    EXPECT_TRUE(Slurp(HivePath()).starts_with("REGEDIT4\n"))
        << "written in our format";
  }
}

TEST_F(RegistryTest, AWriteRemovesTheTemporaryFilesOfKilledWrites) {
  const fs::path folder = HivePath().parent_path();
  ASSERT_EQ(RegCreateKey(kKey), RegStatus::kOk);
  const std::string stale[] = {".HKEY_CURRENT_USER.reg.AbC123",
                               ".HKEY_CURRENT_USER.reg.zzzzzz"};
  const std::string kept[] = {".HKEY_CURRENT_USER.reg.notes",
                              ".HKEY_CURRENT_USER.reg.ab-123", "notes.txt",
                              "HKEY_CURRENT_USER.reg.corrupt-20240101-000000"};
  for (const std::string& name : stale) std::ofstream(folder / name) << "half";
  for (const std::string& name : kept) std::ofstream(folder / name) << "mine";
  EXPECT_TRUE(RegKeyExists(kKey)) << "reading leaves them alone";
  EXPECT_TRUE(fs::exists(folder / stale[0]));

  ASSERT_EQ(RegSetDword(kKey, "A", 1), RegStatus::kOk);
  std::vector<std::string> expected(std::begin(kept), std::end(kept));
  expected.push_back("HKEY_CURRENT_USER.reg");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(folder), expected);
}

TEST_F(RegistryTest, ALinkedHiveIsWrittenWhereItPointsAndKeepsItsMode) {
  // The hive is a relative link to a link to the user's file elsewhere.
  const fs::path elsewhere = home_.path() / "dotfiles";
  fs::create_directories(elsewhere);
  fs::create_directories(HivePath().parent_path());
  fs::create_symlink("../dotfiles/second-link", HivePath());
  fs::create_symlink(elsewhere / "girvane.reg", elsewhere / "second-link");

  ASSERT_EQ(RegCreateKey(kKey), RegStatus::kOk) << "a dangling link is filled";
  ASSERT_TRUE(fs::is_regular_file(elsewhere / "girvane.reg"));
  for (const mode_t mode : {0640u, 0444u}) {
    SCOPED_TRACE(mode);
    fs::permissions(elsewhere / "girvane.reg", fs::perms(mode));
    std::string error;
    ASSERT_EQ(RegSetDword(kKey, "A", mode, &error), RegStatus::kOk) << error;
    EXPECT_TRUE(fs::is_symlink(HivePath()));
    EXPECT_TRUE(fs::is_symlink(elsewhere / "second-link"));
    EXPECT_EQ(Mode(elsewhere / "girvane.reg"), mode);
    EXPECT_EQ(Dword(kKey, "A"), mode);
    EXPECT_NE(Slurp(elsewhere / "girvane.reg").find("\"A\"=dword:"),
              std::string::npos);
    EXPECT_EQ(Entries(elsewhere),
              (std::vector<std::string>{"girvane.reg", "second-link"}));
  }
  // Links in a circle are refused with the reason.
  fs::remove(elsewhere / "second-link");
  fs::create_symlink(HivePath(), elsewhere / "second-link");
  std::string error;
  EXPECT_EQ(RegSetDword(kKey, "A", 1, &error), RegStatus::kIoError);
  EXPECT_EQ(error, "Cannot write " + HivePath().string() +
                       ": Too many levels of symbolic links");
}

// Runs `body` in a child that an alarm ends if anything in it blocks.
void ExpectNoBlocking(const std::function<void()>& body) {
  const auto ending = varnok::testing::RunInChild([&] {
    alarm(20);
    body();
    return ::testing::Test::HasFailure() ? 1 : 0;
  });
  EXPECT_FALSE(ending.killed) << "blocked until signal " << ending.status;
  EXPECT_EQ(ending.status, 0) << "an expectation failed in the child";
}

TEST_F(RegistryTest, ASpecialFileInPlaceOfTheHiveNeverBlocks) {
  const fs::path folder = HivePath().parent_path();
  struct Case {
    const char* name;
    std::function<void()> make;
    fs::path named;  // the file the messages name
  };
  const Case cases[] = {
      {"a pipe", [] { ASSERT_EQ(mkfifo(HivePath().c_str(), 0600), 0); },
       HivePath()},
      {"a folder", [] { fs::create_directory(HivePath()); }, HivePath()},
      {"a link to a device that never ends",
       [] { fs::create_symlink("/dev/zero", HivePath()); }, "/dev/zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    c.make();
    ExpectNoBlocking([&] {
      EXPECT_FALSE(RegKeyExists(kKey));
      EXPECT_EQ(AppPath(), "(none)");
      EXPECT_EQ(HiveProblem(), "the settings file " + HivePath().string() +
                                   " cannot be read: it is not a regular file");
      std::string error;
      EXPECT_EQ(RegCreateKey(kKey, &error), RegStatus::kIoError);
      EXPECT_EQ(error, "Cannot write " + c.named.string() +
                           ": it is not a regular file");
    });
    EXPECT_EQ(Entries(folder),
              std::vector<std::string>{"HKEY_CURRENT_USER.reg"})
        << "left as it was";
    EXPECT_FALSE(fs::is_regular_file(HivePath()));
  }
}

TEST_F(RegistryTest, ARefusedWriteCreatesAndMovesNothing) {
  EXPECT_EQ(RegSetDword(kKey, "A", 1), RegStatus::kKeyNotFound);
  EXPECT_EQ(RegDeleteKey(kKey), RegStatus::kKeyNotFound);
  EXPECT_EQ(Entries(home_.path()), std::vector<std::string>{})
      << "not even the folder";

  // An unreadable hive is moved aside only by a write that happens.
  const std::string garbage = "not a hive";
  WriteHive(garbage);
  EXPECT_EQ(RegSetDword(kKey, "A", 1), RegStatus::kKeyNotFound);
  EXPECT_EQ(Entries(HivePath().parent_path()),
            std::vector<std::string>{"HKEY_CURRENT_USER.reg"});
  EXPECT_EQ(Slurp(HivePath()), garbage);
}

TEST_F(RegistryTest, ThePathOfAnUnreadableHiveAndTheReasonAreGiven) {
  EXPECT_EQ(HiveProblem(), "") << "no hive is no problem";
  ASSERT_EQ(RegCreateKey(kKey), RegStatus::kOk);
  EXPECT_EQ(HiveProblem(), "");
  WriteHive("REGEDIT4\n[HKEY_CURRENT_USER\\Software]\nAppPath=/opt\n");
  EXPECT_EQ(HiveProblem(),
            "the settings file " + HivePath().string() +
                " cannot be read: line 3 is not a key, a value or a comment");

  // Far larger than any hive: not read into memory, and not replaced.
  fs::resize_file(HivePath(), std::uintmax_t{65} << 20);
  EXPECT_FALSE(RegKeyExists("Software"));
  const std::string reason =
      "it is larger than 64 MiB, more than a hive can be";
  EXPECT_EQ(HiveProblem(), "the settings file " + HivePath().string() +
                               " cannot be read: " + reason);
  std::string error;
  EXPECT_EQ(RegCreateKey(kKey, &error), RegStatus::kIoError);
  EXPECT_EQ(error, "Cannot read " + HivePath().string() + ": " + reason);
  EXPECT_EQ(fs::file_size(HivePath()), std::uintmax_t{65} << 20);
}

// Fails one kind of file call, as a full disk or a broken disk would.
class FailingFiles : public FileSystem {
 public:
  enum class Fault { kMakeTemp, kHalfWrite, kSync, kRename, kLock };
  explicit FailingFiles(Fault fault) : fault_(fault) {}

  int MakeTemp(char* pattern) override {
    return Fail(Fault::kMakeTemp, EROFS,
                [&] { return FileSystem::MakeTemp(pattern); });
  }
  ssize_t PWrite(int fd, const void* buffer, std::size_t count,
                 off_t offset) override {
    if (fault_ == Fault::kHalfWrite && !wrote_) {
      wrote_ = true;
      return FileSystem::PWrite(fd, buffer, (count + 1) / 2, offset);
    }
    return Fail(Fault::kHalfWrite, ENOSPC,
                [&] { return FileSystem::PWrite(fd, buffer, count, offset); });
  }
  int FSync(int fd) override {
    return Fail(Fault::kSync, EIO, [&] { return FileSystem::FSync(fd); });
  }
  int Rename(const char* from, const char* to) override {
    return Fail(Fault::kRename, EXDEV,
                [&] { return FileSystem::Rename(from, to); });
  }
  int Lock(int fd, int operation) override {
    return Fail(Fault::kLock, ENOLCK,
                [&] { return FileSystem::Lock(fd, operation); });
  }

 private:
  template <typename Call>
  auto Fail(Fault fault, int error, Call call) -> decltype(call()) {
    if (fault_ != fault) return call();
    errno = error;
    return -1;
  }

  Fault fault_;
  bool wrote_ = false;
};

TEST_F(RegistryTest, AFailedWriteNamesTheHiveAndLeavesItAsItWas) {
  using Fault = FailingFiles::Fault;
  const std::string hive = HivePath().string();
  const std::string folder = HivePath().parent_path().string();
  const std::pair<Fault, std::string> cases[] = {
      {Fault::kMakeTemp,
       "Cannot create a file in " + folder + ": Read-only file system"},
      {Fault::kHalfWrite, "Cannot write " + hive + ": No space left on device"},
      {Fault::kSync, "Cannot write " + hive + ": Input/output error"},
      {Fault::kRename, "Cannot write " + hive + ": Invalid cross-device link"},
      {Fault::kLock, "Cannot lock " + folder + ": No locks available"},
  };
  ASSERT_EQ(RegCreateKey(kKey), RegStatus::kOk);
  ASSERT_EQ(RegSetDword(kKey, "A", 1), RegStatus::kOk);
  const std::string before = Slurp(HivePath());
  for (const auto& [fault, message] : cases) {
    SCOPED_TRACE(message);
    FailingFiles failing(fault);
    std::string error;
    {
      varnok::testing::ScopedFiles scoped(&failing);
      EXPECT_EQ(RegSetDword(kKey, "A", 2, &error), RegStatus::kIoError);
    }
    EXPECT_EQ(error, message);
    EXPECT_EQ(Slurp(HivePath()), before);
    EXPECT_EQ(Entries(HivePath().parent_path()),
              std::vector<std::string>{"HKEY_CURRENT_USER.reg"});
  }
}

TEST_F(RegistryTest, DeletingPrunesOnlyTheParentsLeftEmpty) {
  struct Case {
    const char* name;
    const char* hive;  // keys after the header, one a line
    const char* remaining;
  };
  const Case cases[] = {
      {"parents not listed as keys",
       "[HKEY_CURRENT_USER\\Software\\Vendor\\Program]\n"
       "[HKEY_CURRENT_USER\\Software\\Vendor\\Other\\Deep]\n",
       "Software\\Vendor\\Other\\Deep"},
      {"a parent holding a value",
       "[HKEY_CURRENT_USER\\Software]\n"
       "[HKEY_CURRENT_USER\\Software\\Vendor]\n\"V\"=dword:1\n"
       "[HKEY_CURRENT_USER\\SOFTWARE\\vendor\\program\\Sub]\n"
       "[HKEY_CURRENT_USER\\Software\\Vendor\\Program]\n",
       "Software|Software\\Vendor"},
      {"a sibling of a grandparent",
       "[HKEY_CURRENT_USER\\Software]\n"
       "[HKEY_CURRENT_USER\\Software\\Vendor]\n"
       "[HKEY_CURRENT_USER\\Software\\Vendor\\Program]\n"
       "[HKEY_CURRENT_USER\\Software\\VendorX]\n"
       "[HKEY_CURRENT_USER\\Software\\Vendor\\ProgramX]\n",
       "Software|Software\\Vendor|Software\\VendorX|"
       "Software\\Vendor\\ProgramX"},
      {"the root key stays",
       "[HKEY_CURRENT_USER]\n"
       "[HKEY_CURRENT_USER\\Software\\Vendor\\Program]\n",
       "(root)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteHive(std::string("REGEDIT4\n") + c.hive);
    ASSERT_EQ(RegDeleteKey(kKey), RegStatus::kOk);
    const auto hive = ParseHive(Slurp(HivePath()));
    ASSERT_TRUE(hive);
    std::string remaining;
    for (const HiveKey& key : hive->keys) {
      remaining += (remaining.empty() ? "" : "|") +
                   (key.path.empty() ? "(root)" : key.path);
    }
    EXPECT_EQ(remaining, c.remaining);
  }
}

}  // namespace
}  // namespace varnok::platform
