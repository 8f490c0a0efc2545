#include "records/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/files.h"
#include "platform/registry.h"
#include "settings/preferences.h"
#include "tests/records/record_fixture.h"
#include "tests/support/scoped_files.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using testing::Ending;
using testing::FileImage;
using testing::FolderEntries;
using testing::Keys;
using testing::NumberedRecord;
using testing::ReadBytes;
using testing::Spawn;
using testing::Wait;
using testing::WriteBytes;

class RecordFileTest : public testing::InstalledFolderTest {
 protected:
  void Seed(Sex sex, int count) {
    std::vector<CalculationRecord> records;
    for (int n = 0; n < count; ++n) records.push_back(NumberedRecord(n));
    WriteBytes(FilePath(sex), FileImage(records));
  }
  std::vector<CalculationRecord> List(Sex sex) {
    std::vector<CalculationRecord> records;
    std::string error;
    EXPECT_TRUE(ListRecords(sex, &records, &error)) << error;
    return records;
  }
};

TEST_F(RecordFileTest, FilesAreNamedPerSexInTheInstallationFolder) {
  EXPECT_EQ(RecordFilePath(Sex::kMale), folder_ / "VuduzivAdirOrozadu.vid");
  EXPECT_EQ(RecordFilePath(Sex::kFemale), folder_ / "VarnokFemaleRecords.rec");
}

TEST_F(RecordFileTest, AppendToMissingFileCreatesIt) {
  std::string error;
  ASSERT_EQ(AppendRecord(Sex::kFemale, NumberedRecord(7), &error),
            AppendResult::kAppended)
      << error;
  EXPECT_EQ(ReadBytes(FilePath(Sex::kFemale)), FileImage({NumberedRecord(7)}));
  EXPECT_FALSE(fs::exists(FilePath(Sex::kMale)));
  ASSERT_EQ(AppendRecord(Sex::kFemale, NumberedRecord(8), &error),
            AppendResult::kAppended);
  EXPECT_EQ(Keys(List(Sex::kFemale)),
            Keys({NumberedRecord(7), NumberedRecord(8)}));
}

TEST_F(RecordFileTest, AppendRefusesAKeyTheFileHolds) {
  Seed(Sex::kMale, 3);
  const std::string before = ReadBytes(FilePath(Sex::kMale));
  CalculationRecord again = NumberedRecord(10);
  again.key = NumberedRecord(1).key;
  std::string error;
  EXPECT_EQ(AppendRecord(Sex::kMale, again, &error),
            AppendResult::kDuplicateKey);
  EXPECT_EQ(ReadBytes(FilePath(Sex::kMale)), before);
}

TEST_F(RecordFileTest, KeyExistsNeverCreatesTheFile) {
  EXPECT_FALSE(KeyExists(RecordKeyText(NumberedRecord(0)), Sex::kMale));
  EXPECT_FALSE(fs::exists(FilePath(Sex::kMale)));
  Seed(Sex::kMale, 3);
  EXPECT_TRUE(KeyExists(RecordKeyText(NumberedRecord(2)), Sex::kMale));
  EXPECT_FALSE(KeyExists(RecordKeyText(NumberedRecord(3)), Sex::kMale));
  EXPECT_FALSE(KeyExists(RecordKeyText(NumberedRecord(2)), Sex::kFemale));
}

TEST_F(RecordFileTest, ListingAMissingFileCreatesAnEmptyOne) {
  EXPECT_TRUE(List(Sex::kMale).empty());
  ASSERT_TRUE(fs::exists(FilePath(Sex::kMale)));
  EXPECT_EQ(fs::file_size(FilePath(Sex::kMale)), 0u);
}

