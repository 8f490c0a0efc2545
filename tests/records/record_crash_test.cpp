// Record files under process death and under several writers at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "platform/files.h"
#include "records/record_file.h"
#include "tests/records/record_fixture.h"
#include "tests/support/killing_files.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using testing::Ending;
using testing::FileImage;
using testing::FolderEntries;
using testing::Keys;
using testing::KillAtEveryFileCall;
using testing::NumberedRecord;
using testing::ReadBytes;
using testing::Spawn;
using testing::Wait;
using testing::WriteBytes;

class RecordCrashTest : public testing::InstalledFolderTest {};

// The records a file image holds, read as a list reads them.
std::vector<CalculationRecord> ListOf(const std::string& image) {
  std::vector<CalculationRecord> records;
  for (std::size_t at = 0; at < image.size(); at += kRecordSize) {
    records.push_back(ParseRecord(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(image.data() + at),
        std::min(kRecordSize, image.size() - at))));
  }
  return records;
}

TEST_F(RecordCrashTest, KillAtAnyFileCallLeavesTheOldOrTheNewFile) {
  std::vector<CalculationRecord> old;
  for (int n = 0; n < 3; ++n) old.push_back(NumberedRecord(n));
  struct Operation {
    const char* name;
    std::function<bool()> run;
    std::vector<int> left;  // records after it, by number
  };
  const Operation operations[] = {
      {"append",
       [] {
         std::string error;
         return AppendRecord(Sex::kMale, NumberedRecord(3), &error) ==
                AppendResult::kAppended;
       },
       {0, 1, 2, 3}},
      {"delete first",
       [] {
         std::string error;
         return DeleteRecordAt(Sex::kMale, 0, 3, "", &error);
       },
       {1, 2}},
      {"delete middle",
       [] {
         std::string error;
         return DeleteRecordAt(Sex::kMale, 1, 3, "", &error);
       },
       {0, 2}},
      {"delete last",
       [] {
         std::string error;
         return DeleteRecordAt(Sex::kMale, 2, 3, "", &error);
       },
       {0, 1}},
  };
  for (const Operation& op : operations) {
    std::vector<CalculationRecord> after;
    for (int n : op.left) after.push_back(NumberedRecord(n));
    const std::string oldImage = FileImage(old);
    ASSERT_NO_FATAL_FAILURE(KillAtEveryFileCall({
        .name = op.name,
        .prepare = [&] { WriteBytes(FilePath(Sex::kMale), oldImage); },
        .run = op.run,
        .read = [&] { return std::optional(ReadBytes(FilePath(Sex::kMale))); },
        .before = oldImage,
        .after = FileImage(after),
        .check = {},
        .recover =
            [&] {
              // Whatever was left behind, the next operation works and tidies
              // up.
              std::string error;
              std::vector<CalculationRecord> listed;
              ASSERT_TRUE(ListRecords(Sex::kMale, &listed, &error)) << error;
              ASSERT_TRUE(DeleteRecordAt(
                  Sex::kMale, 0, static_cast<int>(listed.size()), "", &error))
                  << error;
              EXPECT_EQ(FolderEntries(folder_),
                        std::vector<std::string>{"VuduzivAdirOrozadu.vid"});
            },
    }));
  }
}

// Writes a record only up to the next page boundary and dies there: the
// kernel copies a write page by page, so a kill or a power cut can leave
// just that of a record whose write crosses a page.
class TearingFiles : public platform::FileSystem {
 public:
  static constexpr off_t kPage = 4096;
  ssize_t PWrite(int fd, const void* b, std::size_t n, off_t o) override {
    const off_t boundary = (o / kPage + 1) * kPage;
    if (n == kRecordSize && o + static_cast<off_t>(n) > boundary) {
      FileSystem::PWrite(fd, b, static_cast<std::size_t>(boundary - o), o);
      raise(SIGKILL);
    }
    return FileSystem::PWrite(fd, b, n, o);
  }
};

