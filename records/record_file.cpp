#include "records/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <new>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/files.h"
#include "records/locked_record_file.h"
#include "records/record_journal.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using platform::FileHandle;
using platform::Files;
using record_io::Checksum;
using record_io::EncodeJournal;
using record_io::JournalBytes;
using record_io::JournalPath;
using record_io::kChunkRecords;
using record_io::KeyMatches;
using record_io::kRecord;
using record_io::OpenForReading;
using record_io::OpenLocked;
using record_io::ReadAt;
using record_io::Reason;
using record_io::RecordCount;
using record_io::RecordFile;
using record_io::ScanRecords;
using record_io::WriteAt;

void SetError(std::string* out, std::string text) {
  if (out != nullptr) *out = std::move(text);
}

// The file, when there is one; the user is told otherwise. The settings are
// read once.
bool FindFile(Sex sex, const char* doing, RecordLocation* found,
              std::string* error) {
  RecordLocation& location = *found;
  location = LocateRecordFile(sex);
  if (location.path.empty()) {
    SetError(error, "Cannot " + std::string(doing) + " " +
                        std::string(RecordFileName(sex)) + ": " +
                        (location.problem.empty()
                             ? "no installation folder of Desktop Varnok is "
                               "recorded. Install the program with "
                               "GirvaneInstaller first."
                             : location.problem + "."));
    return false;
  }
  return true;
}

std::string TempPrefix(const fs::path& path) {
  return "." + path.filename().string() + ".del-";
}

std::string CannotRead(const fs::path& path, const std::string& reason) {
  return "Cannot read the saved calculations in " + path.string() + ": " +
         reason + ".";
}

// The reason a file or folder could not be made in the record file's folder,
// which names the folder: the record file itself may well allow writing.
std::string FolderRefuses(const fs::path& path, int error) {
  return "no file can be made in the folder " + path.parent_path().string() +
         " (" + Reason(error) + ").";
}

// Opens the sex's file to show what it holds, as the Open list and the
// Graph window do. Nothing can have been saved without a folder, and
// nothing is made in the root folder on its behalf: then there is no file;
// nor while the user's data folder waits for the first save.
bool OpenToShow(Sex sex, fs::path* path, RecordFile* file, std::string* error) {
  const RecordLocation location = LocateRecordFile(sex);
  std::error_code ignored;
  if (location.path.empty() ||
      (location.inUserData &&
       !fs::is_directory(location.path.parent_path(), ignored))) {
    file->missing = true;
    return true;
  }
  *path = location.path;
  if (const int e = OpenForReading(*path, file)) {
    SetError(error, CannotRead(*path, Reason(e)));
    return false;
  }
  return true;
}

