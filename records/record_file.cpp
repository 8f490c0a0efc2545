#include "records/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/files.h"
#include "settings/installation.h"
#include "settings/preferences.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using platform::FileHandle;
using platform::Files;

constexpr off_t kRecord = static_cast<off_t>(kRecordSize);
// Records read per call while scanning a file.
constexpr std::size_t kChunkRecords = 4096;
// An open refused because the path names a FIFO, a device, a socket, or a
// folder opened for reading.
constexpr int kNotRegular = -1;

std::string Reason(int error) {
  return error == kNotRegular ? "it is not a regular file"
                              : std::strerror(error);
}

void SetError(std::string* out, std::string text) {
  if (out != nullptr) *out = std::move(text);
}

fs::path PathIn(const std::string& folder, Sex sex) {
  return folder + "/" + std::string(RecordFileName(sex));
}

// The file when a folder is recorded; the user is told otherwise. The hive
// is read once.
bool FindFile(Sex sex, const char* doing, fs::path* path, std::string* error) {
  const std::string folder = ReadInstallFolder(kProgramKey);
  if (folder.empty()) {
    const std::string problem = InstallFolderProblem();
    SetError(error, "Cannot " + std::string(doing) + " " +
                        std::string(RecordFileName(sex)) + ": " +
                        (problem.empty()
                             ? "no installation folder of Desktop Varnok is "
                               "recorded. Install the program with "
                               "GirvaneInstaller first."
                             : problem + "."));
    return false;
  }
  *path = PathIn(folder, sex);
  return true;
}

// Reads [offset, offset + count) into `out`; stops early only at the end of
// the file. Returns the number of bytes read, or -1 with `error`.
ssize_t ReadAt(int fd, std::uint8_t* out, std::size_t count, off_t offset,
               int* error) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = Files().PRead(fd, out + done, count - done,
                                    offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = errno;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

bool WriteAt(int fd, const std::uint8_t* data, std::size_t count, off_t offset,
             int* error) {
  if (platform::WriteAllAt(fd, data, count, offset)) return true;
  *error = errno;
  return false;
}

// 64-bit FNV-1a: enough to tell a whole record or journal from a torn one.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const std::uint8_t byte : bytes) {
    hash = (hash ^ byte) * 0x100000001b3u;
  }
  return hash;
}

// A save in progress. It is written and synced beside the record file before
// the record, and removed after it: a kill or a power cut can tear a record
// (a write crossing a page boundary is not atomic), and whoever next holds
// the file's lock finds the journal and takes the file back to its old
// length unless the record it names is there whole.
struct Journal {
  std::uint64_t oldLength = 0;
  std::uint64_t offset = 0;  // where the record goes
  std::uint64_t inode = 0;   // of the record file, to spot a replaced file
  std::uint64_t recordSum = 0;
};

constexpr std::array<std::uint8_t, 8> kJournalMagic = {'V', 'a', 'r', 'n',
                                                       'o', 'k', 'J', '1'};
constexpr std::size_t kJournalFields = 4;
// The magic, the fields, and a checksum of both: a journal torn while it was
// written fails the checksum, and then the save it was for never started.
constexpr std::size_t kJournalSize = 8 + 8 * kJournalFields + 8;
using JournalBytes = std::array<std::uint8_t, kJournalSize>;

fs::path JournalPath(const fs::path& path) {
  return path.parent_path() / ("." + path.filename().string() + ".journal");
}

void PutU64(std::uint8_t* out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i)
    out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t GetU64(const std::uint8_t* in) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= std::uint64_t{in[i]} << (8 * i);
  return value;
}

JournalBytes EncodeJournal(const Journal& journal) {
  JournalBytes bytes{};
  std::copy(kJournalMagic.begin(), kJournalMagic.end(), bytes.begin());
  const std::uint64_t fields[kJournalFields] = {
      journal.oldLength, journal.offset, journal.inode, journal.recordSum};
  for (std::size_t i = 0; i < kJournalFields; ++i) {
    PutU64(bytes.data() + 8 + 8 * i, fields[i]);
  }
  PutU64(bytes.data() + kJournalSize - 8,
         Checksum(std::span(bytes.data(), kJournalSize - 8)));
  return bytes;
}

bool DecodeJournal(std::span<const std::uint8_t> bytes, Journal* journal) {
  if (bytes.size() != kJournalSize ||
      !std::equal(kJournalMagic.begin(), kJournalMagic.end(), bytes.begin()) ||
      GetU64(bytes.data() + kJournalSize - 8) !=
          Checksum(bytes.first(kJournalSize - 8))) {
    return false;
  }
  std::uint64_t* const fields[kJournalFields] = {
      &journal->oldLength, &journal->offset, &journal->inode,
      &journal->recordSum};
  for (std::size_t i = 0; i < kJournalFields; ++i) {
    *fields[i] = GetU64(bytes.data() + 8 + 8 * i);
  }
  return true;
}