TEST_F(RecordCrashTest, SaveTornAtAPageBoundaryIsUndoneByTheNextOperation) {
  struct Case {
    const char* name;
    int records;       // whole records before the save
    int strayBytes;    // of a partial record another program left
    const char* next;  // the operation after the kill
  };
  const Case cases[] = {
      {"11 records, then a list", 11, 0, "list"},
      {"22 records, then a save", 22, 0, "save"},
      {"34 records, then a reader that may not write", 34, 0, "read"},
      {"a partial record, then a list", 10, 100, "list"},
      {"a partial record, then a save", 10, 100, "save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CalculationRecord> before;
    for (int n = 0; n < c.records; ++n) before.push_back(NumberedRecord(n));
    const std::string image =
        FileImage(before) +
        FileImage({NumberedRecord(500)})
            .substr(0, static_cast<std::size_t>(c.strayBytes));
    WriteBytes(FilePath(Sex::kMale), image);
    const Ending ending = Wait(Spawn([] {
      TearingFiles tearing;
      platform::SetFileSystemForTesting(&tearing);
      std::string error;
      return static_cast<int>(
          AppendRecord(Sex::kMale, NumberedRecord(999), &error));
    }));
    ASSERT_TRUE(ending.killed);
    // The kill fell inside the record: the file ends on a page boundary.
    ASSERT_EQ(fs::file_size(FilePath(Sex::kMale)) % TearingFiles::kPage, 0u);
    ASSERT_GT(fs::file_size(FilePath(Sex::kMale)), image.size());

    std::string error;
    std::vector<CalculationRecord> listed;
    const std::string next = c.next;
    if (next == "read") {
      // Without the right to write it leaves the file alone and reads only
      // what was there before the save.
      ASSERT_TRUE(ReadRecordFile(FilePath(Sex::kMale), &listed, &error))
          << error;
      EXPECT_EQ(Keys(listed), Keys(ListOf(image)));
      EXPECT_FALSE(KeyExists(RecordKeyText(NumberedRecord(999)), Sex::kMale));
    } else if (next == "save") {
      ASSERT_EQ(AppendRecord(Sex::kMale, NumberedRecord(998), &error),
                AppendResult::kAppended)
          << error;
    }
    ASSERT_TRUE(ListRecords(Sex::kMale, &listed, &error)) << error;
    std::vector<CalculationRecord> expected = ListOf(image);
    if (next == "save") expected.push_back(NumberedRecord(998));
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(SerializeRecord(listed[i]), SerializeRecord(expected[i]))
          << "row " << i;
    }
    // The file is what it was (a partial record of another program's as it
    // was) plus what was saved since, and nothing else is left in the folder.
    std::string after = ReadBytes(FilePath(Sex::kMale));
    EXPECT_EQ(after.substr(0, image.size()), image);
    if (next != "save") {
      EXPECT_EQ(after.size(), image.size());
    }
    EXPECT_EQ(FolderEntries(folder_),
              std::vector<std::string>{"VuduzivAdirOrozadu.vid"});
  }
}

TEST_F(RecordCrashTest, KillAtRandomMomentsNeverTearsARecord) {
  // The child appends records 0, 1, 2, ... and deletes the oldest after every
  // third; whenever it dies, the next operation must find whole records in
  // order. The delay counts from the child's first save, so every round
  // kills a child at work.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delay(0, 40000);
  int nonEmpty = 0;
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::filesystem::remove(FilePath(Sex::kFemale));
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = Spawn([&] {
      close(started[0]);
      std::string error;
      for (int n = 0;; ++n) {
        if (AppendRecord(Sex::kFemale, NumberedRecord(n), &error) !=
            AppendResult::kAppended) {
          return 1;
        }
        if (n == 0 && (write(started[1], "s", 1) != 1 || close(started[1]))) {
          return 3;
        }
        if (n % 3 == 2) {
          std::vector<CalculationRecord> listed;
          if (!ListRecords(Sex::kFemale, &listed, &error) ||
              !DeleteRecordAt(Sex::kFemale, 0, static_cast<int>(listed.size()),
                              RecordKeyText(listed[0]), &error)) {
            return 2;
          }
        }
      }
    });
    close(started[1]);
    char signal = 0;
    ASSERT_EQ(read(started[0], &signal, 1), 1) << "child never saved";
    close(started[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGKILL);
    const Ending ending = Wait(child);
    ASSERT_TRUE(ending.killed) << "child stopped by itself: " << ending.status;

    std::vector<CalculationRecord> listed;
    std::string error;
    ASSERT_TRUE(ListRecords(Sex::kFemale, &listed, &error)) << error;
    const std::string image = ReadBytes(FilePath(Sex::kFemale));
    ASSERT_EQ(image.size() % kRecordSize, 0u);
    ASSERT_EQ(listed.size(), image.size() / kRecordSize);
    int previous = -1;
    for (std::size_t at = 0; at < image.size(); at += kRecordSize) {
      const CalculationRecord record =
          ParseRecord(std::span<const std::uint8_t>(
              reinterpret_cast<const std::uint8_t*>(image.data() + at),
              kRecordSize));
      const int n = std::stoi(RecordDescriptionText(record).substr(7));
      EXPECT_GT(n, previous);
      EXPECT_EQ(SerializeRecord(record), SerializeRecord(NumberedRecord(n)));
      previous = n;
    }
    nonEmpty += image.empty() ? 0 : 1;
    // A delete tidies what a killed one left.
    if (!listed.empty()) {
      ASSERT_TRUE(DeleteRecordAt(Sex::kFemale, 0,
                                 static_cast<int>(listed.size()), "", &error))
          << error;
    }
    EXPECT_EQ(FolderEntries(folder_),
              std::vector<std::string>{"VarnokFemaleRecords.rec"});
  }
  EXPECT_GT(nonEmpty, 0);
}