bool ListFile(const fs::path& path, const RecordFile& file,
              std::vector<CalculationRecord>* records, std::string* error) {
  records->clear();
  if (file.missing) return true;
  const long long count = RecordCount(file.length);
  // Rows are numbered with an int; and whatever the address space, a list
  // of all the records must fit in it.
  if (count > INT_MAX ||
      static_cast<unsigned long long>(count) > records->max_size()) {
    SetError(error, CannotRead(path, "its " + std::to_string(count) +
                                         " records are more than a list "
                                         "can hold"));
    return false;
  }
  try {
    records->reserve(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    SetError(error, CannotRead(path, "there is not enough memory to list its " +
                                         std::to_string(count) + " records"));
    return false;
  }
  int failed = 0;
  const bool ok =
      ScanRecords(file.fd.get(), file.length, &failed, [&](auto bytes) {
        records->push_back(ParseRecord(bytes));
        return true;
      });
  if (!ok) {
    records->clear();
    SetError(error, CannotRead(path, Reason(failed)));
  }
  return ok;
}

// The tail of the open file: its last `limit` records, the count of all.
bool ReadTail(const fs::path& path, const RecordFile& file, std::size_t limit,
              RecentRecords* recent, std::string* error) {
  const off_t count = static_cast<off_t>(RecordCount(file.length));
  const off_t skip =
      count > static_cast<off_t>(limit) ? count - static_cast<off_t>(limit) : 0;
  const off_t start = skip * kRecord;
  std::vector<std::uint8_t> tail(static_cast<std::size_t>(file.length - start));
  int failed = 0;
  const ssize_t got =
      ReadAt(file.fd.get(), tail.data(), tail.size(), start, &failed);
  if (got < 0) {
    SetError(error, CannotRead(path, Reason(failed)));
    return false;
  }
  recent->total = static_cast<long long>(count);
  for (std::size_t at = 0; at < static_cast<std::size_t>(got);
       at += kRecordSize) {
    const std::size_t size =
        std::min(kRecordSize, static_cast<std::size_t>(got) - at);
    recent->records.push_back(
        ParseRecord(std::span<const std::uint8_t>(tail.data() + at, size)));
  }
  return true;
}

// Copies [from, from + count) of `in` to `out` at `to`, a chunk at a time.
// Chunks of zeros are not written: they stay holes, which read as zeros once
// the caller sets the length, so a sparse file stays sparse.
bool CopyRange(int in, off_t from, off_t count, int out, off_t to,
               std::vector<std::uint8_t>& chunk, int* error) {
  while (count > 0) {
    const std::size_t want = static_cast<std::size_t>(
        std::min<off_t>(count, static_cast<off_t>(chunk.size())));
    const ssize_t got = ReadAt(in, chunk.data(), want, from, error);
    if (got < 0) return false;
    // The file is shorter than its length said only if another program cut
    // it; what is missing reads as zeros, as a partial record does.
    const std::size_t size = static_cast<std::size_t>(got);
    const bool zeros =
        std::all_of(chunk.begin(), chunk.begin() + static_cast<long>(size),
                    [](std::uint8_t b) { return b == 0; });
    if (!zeros && !WriteAt(out, chunk.data(), size, to, error)) return false;
    from += static_cast<off_t>(want);
    to += static_cast<off_t>(want);
    count -= static_cast<off_t>(want);
  }
  return true;
}

}  // namespace

fs::path RecordFilePath(Sex sex) {
  const RecordLocation location = LocateRecordFile(sex);
  return location.path.empty() ? fs::path("/") / RecordFileName(sex)
                               : location.path;
}

AppendResult AppendRecord(Sex sex, const CalculationRecord& record,
                          std::string* error) {
  RecordLocation location;
  if (!FindFile(sex, "save the calculation in", &location, error)) {
    return AppendResult::kFailed;
  }
  const fs::path& path = location.path;
  const auto fail = [&](const std::string& reason) {
    SetError(error,
             "Cannot save the calculation in " + path.string() + ": " + reason);
    return AppendResult::kFailed;
  };
  // The user's data folder comes with the first save, for the user alone.
  std::string folderError;
  if (location.inUserData &&
      !platform::MakeFolders(path.parent_path(), kUserDataFolderMode,
                             &folderError)) {
    return fail(folderError + ".");
  }
  RecordFile file;
  if (const int e = OpenLocked(path, O_RDWR | O_CREAT, LOCK_EX, &file)) {
    return fail(Reason(e) + ".");
  }
  const off_t length = file.length;
  int failed = 0;
  const std::string key = RecordKeyText(record);
  bool duplicate = false;
  if (!ScanRecords(file.fd.get(), length, &failed, [&](auto bytes) {
        duplicate = KeyMatches(bytes, key);
        return !duplicate;
      })) {
    return fail(Reason(failed) + ". The file was left as it was.");
  }
  if (duplicate) return AppendResult::kDuplicateKey;

  const off_t offset = static_cast<off_t>(RecordCount(length)) * kRecord;
  const RecordBytes bytes = SerializeRecord(record);
  const fs::path journalPath = JournalPath(path);
  const JournalBytes journal =
      EncodeJournal({.oldLength = static_cast<std::uint64_t>(length),
                     .offset = static_cast<std::uint64_t>(offset),
                     .inode = static_cast<std::uint64_t>(file.info.st_ino),
                     .recordSum = Checksum(bytes)});
  FileHandle out(Files().Open(
      journalPath.c_str(),
      O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600));
  if (out.get() < 0) {
    return fail(FolderRefuses(path, errno) + " The file was left as it was.");
  }
  // Only a whole, synced journal may stand for the save, its name synced in
  // the folder too where the folder allows it: else a crash could tear a
  // record that no journal names.
  if (!WriteAt(out.get(), journal.data(), journal.size(), 0, &failed) ||
      Files().FSync(out.get()) != 0 || out.Close() != 0) {
    if (failed == 0) failed = errno;
    out.Reset();
    Files().Unlink(journalPath.c_str());
    return fail(Reason(failed) + ". The file was left as it was.");
  }
  platform::SyncFolder(path.parent_path());

  if (!WriteAt(file.fd.get(), bytes.data(), bytes.size(), offset, &failed) ||
      Files().FSync(file.fd.get()) != 0) {
    if (failed == 0) failed = errno;
    // Put the length back so no partial record stays behind; should that
    // fail too, the journal stays and the next operation puts it back.
    if (Files().FTruncate(file.fd.get(), length) != 0 ||
        Files().FSync(file.fd.get()) != 0) {
      return fail(Reason(failed) +
                  ". The file could not be restored to its old length "
                  "either: " +
                  Reason(errno) + ".");
    }
    Files().Unlink(journalPath.c_str());
    return fail(Reason(failed) + ". The file was left as it was.");
  }
  // The record is whole and synced; a journal that outlives this is
  // recognised as finished.
  Files().Unlink(journalPath.c_str());
  return AppendResult::kAppended;
}

