// Files written whole or not at all: kept permission bits, links replaced
// rather than followed, and the old file intact when a write fails; output
// files written as a shell's ">" would, but whole or not at all.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <thread>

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

// Fails one kind of call with `error`: the first write after `allowed` bytes
// (a disk that fills up part way), or every sync, close or rename.
class FailingCall : public FileSystem {
 public:
  enum class Call { kWrite, kSync, kClose, kRename };
  FailingCall(Call call, int error, std::size_t allowed = 0)
      : call_(call), error_(error), allowed_(allowed) {}

  ssize_t PWrite(int fd, const void* b, std::size_t n, off_t o) override {
    if (call_ != Call::kWrite) return FileSystem::PWrite(fd, b, n, o);
    if (allowed_ == 0) return Fail();
    const ssize_t written = FileSystem::PWrite(fd, b, std::min(n, allowed_), o);
    if (written > 0) allowed_ -= static_cast<std::size_t>(written);
    return written;
  }
  int FSync(int fd) override {
    return call_ == Call::kSync ? Fail() : FileSystem::FSync(fd);
  }
  int Close(int fd) override {
    const int result = FileSystem::Close(fd);
    // Only the temporary file's close: the folder sync's does not count.
    return call_ == Call::kClose && result == 0 && !closedOnce_++ ? Fail()
                                                                  : result;
  }
  int Rename(const char* from, const char* to) override {
    return call_ == Call::kRename ? Fail() : FileSystem::Rename(from, to);
  }

 private:
  int Fail() {
    errno = error_;
    return -1;
  }
  Call call_;
  int error_;
  std::size_t allowed_;
  int closedOnce_ = 0;
};

TEST_F(AtomicFileTest, OutputFailuresKeepTheOldFileAndSayWhy) {
  using Call = FailingCall::Call;
  const std::string big(300000, 'p');
  const struct {
    const char* name;
    Call call;
    int error;
    std::size_t allowed;
  } cases[] = {
      {"disk full at the start", Call::kWrite, ENOSPC, 0},
      {"disk full part way", Call::kWrite, ENOSPC, 70000},
      {"sync fails", Call::kSync, EIO, 0},
      {"close fails", Call::kClose, EIO, 0},
      {"rename fails", Call::kRename, EXDEV, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWholeFile(dir_ / "chart.png", "the old picture");
    FailingCall failing(c.call, c.error, c.allowed);
    int result = 0;
    {
      testing::ScopedFiles scoped(&failing);
      result = WriteOutputFile((dir_ / "chart.png").string(), big);
    }
    EXPECT_EQ(result, c.error);
    EXPECT_EQ(ReadWholeFile(dir_ / "chart.png"), "the old picture");
    EXPECT_EQ(testing::LeftoverTemporaries(dir_), std::vector<std::string>{});
  }
}

TEST_F(AtomicFileTest, OutputKeepsLinksAndModesAndTheExactName) {
  // Bytes that are no UTF-8 name the file as given.
  const std::string odd = (dir_ / "chart\xff\xfe.png").string();
  ASSERT_EQ(WriteOutputFile(odd, "picture"), 0);
  ASSERT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
  EXPECT_EQ(fs::directory_iterator(dir_)->path().filename().string(),
            "chart\xff\xfe.png");
  struct stat info {};
  ASSERT_EQ(stat(odd.c_str(), &info), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);

  WriteWholeFile(dir_ / "target.png", "old");
  fs::permissions(dir_ / "target.png", fs::perms(0640));
  fs::create_symlink("target.png", dir_ / "link.png");
  ASSERT_EQ(WriteOutputFile((dir_ / "link.png").string(), "new"), 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.png"));
  EXPECT_EQ(ReadWholeFile(dir_ / "target.png"), "new");
  ASSERT_EQ(stat((dir_ / "target.png").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);

  // The longest name a folder takes leaves no room for a suffix.
  const fs::path longest = dir_ / std::string(255, 'n');
  EXPECT_EQ(WriteOutputFile(longest.string(), "long"), 0);
  EXPECT_EQ(ReadWholeFile(longest), "long");

  fs::create_directory(dir_ / "folder");
  EXPECT_EQ(WriteOutputFile((dir_ / "folder").string(), "x"), EISDIR);
  EXPECT_EQ(WriteOutputFile((dir_ / "none" / "x.png").string(), "x"), ENOENT);
}

TEST_F(AtomicFileTest, OutputGoesIntoPipesAndDevicesNeverOverThem) {
  const fs::path fifo = dir_ / "pipe.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string data(200000, 'd');  // more than a pipe holds
  std::string received;
  std::thread reader([&] {
    const int fd = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
      received.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
  });
  EXPECT_EQ(WriteOutputFile(fifo.string(), data), 0);
  reader.join();
  EXPECT_EQ(received, data);
  EXPECT_TRUE(fs::is_fifo(fifo));

  EXPECT_EQ(WriteOutputFile("/dev/null", data), 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(WriteOutputFile("/dev/full", data), ENOSPC);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace varnok::platform