TEST_F(RecordCrashTest, WindowsSavingAndDeletingAtOnceLoseNothing) {
  // Records 5000 and up are there before; one process deletes them while two
  // others append 500 records each.
  std::vector<CalculationRecord> seeded;
  for (int n = 5000; n < 5040; ++n) seeded.push_back(NumberedRecord(n));
  WriteBytes(FilePath(Sex::kMale), FileImage(seeded));

  const auto appender = [](int first) {
    return [first] {
      std::string error;
      for (int n = first; n < first + 500; ++n) {
        if (AppendRecord(Sex::kMale, NumberedRecord(n), &error) !=
            AppendResult::kAppended) {
          return 1;
        }
      }
      return 0;
    };
  };
  const auto deleter = [] {
    std::string error;
    for (int n = 5000; n < 5040;) {
      std::vector<CalculationRecord> listed;
      if (!ListRecords(Sex::kMale, &listed, &error)) return 1;
      const std::string key = RecordKeyText(NumberedRecord(n));
      const auto keys = Keys(listed);
      const auto found = std::find(keys.begin(), keys.end(), key);
      if (found == keys.end()) return 2;
      // A save between listing and deleting makes the list stale: list again.
      if (DeleteRecordAt(Sex::kMale, static_cast<int>(found - keys.begin()),
                         static_cast<int>(listed.size()), key, &error)) {
        ++n;
      }
    }
    return 0;
  };
  const pid_t first = Spawn(appender(0));
  const pid_t second = Spawn(appender(1000));
  const pid_t third = Spawn(deleter);
  for (const pid_t pid : {first, second, third}) {
    const Ending ending = Wait(pid);
    EXPECT_FALSE(ending.killed);
    EXPECT_EQ(ending.status, 0);
  }

  std::vector<CalculationRecord> listed;
  std::string error;
  ASSERT_TRUE(ListRecords(Sex::kMale, &listed, &error)) << error;
  ASSERT_EQ(listed.size(), 1000u);
  std::vector<int> fromFirst, fromSecond;
  for (const CalculationRecord& record : listed) {
    const int n = std::stoi(RecordDescriptionText(record).substr(7));
    EXPECT_EQ(SerializeRecord(record), SerializeRecord(NumberedRecord(n)));
    (n < 1000 ? fromFirst : fromSecond).push_back(n);
  }
  // Each writer's records are all there, in the order it saved them.
  ASSERT_EQ(fromFirst.size(), 500u);
  ASSERT_EQ(fromSecond.size(), 500u);
  for (std::size_t i = 0; i < 500; ++i) {
    EXPECT_EQ(fromFirst[i], static_cast<int>(i));
    EXPECT_EQ(fromSecond[i], 1000 + static_cast<int>(i));
  }
  EXPECT_EQ(FolderEntries(folder_),
            std::vector<std::string>{"VuduzivAdirOrozadu.vid"});
}

}  // namespace
}  // namespace varnok