bool KeyExists(std::string_view key, Sex sex) {
  const RecordLocation location = LocateRecordFile(sex);
  if (location.path.empty()) return false;
  RecordFile file;
  if (OpenLocked(location.path, O_RDONLY, LOCK_SH, &file) != 0) {
    return false;
  }
  bool found = false;
  int failed = 0;
  if (!ScanRecords(file.fd.get(), file.length, &failed, [&](auto bytes) {
        found = KeyMatches(bytes, key);
        return !found;
      })) {
    return false;
  }
  return found;
}

bool ListRecords(Sex sex, std::vector<CalculationRecord>* records,
                 std::string* error) {
  records->clear();
  fs::path path;
  RecordFile file;
  return OpenToShow(sex, &path, &file, error) &&
         ListFile(path, file, records, error);
}

bool ReadRecordAt(Sex sex, int index, CalculationRecord* record,
                  std::string* error) {
  RecordLocation location;
  if (!FindFile(sex, "open the calculation from", &location, error)) {
    return false;
  }
  const fs::path& path = location.path;
  const auto fail = [&](const std::string& reason) {
    SetError(error, "Cannot open the calculation from " + path.string() + ": " +
                        reason);
    return false;
  };
  RecordFile file;
  if (const int e = OpenForReading(path, &file)) return fail(Reason(e) + ".");
  std::uint8_t bytes[kRecordSize];
  int failed = 0;
  const off_t offset = static_cast<off_t>(index) * kRecord;
  const ssize_t got = file.missing || index < 0 || offset >= file.length
                          ? 0
                          : ReadAt(file.fd.get(), bytes,
                                   static_cast<std::size_t>(std::min<off_t>(
                                       kRecord, file.length - offset)),
                                   offset, &failed);
  if (got < 0) return fail(Reason(failed) + ".");
  if (got == 0) return fail("it is no longer in the file.");
  *record = ParseRecord(
      std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(got)));
  return true;
}

