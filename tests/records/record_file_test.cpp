#include "records/record_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/files.h"
#include "platform/registry.h"
#include "settings/preferences.h"
#include "tests/records/record_fixture.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using testing::FileImage;
using testing::FolderEntries;
using testing::Keys;
using testing::NumberedRecord;
using testing::ReadBytes;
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

class ScopedFiles {
 public:
  explicit ScopedFiles(platform::FileSystem* files)
      : previous_(platform::SetFileSystemForTesting(files)) {}
  ~ScopedFiles() { platform::SetFileSystemForTesting(previous_); }

 private:
  platform::FileSystem* previous_;
};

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

}  // namespace
}  // namespace varnok