enum class JournalState { kNone, kInvalid, kValid };

// Reads the journal at `path` without blocking; anything but a regular file
// of the right size and checksum is invalid. Returns errno, or 0.
int ReadJournal(const fs::path& path, JournalState* state, Journal* journal) {
  *state = JournalState::kNone;
  FileHandle fd(
      Files().Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY, 0));
  if (fd.get() < 0) return errno == ENOENT ? 0 : errno;
  *state = JournalState::kInvalid;
  struct stat info;
  if (Files().FStat(fd.get(), &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return 0;
  std::array<std::uint8_t, kJournalSize + 1> bytes{};
  int failed = 0;
  const ssize_t got = ReadAt(fd.get(), bytes.data(), bytes.size(), 0, &failed);
  if (got < 0) return failed;
  if (DecodeJournal(std::span(bytes.data(), static_cast<std::size_t>(got)),
                    journal)) {
    *state = JournalState::kValid;
  }
  return 0;
}

// How much of the file `journal` leaves standing: all of it when the record
// it names is there whole (the save finished, only its cleanup did not) or
// when the file is not the one it was written for; else the old length.
int KeptLength(int fd, const struct stat& info, const Journal& journal,
               off_t* kept) {
  const auto length = static_cast<std::uint64_t>(info.st_size);
  *kept = info.st_size;
  if (journal.inode != static_cast<std::uint64_t>(info.st_ino) ||
      length <= journal.oldLength) {
    return 0;
  }
  if (length == journal.offset + kRecordSize) {
    std::uint8_t record[kRecordSize];
    int failed = 0;
    const ssize_t got = ReadAt(fd, record, kRecordSize,
                               static_cast<off_t>(journal.offset), &failed);
    if (got < 0) return failed;
    if (got == static_cast<ssize_t>(kRecordSize) &&
        Checksum(record) == journal.recordSum) {
      return 0;
    }
  }
  *kept = static_cast<off_t>(journal.oldLength);
  return 0;
}

// Settles the save that `path`'s journal names. With `repair` (the caller
// holds the exclusive lock and may write) the file is cut back and the
// journal removed; without, `length` only leaves out what would be cut.
// `length` is the number of bytes that hold records; `status` is the file's
// status under the lock, before any repair. Returns errno, or 0.
int Settle(const fs::path& path, int fd, bool repair, off_t* length,
           struct stat* status) {
  if (Files().FStat(fd, status) != 0) return errno;
  const struct stat& info = *status;
  *length = info.st_size;
  const fs::path journalPath = JournalPath(path);
  JournalState state;
  Journal journal;
  if (const int e = ReadJournal(journalPath, &state, &journal)) return e;
  if (state == JournalState::kNone) return 0;
  if (state == JournalState::kValid) {
    if (const int e = KeptLength(fd, info, journal, length)) return e;
  }
  if (!repair) return 0;
  if (*length < info.st_size) {
    if (Files().FTruncate(fd, *length) != 0 || Files().FSync(fd) != 0) {
      return errno;
    }
  }
  // A journal that stays (a folder that allows no removal) only repeats this.
  Files().Unlink(journalPath.c_str());
  return 0;
}

// Whether `path` still names the file open as `opened`: a delete replaces the
// file by renaming a new one over it. Returns errno, ENOENT when it names
// nothing.
int NamesFile(const fs::path& path, const struct stat& opened, bool* same) {
  struct stat named;
  if (Files().Stat(path.c_str(), &named) != 0) return errno;
  *same = opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
  return 0;
}

// A record file open under its lock, and how much of it holds records.
struct RecordFile {
  FileHandle fd;
  off_t length = 0;
  // Its status once locked (the length aside, which Settle may have cut).
  struct stat info {};
  // No file, and none could be made in an existing folder (see ListRecords).
  bool missing = false;
};

// Opens `path` with `flags` and takes the lock `lock` (LOCK_SH or LOCK_EX),
// for every operation alike. Only a regular file is opened, and the open
// never blocks: a FIFO or a device in the file's place is refused, not
// waited on. A lock won on a file that a delete has meanwhile replaced is
// worthless, so the open is retried until the file locked is the one the
// path names. A save that was cut short is then settled: repaired when the
// file was opened for writing (a shared lock is traded for the exclusive
// one to do so), else only left out of the length. Returns errno, or
// kNotRegular.
int OpenLocked(const fs::path& path, int flags, int lock, RecordFile* file) {
  struct stat info;
  // A folder is left to the open, which refuses writing to it.
  if (Files().Stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) &&
      !S_ISDIR(info.st_mode)) {
    return kNotRegular;
  }
  const bool writable = (flags & O_ACCMODE) == O_RDWR;
  for (int attempt = 0; attempt < 100; ++attempt) {
    FileHandle fd(
        Files().Open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY, 0666));
    if (fd.get() < 0) return errno;
    if (Files().FStat(fd.get(), &info) != 0) return errno;
    if (!S_ISREG(info.st_mode)) return kNotRegular;
    if (Files().Lock(fd.get(), lock) != 0) return errno;
    bool same = false;
    if (const int e = NamesFile(path, info, &same)) {
      // Removed meanwhile: try again, so a creating open makes a new one.
      if (e == ENOENT) continue;
      return e;
    }
    if (!same) continue;
    struct stat journal;
    bool repair = writable && lock == LOCK_EX;
    if (writable && !repair &&
        Files().Stat(JournalPath(path).c_str(), &journal) == 0) {
      // Converting the lock may let a writer in first, who may replace the
      // file: look again once it is held.
      if (Files().Lock(fd.get(), LOCK_EX) != 0) return errno;
      if (const int e = NamesFile(path, info, &same)) {
        if (e == ENOENT) continue;
        return e;
      }
      if (!same) continue;
      repair = true;
    }
    if (const int e =
            Settle(path, fd.get(), repair, &file->length, &file->info)) {
      return e;
    }
    file->fd.Reset(fd.Release());
    file->missing = false;
    return 0;
  }
  return EAGAIN;
}