bool DeleteRecordAt(Sex sex, int index, int rowCount,
                    std::string_view expectedKey, std::string* error) {
  RecordLocation location;
  if (!FindFile(sex, "delete the calculation from", &location, error)) {
    return false;
  }
  const fs::path& path = location.path;
  const auto fail = [&](const std::string& reason) {
    SetError(error, "Cannot delete the calculation from " + path.string() +
                        ": " + reason);
    return false;
  };
  RecordFile file;
  if (const int e = OpenLocked(path, O_RDWR | O_CREAT, LOCK_EX, &file)) {
    return fail(Reason(e) + ".");
  }
  const int in = file.fd.get();
  int failed = 0;
  const off_t length = file.length;
  const off_t rows = static_cast<off_t>(RecordCount(length));
  if (index < 0 || rows != rowCount || index >= rows) {
    return fail(
        "another window changed the file since the list was shown. "
        "The file was left as it was.");
  }
  const off_t cut = static_cast<off_t>(index) * kRecord;
  std::uint8_t victim[kRecordSize] = {};
  if (ReadAt(in, victim, kRecordSize, cut, &failed) < 0) {
    return fail(Reason(failed) + ". The file was left as it was.");
  }
  if (!expectedKey.empty() &&
      !KeyMatches(std::span<const std::uint8_t>(victim, kRecordSize),
                  expectedKey)) {
    return fail(
        "another window changed the file since the list was shown. "
        "The file was left as it was.");
  }

  // Temporary files of deletes killed before their rename.
  platform::RemoveStaleTemporaries(path.parent_path(), TempPrefix(path));
  std::string temp =
      (path.parent_path() / TempPrefix(path)).string() + "XXXXXX";
  FileHandle out(Files().MakeTemp(temp.data()));
  if (out.get() < 0) {
    return fail(FolderRefuses(path, errno) + " The file was left as it was.");
  }
  const auto abandon = [&](int e) {
    out.Reset();
    Files().Unlink(temp.c_str());
    return fail(Reason(e) + ". The file was left as it was.");
  };
  if (Files().FChmod(out.get(), file.info.st_mode & 07777) != 0) {
    return abandon(errno);
  }
  // The records before the row and after it, a chunk at a time whatever the
  // file's size; a short last record is padded with zeros, as it reads.
  std::vector<std::uint8_t> chunk(kChunkRecords * kRecordSize);
  const off_t after = std::min(cut + kRecord, length);
  if (!CopyRange(in, 0, cut, out.get(), 0, chunk, &failed) ||
      !CopyRange(in, after, length - after, out.get(), cut, chunk, &failed)) {
    return abandon(failed);
  }
  if (Files().FTruncate(out.get(), (rows - 1) * kRecord) != 0) {
    return abandon(errno);
  }
  if (Files().FSync(out.get()) != 0) return abandon(errno);
  if (out.Close() != 0) return abandon(errno);
  if (Files().Rename(temp.c_str(), path.c_str()) != 0) return abandon(errno);
  platform::SyncFolder(path.parent_path());
  return true;
}

bool ReadRecentRecords(Sex sex, std::size_t limit, RecentRecords* recent,
                       std::string* error) {
  *recent = {};
  fs::path path;
  RecordFile file;
  return OpenToShow(sex, &path, &file, error) &&
         (file.missing || ReadTail(path, file, limit, recent, error));
}

bool ReadRecentRecordFile(const fs::path& path, std::size_t limit,
                          RecentRecords* recent, std::string* error) {
  *recent = {};
  RecordFile file;
  if (const int e = OpenLocked(path, O_RDONLY, LOCK_SH, &file)) {
    SetError(error, CannotRead(path, Reason(e)));
    return false;
  }
  return ReadTail(path, file, limit, recent, error);
}

bool ReadRecordFile(const fs::path& path,
                    std::vector<CalculationRecord>* records,
                    std::string* error) {
  records->clear();
  RecordFile file;
  if (const int e = OpenLocked(path, O_RDONLY, LOCK_SH, &file)) {
    SetError(error, "Cannot read " + path.string() + ": " + Reason(e) + ".");
    return false;
  }
  return ListFile(path, file, records, error);
}

bool VisitRecordFile(const fs::path& path,
                     const std::function<bool(const CalculationRecord&)>& visit,
                     std::string* error) {
  RecordFile file;
  if (const int e = OpenLocked(path, O_RDONLY, LOCK_SH, &file)) {
    SetError(error, "Cannot read " + path.string() + ": " + Reason(e) + ".");
    return false;
  }
  // The records below the length found under the lock never change in this
  // file: a save only adds past them (and undoes only what it added), and a
  // delete renames a new file over this one. So the lock is let go before
  // the visits, which may wait long on a slow reader of their output, while
  // a save would wait for the lock.
  Files().Lock(file.fd.get(), LOCK_UN);
  int failed = 0;
  if (!ScanRecords(file.fd.get(), file.length, &failed,
                   [&](auto bytes) { return visit(ParseRecord(bytes)); })) {
    SetError(error, CannotRead(path, Reason(failed)));
    return false;
  }
  return true;
}

}  // namespace varnok