TEST_F(RecordFileTest, ListingKeepsFileOrderAndReadsAPartialLastRecord) {
  Seed(Sex::kMale, 3);
  std::string bytes = ReadBytes(FilePath(Sex::kMale));
  const std::string partial = FileImage({NumberedRecord(3)}).substr(0, 40);
  WriteBytes(FilePath(Sex::kMale), bytes + partial);
  const auto records = List(Sex::kMale);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(Keys(records)[0], RecordKeyText(NumberedRecord(0)));
  EXPECT_EQ(Keys(records)[3], RecordKeyText(NumberedRecord(3)));
  EXPECT_EQ(records[3].age, NumberedRecord(3).age);  // offset 32, present
  EXPECT_EQ(records[3].height, 0.0);                 // offset 40, missing

  CalculationRecord last;
  std::string error;
  ASSERT_TRUE(ReadRecordAt(Sex::kMale, 3, &last, &error)) << error;
  EXPECT_EQ(SerializeRecord(last), SerializeRecord(records[3]));
  EXPECT_FALSE(ReadRecordAt(Sex::kMale, 4, &last, &error));
  EXPECT_NE(error.find("no longer in the file"), std::string::npos);
}

TEST_F(RecordFileTest, AppendAfterAPartialRecordStartsAtTheNextWholeRecord) {
  Seed(Sex::kMale, 1);
  const std::string partial = FileImage({NumberedRecord(1)}).substr(0, 100);
  WriteBytes(FilePath(Sex::kMale), ReadBytes(FilePath(Sex::kMale)) + partial);
  std::string error;
  ASSERT_EQ(AppendRecord(Sex::kMale, NumberedRecord(2), &error),
            AppendResult::kAppended);
  EXPECT_EQ(fs::file_size(FilePath(Sex::kMale)), 3 * kRecordSize);
  const auto records = List(Sex::kMale);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(RecordKeyText(records[1]), RecordKeyText(NumberedRecord(1)));
  EXPECT_EQ(SerializeRecord(records[2]), SerializeRecord(NumberedRecord(2)));
}

