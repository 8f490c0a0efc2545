// Files written whole or not at all: kept permission bits, links replaced
// rather than followed, and the old file intact when a write fails.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/files.h"
#include "tests/support/config_home.h"
#include "tests/support/desktop_home.h"
#include "tests/support/scoped_files.h"

namespace varnok::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadWholeFile;
using testing::WriteWholeFile;

class AtomicFileTest : public ::testing::Test {
 protected:
  AtomicFileTest() : dir_(testing::MakeTempDir("varnok-atomic")) {}
  ~AtomicFileTest() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(AtomicFileTest, CopyKeepsContentAndPermissionBits) {
  for (const unsigned mode : {0755u, 0644u, 0700u}) {
    SCOPED_TRACE(mode);
    WriteWholeFile(dir_ / "from", std::string(200000, 'x') + "end");
    fs::permissions(dir_ / "from", fs::perms(mode));
    std::string error;
    ASSERT_TRUE(CopyFileAtomically(dir_ / "from", dir_ / "to", &error))
        << error;
    EXPECT_EQ(ReadWholeFile(dir_ / "to"), ReadWholeFile(dir_ / "from"));
    struct stat info {};
    ASSERT_EQ(stat((dir_ / "to").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode);
  }
}

TEST_F(AtomicFileTest, ALinkAtTheTargetIsReplacedNotFollowed) {
  WriteWholeFile(dir_ / "users-file", "precious");
  fs::create_symlink(dir_ / "users-file", dir_ / "target");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir_ / "target", "new", 0644, &error));
  EXPECT_FALSE(fs::is_symlink(dir_ / "target"));
  EXPECT_EQ(ReadWholeFile(dir_ / "target"), "new");
  EXPECT_EQ(ReadWholeFile(dir_ / "users-file"), "precious");
}

TEST_F(AtomicFileTest, MissingOrFolderSourceSaysWhyAndWritesNothing) {
  fs::create_directory(dir_ / "folder");
  for (const char* name : {"missing", "folder"}) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(CopyFileAtomically(dir_ / name, dir_ / "to", &error));
    EXPECT_EQ(error.rfind("Cannot read " + (dir_ / name).string() + ": ", 0),
              0u)
        << error;
    EXPECT_FALSE(fs::exists(dir_ / "to"));
  }
}

// Fails FSync with EIO: the data never reached the disk.
class FailingSync : public FileSystem {
 public:
  int FSync(int) override {
    errno = EIO;
    return -1;
  }
};

TEST_F(AtomicFileTest, FailedSyncKeepsTheOldFileAndNoTemporary) {
  WriteWholeFile(dir_ / "entry", "old");
  FailingSync failing;
  std::string error;
  {
    testing::ScopedFiles scoped(&failing);
    EXPECT_FALSE(WriteFileAtomically(dir_ / "entry", "new", 0644, &error));
  }
  EXPECT_EQ(error, "Cannot write " + (dir_ / "entry").string() +
                       ": Input/output error");
  EXPECT_EQ(ReadWholeFile(dir_ / "entry"), "old");
  EXPECT_EQ(testing::LeftoverTemporaries(dir_), std::vector<std::string>{});
}

TEST_F(AtomicFileTest, MakeFoldersCreatesParentsAndRefusesAFileInTheWay) {
  std::string error;
  ASSERT_TRUE(MakeFolders(dir_ / "a/b/c", 0755, &error)) << error;
  EXPECT_TRUE(fs::is_directory(dir_ / "a/b/c"));
  EXPECT_TRUE(MakeFolders(dir_ / "a/b/c", 0755, &error));
  WriteWholeFile(dir_ / "file", "");
  EXPECT_FALSE(MakeFolders(dir_ / "file/sub", 0755, &error));
  EXPECT_EQ(error, "Cannot create folder " + (dir_ / "file").string() +
                       ": Not a directory");
}

}  // namespace
}  // namespace varnok::platform