// Opens for reading and writing, creating the file; a file or folder that
// allows only reading is still read. `missing` is set when there is no file
// and none could be made in an existing folder: an empty list, not a fault.
int OpenForReading(const fs::path& path, RecordFile* file) {
  const int created = OpenLocked(path, O_RDWR | O_CREAT, LOCK_SH, file);
  if (created == 0) return 0;
  if (created != EACCES && created != EROFS && created != EPERM) {
    return created;
  }
  const int readOnly = OpenLocked(path, O_RDONLY, LOCK_SH, file);
  if (readOnly == ENOENT) {
    file->missing = true;
    file->length = 0;
    return 0;
  }
  return readOnly;
}

// Hands every record of the first `length` bytes of the open file, in order,
// to `take`, which may stop the scan by returning false; a partial last
// record is padded with zeros. One chunk is held in memory at a time.
template <typename Take>
bool ScanRecords(int fd, off_t length, int* error, Take take) {
  std::vector<std::uint8_t> chunk(kChunkRecords * kRecordSize);
  for (off_t offset = 0; offset < length;) {
    const std::size_t want = static_cast<std::size_t>(
        std::min<off_t>(length - offset, static_cast<off_t>(chunk.size())));
    const ssize_t got = ReadAt(fd, chunk.data(), want, offset, error);
    if (got < 0) return false;
    if (got == 0) break;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);
         at += kRecordSize) {
      const std::size_t size =
          std::min(kRecordSize, static_cast<std::size_t>(got) - at);
      if (!take(std::span<const std::uint8_t>(chunk.data() + at, size))) {
        return true;
      }
    }
    offset += got;
  }
  return true;
}

bool KeyMatches(std::span<const std::uint8_t> record, std::string_view key) {
  char stored[kKeySize] = {};
  std::memcpy(stored, record.data(), std::min(record.size(), kKeySize));
  char wanted[kKeySize] = {};
  std::memcpy(wanted, key.data(), std::min(key.size(), kKeySize));
  return std::strncmp(stored, wanted, kKeySize) == 0;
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

long long RecordCount(off_t length) {
  return static_cast<long long>((length + kRecord - 1) / kRecord);
}

// Opens the sex's file to show what it holds, as the Open list and the
// Graph window do. Nothing can have been saved without a folder, and
// nothing is made in the root folder on its behalf: then there is no file.
bool OpenToShow(Sex sex, fs::path* path, RecordFile* file, std::string* error) {
  const std::string folder = ReadInstallFolder(kProgramKey);
  if (folder.empty()) {
    file->missing = true;
    return true;
  }
  *path = PathIn(folder, sex);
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

std::string_view RecordFileName(Sex sex) {
  return kRecordFiles[sex == Sex::kMale ? 0 : 1];
}

fs::path RecordFilePath(Sex sex) {
  return PathIn(ReadInstallFolder(kProgramKey), sex);
}

AppendResult AppendRecord(Sex sex, const CalculationRecord& record,
                          std::string* error) {
  fs::path path;
  if (!FindFile(sex, "save the calculation in", &path, error)) {
    return AppendResult::kFailed;
  }
  const auto fail = [&](const std::string& reason) {
    SetError(error,
             "Cannot save the calculation in " + path.string() + ": " + reason);
    return AppendResult::kFailed;
  };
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
  const std::string folder = ReadInstallFolder(kProgramKey);
  if (folder.empty()) return false;
  RecordFile file;
  if (OpenLocked(PathIn(folder, sex), O_RDONLY, LOCK_SH, &file) != 0) {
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
  fs::path path;
  if (!FindFile(sex, "open the calculation from", &path, error)) return false;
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
  fs::path path;
  if (!FindFile(sex, "delete the calculation from", &path, error)) {
    return false;
  }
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