TEST_F(RecordFileTest, DeleteKeepsTheOrderOfTheOthers) {
  struct Case {
    int count, index;
    std::vector<int> left;
  };
  const Case cases[] = {
      {3, 0, {1, 2}}, {3, 1, {0, 2}}, {3, 2, {0, 1}}, {1, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("delete row " + std::to_string(c.index) + " of " +
                 std::to_string(c.count));
    Seed(Sex::kFemale, c.count);
    std::string error;
    ASSERT_TRUE(DeleteRecordAt(Sex::kFemale, c.index, c.count,
                               RecordKeyText(NumberedRecord(c.index)), &error))
        << error;
    std::vector<CalculationRecord> expected;
    for (int n : c.left) expected.push_back(NumberedRecord(n));
    EXPECT_EQ(ReadBytes(FilePath(Sex::kFemale)), FileImage(expected));
    EXPECT_EQ(FolderEntries(folder_),
              std::vector<std::string>{"VarnokFemaleRecords.rec"});
  }
}

TEST_F(RecordFileTest, DeleteKeepsTheFilePermissions) {
  Seed(Sex::kMale, 2);
  fs::permissions(FilePath(Sex::kMale), fs::perms(0640));
  std::string error;
  ASSERT_TRUE(DeleteRecordAt(Sex::kMale, 0, 2, "", &error)) << error;
  EXPECT_EQ(fs::status(FilePath(Sex::kMale)).permissions(), fs::perms(0640));
}

TEST_F(RecordFileTest, DeleteRefusesAListThatNoLongerMatchesTheFile) {
  Seed(Sex::kMale, 3);
  const std::string before = ReadBytes(FilePath(Sex::kMale));
  struct Case {
    const char* name;
    int index, rowCount;
    std::string key;
  };
  const Case cases[] = {
      {"a row was added", 1, 2, ""},
      {"a row was removed", 1, 4, ""},
      {"the row holds another record", 1, 3, RecordKeyText(NumberedRecord(2))},
      {"no such row", 3, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(
        DeleteRecordAt(Sex::kMale, c.index, c.rowCount, c.key, &error));
    EXPECT_NE(error.find("another window changed the file"), std::string::npos)
        << error;
    EXPECT_EQ(ReadBytes(FilePath(Sex::kMale)), before);
  }
}

TEST_F(RecordFileTest, DeleteRemovesTemporaryFilesOfAnInterruptedDelete) {
  Seed(Sex::kMale, 2);
  WriteBytes(folder_ / ".VuduzivAdirOrozadu.vid.del-a1B2c3", "left over");
  WriteBytes(folder_ / "notes.txt", "mine");
  std::string error;
  ASSERT_TRUE(DeleteRecordAt(Sex::kMale, 1, 2, "", &error)) << error;
  EXPECT_EQ(FolderEntries(folder_),
            (std::vector<std::string>{"VuduzivAdirOrozadu.vid", "notes.txt"}));
}

TEST_F(RecordFileTest, DescriptionOf255BytesSurvivesTheFile) {
  CalculationRecord record = NumberedRecord(1);
  SetRecordDescription(record, std::string(255, 'q'));
  std::string error;
  ASSERT_EQ(AppendRecord(Sex::kMale, record, &error), AppendResult::kAppended);
  ASSERT_EQ(AppendRecord(Sex::kMale, NumberedRecord(2), &error),
            AppendResult::kAppended);
  const auto records = List(Sex::kMale);
  ASSERT_EQ(records.size(), 2u);
  // Without a terminator, nothing of the next record may leak in.
  EXPECT_EQ(RecordDescriptionText(records[0]), std::string(255, 'q'));
}

TEST_F(RecordFileTest, WithoutAnInstallationFolderNothingIsWritten) {
  ASSERT_EQ(platform::RegDeleteKey(kProgramKey), platform::RegStatus::kOk);
  EXPECT_EQ(RecordFilePath(Sex::kMale), fs::path("/VuduzivAdirOrozadu.vid"));
  std::string error;
  EXPECT_EQ(AppendRecord(Sex::kMale, NumberedRecord(1), &error),
            AppendResult::kFailed);
  EXPECT_NE(error.find("VuduzivAdirOrozadu.vid"), std::string::npos);
  EXPECT_NE(error.find("no installation folder"), std::string::npos);
  EXPECT_FALSE(KeyExists(RecordKeyText(NumberedRecord(1)), Sex::kMale));
  std::vector<CalculationRecord> records;
  EXPECT_TRUE(ListRecords(Sex::kMale, &records, &error));
  EXPECT_TRUE(records.empty());
  EXPECT_FALSE(DeleteRecordAt(Sex::kMale, 0, 1, "", &error));
  EXPECT_FALSE(fs::exists("/VuduzivAdirOrozadu.vid"));
}

TEST_F(RecordFileTest, AnUnreadableSettingsFileIsNamedWithItsReason) {
  testing::WriteBytes(platform::HivePath(), "garbage");
  std::string error;
  EXPECT_EQ(AppendRecord(Sex::kMale, NumberedRecord(1), &error),
            AppendResult::kFailed);
  EXPECT_EQ(error,
            "Cannot save the calculation in VuduzivAdirOrozadu.vid: the "
            "settings file " +
                platform::HivePath().string() +
                " cannot be read: it does not begin with REGEDIT4 or Windows "
                "Registry Editor Version 5.00.");
}

TEST_F(RecordFileTest, AFolderThatDoesNotExistIsReported) {
  ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath",
                                   (folder_ / "gone").string()),
            platform::RegStatus::kOk);
  std::string error;
  EXPECT_EQ(AppendRecord(Sex::kMale, NumberedRecord(1), &error),
            AppendResult::kFailed);
  EXPECT_EQ(error, "Cannot save the calculation in " +
                       (folder_ / "gone" / "VuduzivAdirOrozadu.vid").string() +
                       ": No such file or directory.");
  std::vector<CalculationRecord> records;
  EXPECT_FALSE(ListRecords(Sex::kMale, &records, &error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos);
}

TEST_F(RecordFileTest, ReadRecordFileNeverCreatesAFile) {
  std::vector<CalculationRecord> records;
  std::string error;
  EXPECT_FALSE(ReadRecordFile(folder_ / "none.vid", &records, &error));
  EXPECT_EQ(error, "Cannot read " + (folder_ / "none.vid").string() +
                       ": No such file or directory.");
  EXPECT_FALSE(fs::exists(folder_ / "none.vid"));
  Seed(Sex::kFemale, 2);
  ASSERT_TRUE(ReadRecordFile(FilePath(Sex::kFemale), &records, &error));
  EXPECT_EQ(Keys(records), Keys({NumberedRecord(0), NumberedRecord(1)}));
}

// Fails one kind of call the way a full disk, a read-only folder or a broken
// rename would.
class FaultyFiles : public platform::FileSystem {
 public:
  enum class Fault { kOpen, kHalfWrite, kSync, kMakeTemp, kRename };
  explicit FaultyFiles(Fault fault) : fault_(fault) {}

  int Open(const char* path, int flags, mode_t mode) override {
    // The hive, read through the same seam, is not the file at fault.
    if (fault_ == Fault::kOpen && path != platform::HivePath()) {
      errno = EACCES;
      return -1;
    }
    return FileSystem::Open(path, flags, mode);
  }
  ssize_t PWrite(int fd, const void* buffer, std::size_t count,
                 off_t offset) override {
    if (fault_ != Fault::kHalfWrite) {
      return FileSystem::PWrite(fd, buffer, count, offset);
    }
    if (wrote_) {
      errno = ENOSPC;
      return -1;
    }
    wrote_ = true;
    return FileSystem::PWrite(fd, buffer, (count + 1) / 2, offset);
  }
  int FSync(int fd) override {
    if (fault_ == Fault::kSync) {
      errno = EIO;
      return -1;
    }
    return FileSystem::FSync(fd);
  }
  int MakeTemp(char* pattern) override {
    if (fault_ == Fault::kMakeTemp) {
      errno = EROFS;
      return -1;
    }
    return FileSystem::MakeTemp(pattern);
  }
  int Rename(const char* from, const char* to) override {
    if (fault_ == Fault::kRename) {
      errno = EXDEV;
      return -1;
    }
    return FileSystem::Rename(from, to);
  }

 private:
  Fault fault_;
  bool wrote_ = false;
};

using testing::ScopedFiles;

TEST_F(RecordFileTest, FailedWritesLeaveTheFileAsItWasAndSaySo) {
  using Fault = FaultyFiles::Fault;
  struct Case {
    const char* name;
    bool deleting;
    Fault fault;
    const char* reason;
  };
  const Case cases[] = {
      {"append, open refused", false, Fault::kOpen, "Permission denied"},
      {"append, disk full half-way", false, Fault::kHalfWrite,
       "No space left on device"},
      {"append, sync fails", false, Fault::kSync, "Input/output error"},
      {"delete, open refused", true, Fault::kOpen, "Permission denied"},
      {"delete, temporary file refused", true, Fault::kMakeTemp,
       "Read-only file system"},
      {"delete, disk full half-way", true, Fault::kHalfWrite,
       "No space left on device"},
      {"delete, sync fails", true, Fault::kSync, "Input/output error"},
      {"delete, rename fails", true, Fault::kRename,
       "Invalid cross-device link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seed(Sex::kMale, 3);
    const std::string before = ReadBytes(FilePath(Sex::kMale));
    std::string error;
    {
      FaultyFiles faulty(c.fault);
      ScopedFiles scoped(&faulty);
      if (c.deleting) {
        EXPECT_FALSE(DeleteRecordAt(Sex::kMale, 0, 3, "", &error));
      } else {
        EXPECT_EQ(AppendRecord(Sex::kMale, NumberedRecord(9), &error),
                  AppendResult::kFailed);
      }
    }
    EXPECT_EQ(ReadBytes(FilePath(Sex::kMale)), before);
    EXPECT_EQ(FolderEntries(folder_),
              std::vector<std::string>{"VuduzivAdirOrozadu.vid"});
    EXPECT_NE(error.find(FilePath(Sex::kMale).string()), std::string::npos)
        << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(RecordFileTest, UnreadableFileListsNothingAndSaysWhy) {
  Seed(Sex::kMale, 2);
  FaultyFiles faulty(FaultyFiles::Fault::kOpen);
  ScopedFiles scoped(&faulty);
  std::vector<CalculationRecord> records{NumberedRecord(5)};
  std::string error;
  EXPECT_FALSE(ListRecords(Sex::kMale, &records, &error));
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(error, "Cannot read the saved calculations in " +
                       FilePath(Sex::kMale).string() + ": Permission denied.");
  EXPECT_FALSE(KeyExists(RecordKeyText(NumberedRecord(0)), Sex::kMale));
}

TEST_F(RecordFileTest, MessagesNameTheFolderThatAllowsNoNewFile) {
  // The file itself may allow writing; what a delete's temporary file or a
  // save's journal needs is a folder that takes a new file.
  struct Case {
    const char* name;
    bool deleting;
  };
  for (const Case& c : {Case{"delete", true}, Case{"save", false}}) {
    SCOPED_TRACE(c.name);
    Seed(Sex::kMale, 3);
    const std::string before = ReadBytes(FilePath(Sex::kMale));
    class NoNewFiles : public platform::FileSystem {
     public:
      int Open(const char* path, int flags, mode_t mode) override {
        if ((flags & O_CREAT) != 0 && !fs::exists(path)) {
          errno = EACCES;
          return -1;
        }
        return FileSystem::Open(path, flags, mode);
      }
      int MakeTemp(char*) override {
        errno = EACCES;
        return -1;
      }
    } noNewFiles;
    std::string error;
    {
      ScopedFiles scoped(&noNewFiles);
      if (c.deleting) {
        EXPECT_FALSE(DeleteRecordAt(Sex::kMale, 0, 3, "", &error));
      } else {
        EXPECT_EQ(AppendRecord(Sex::kMale, NumberedRecord(9), &error),
                  AppendResult::kFailed);
      }
    }
    EXPECT_EQ(error, std::string("Cannot ") +
                         (c.deleting ? "delete the calculation from "
                                     : "save the calculation in ") +
                         FilePath(Sex::kMale).string() +
                         ": no file can be made in the folder " +
                         folder_.string() +
                         " (Permission denied). The file was left as it was.");
    EXPECT_EQ(ReadBytes(FilePath(Sex::kMale)), before);
    EXPECT_EQ(FolderEntries(folder_),
              std::vector<std::string>{"VuduzivAdirOrozadu.vid"});
  }
}

TEST_F(RecordFileTest, SpecialFilesAreRefusedWithoutWaiting) {
  // A FIFO would block an open for reading until a writer came, and a
  // device would swallow a save: each operation must refuse at once. The
  // child's alarm only turns a hang into a failure.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "it is not a regular file"},
      {"link to a device",
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "it is not a regular file"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); },
       "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = FilePath(Sex::kMale);
    c.make(path);
    const Ending ending = Wait(Spawn([&] {
      alarm(60);
      // A folder opened for writing says it is one.
      const std::string refused = path.string() + ": " + c.reason + ".";
      const std::string notRegular =
          path.string() + ": it is not a regular file.";
      int failures = 0;
      const auto expectRefused = [&](bool ok, const std::string& error) {
        if (ok || (error.find(refused) == std::string::npos &&
                   error.find(notRegular) == std::string::npos)) {
          std::fprintf(stderr, "not refused: %s\n", error.c_str());
          ++failures;
        }
      };
      std::string error;
      expectRefused(AppendRecord(Sex::kMale, NumberedRecord(1), &error) !=
                        AppendResult::kFailed,
                    error);
      failures += KeyExists(RecordKeyText(NumberedRecord(1)), Sex::kMale);
      std::vector<CalculationRecord> records;
      expectRefused(ListRecords(Sex::kMale, &records, &error), error);
      CalculationRecord record;
      expectRefused(ReadRecordAt(Sex::kMale, 0, &record, &error), error);
      expectRefused(DeleteRecordAt(Sex::kMale, 0, 1, "", &error), error);
      RecentRecords recent;
      expectRefused(ReadRecentRecords(Sex::kMale, 7, &recent, &error), error);
      expectRefused(ReadRecentRecordFile(path, 7, &recent, &error), error);
      expectRefused(ReadRecordFile(path, &records, &error), error);
      expectRefused(
          VisitRecordFile(
              path, [](const CalculationRecord&) { return true; }, &error),
          error);
      return failures;
    }));
    EXPECT_FALSE(ending.killed) << "signal " << ending.status;
    EXPECT_EQ(ending.status, 0);
    fs::remove(path);
  }
}

TEST_F(RecordFileTest, HugeFilesAreReportedOrStreamedNeverAnAbort) {
  if (testing::kAddressSanitizer) GTEST_SKIP() << "no address-space limit";
  // 4 GiB of records, under an address space with 64 MiB to spare: a list
  // cannot be held and says so; a delete goes through a chunk at a time and
  // keeps the holes.
  constexpr std::uint64_t kSize = std::uint64_t{4} << 30;
  const long long rows = static_cast<long long>((kSize + 358) / kRecordSize);
  testing::MakeSparseFile(FilePath(Sex::kMale), kSize);
  const Ending ending = Wait(Spawn([&] {
    if (!testing::LimitAddressSpace(64 << 20)) return 10;
    std::vector<CalculationRecord> records;
    std::string error;
    if (ListRecords(Sex::kMale, &records, &error)) return 11;
    if (error != "Cannot read the saved calculations in " +
                     FilePath(Sex::kMale).string() +
                     ": there is not enough memory to list its " +
                     std::to_string(rows) + " records.") {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 12;
    }
    if (!DeleteRecordAt(Sex::kMale, 1, static_cast<int>(rows), "", &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 13;
    }
    RecentRecords recent;
    if (!ReadRecentRecords(Sex::kMale, 7, &recent, &error) ||
        recent.total != rows - 1 || recent.records.size() != 7) {
      return 14;
    }
    return 0;
  }));
  EXPECT_FALSE(ending.killed) << "signal " << ending.status;
  EXPECT_EQ(ending.status, 0);
  EXPECT_EQ(fs::file_size(FilePath(Sex::kMale)),
            static_cast<std::uintmax_t>(rows - 1) * kRecordSize);
  struct stat info;
  ASSERT_EQ(stat(FilePath(Sex::kMale).c_str(), &info), 0);
  EXPECT_LT(info.st_blocks, 1 << 16) << "the copy filled the holes";
}

TEST_F(RecordFileTest, ListsThatNoIntCanNumberAreRefused) {
  // More rows than an int counts: refused whatever memory there is.
  const std::uint64_t size = (std::uint64_t{INT_MAX} + 1) * kRecordSize;
  testing::MakeSparseFile(FilePath(Sex::kFemale), size);
  std::vector<CalculationRecord> records;
  std::string error;
  EXPECT_FALSE(ListRecords(Sex::kFemale, &records, &error));
  EXPECT_EQ(error, "Cannot read the saved calculations in " +
                       FilePath(Sex::kFemale).string() + ": its " +
                       std::to_string(std::uint64_t{INT_MAX} + 1) +
                       " records are more than a list can hold.");
}

TEST_F(RecordFileTest, EachOperationReadsTheHiveOnce) {
  Seed(Sex::kMale, 3);
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // With the closes watched too, two opens in a row are never merged into
  // one event.
  ASSERT_GE(inotify_add_watch(watch, platform::HivePath().c_str(),
                              IN_OPEN | IN_CLOSE),
            0);
  const auto opens = [&] {
    int count = 0;
    alignas(inotify_event) char buffer[4096];
    ssize_t n;
    while ((n = read(watch, buffer, sizeof buffer)) > 0) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        count += (event->mask & IN_OPEN) != 0;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return count;
  };
  std::string error;
  std::vector<CalculationRecord> records;
  CalculationRecord record;
  RecentRecords recent;
  const struct {
    const char* name;
    std::function<bool()> run;
  } operations[] = {
      {"save",
       [&] {
         return AppendRecord(Sex::kMale, NumberedRecord(5), &error) ==
                AppendResult::kAppended;
       }},
      {"key check",
       [&] { return KeyExists(RecordKeyText(NumberedRecord(5)), Sex::kMale); }},
      {"list", [&] { return ListRecords(Sex::kMale, &records, &error); }},
      {"read", [&] { return ReadRecordAt(Sex::kMale, 1, &record, &error); }},
      {"delete", [&] { return DeleteRecordAt(Sex::kMale, 0, 4, "", &error); }},
      {"recent",
       [&] { return ReadRecentRecords(Sex::kMale, 7, &recent, &error); }},
  };
  opens();
  for (const auto& operation : operations) {
    SCOPED_TRACE(operation.name);
    EXPECT_TRUE(operation.run()) << error;
    EXPECT_LE(opens(), 1);
  }
  close(watch);
}

}  // namespace
}  // namespace varnok
