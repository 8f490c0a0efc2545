#include "records/record_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files.h"
#include "settings/preferences.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using platform::Files;

constexpr off_t kRecord = static_cast<off_t>(kRecordSize);
// Records read per call while scanning a file.
constexpr std::size_t kChunkRecords = 4096;

std::string Reason(int error) { return std::strerror(error); }

void SetError(std::string* out, std::string text) {
  if (out != nullptr) *out = std::move(text);
}

// The folder when one is recorded; the user is told otherwise.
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
  *path = RecordFilePath(sex);
  return true;
}

class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Reset(); }
  int get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) Files().Close(fd_);
    fd_ = fd;
  }
  int Release() { return std::exchange(fd_, -1); }
  // Closes now and reports what close said.
  int Close() {
    const int result = fd_ >= 0 ? Files().Close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_ = -1;
};

// Opens `path` and takes the lock. A delete replaces the file by renaming a
// new one over it, so a lock won on the old file is worthless: retry until
// the file locked is the one the path names. Returns errno on failure.
int OpenLocked(const fs::path& path, int flags, int lock, FileHandle* file) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    FileHandle fd(Files().Open(path.c_str(), flags, 0666));
    if (fd.get() < 0) return errno;
    if (Files().Lock(fd.get(), lock) != 0) return errno;
    struct stat opened, named;
    if (Files().FStat(fd.get(), &opened) != 0) return errno;
    if (Files().Stat(path.c_str(), &named) != 0) {
      if (errno != ENOENT) return errno;
      // Removed meanwhile: try again, so a creating open makes a new one.
      continue;
    }
    if (opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
      file->Reset(fd.Release());
      return 0;
    }
  }
  return EAGAIN;
}

// Opens for reading and writing, creating the file; a file or folder that
// allows only reading is still read. `*missing` is set when there is no file
// and none could be made in an existing folder: an empty list, not a fault.
int OpenForReading(const fs::path& path, FileHandle* file, bool* missing) {
  *missing = false;
  const int created = OpenLocked(path, O_RDWR | O_CREAT, LOCK_SH, file);
  if (created == 0) return 0;
  if (created != EACCES && created != EROFS && created != EPERM) {
    return created;
  }
  const int readOnly = OpenLocked(path, O_RDONLY, LOCK_SH, file);
  if (readOnly == ENOENT) {
    *missing = true;
    return 0;
  }
  return readOnly;
}

bool Length(int fd, off_t* length, int* error) {
  struct stat info;
  if (Files().FStat(fd, &info) != 0) {
    *error = errno;
    return false;
  }
  *length = info.st_size;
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
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = Files().PWrite(fd, data + done, count - done,
                                     offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = errno;
      return false;
    }
    if (n == 0) {
      *error = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Hands every record of the open file, in order, to `take`; a partial last
// record is padded with zeros.
template <typename Take>
bool ScanRecords(int fd, int* error, Take take) {
  off_t length = 0;
  if (!Length(fd, &length, error)) return false;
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

bool SyncFolder(const fs::path& folder) {
  FileHandle fd(Files().Open(folder.c_str(), O_RDONLY | O_DIRECTORY, 0));
  return fd.get() >= 0 && Files().FSync(fd.get()) == 0;
}

std::string TempPrefix(const fs::path& path) {
  return "." + path.filename().string() + ".del-";
}

// Temporary files of deletes that were killed before their rename. Only the
// lock holder writes one, so under the lock every one left is stale.
void RemoveStaleTemps(const fs::path& path) {
  const std::string prefix = TempPrefix(path);
  DIR* folder = opendir(path.parent_path().c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name.starts_with(prefix) && name.size() == prefix.size() + 6) {
      Files().Unlink((path.parent_path() / name).c_str());
    }
  }
  closedir(folder);
}

bool ListFile(const fs::path& path, FileHandle& file, bool missing,
              std::vector<CalculationRecord>* records, std::string* error) {
  records->clear();
  if (missing) return true;
  int failed = 0;
  const bool ok = ScanRecords(file.get(), &failed, [&](auto bytes) {
    records->push_back(ParseRecord(bytes));
    return true;
  });
  if (!ok) {
    records->clear();
    SetError(error, "Cannot read the saved calculations in " + path.string() +
                        ": " + Reason(failed) + ".");
  }
  return ok;
}

std::string CannotRead(const fs::path& path, const std::string& reason) {
  return "Cannot read the saved calculations in " + path.string() + ": " +
         reason + ".";
}

// The tail of the open file: its last `limit` records, the count of all.
bool ReadTail(const fs::path& path, int fd, std::size_t limit,
              RecentRecords* recent, std::string* error) {
  struct stat info;
  if (Files().FStat(fd, &info) != 0) {
    SetError(error, CannotRead(path, Reason(errno)));
    return false;
  }
  // A device or a pipe has no records to count and may never end.
  if (!S_ISREG(info.st_mode)) {
    SetError(error, CannotRead(path, "it is not a regular file"));
    return false;
  }
  const off_t length = info.st_size;
  const off_t count = (length + kRecord - 1) / kRecord;
  const off_t skip =
      count > static_cast<off_t>(limit) ? count - static_cast<off_t>(limit) : 0;
  const off_t start = skip * kRecord;
  std::vector<std::uint8_t> tail(static_cast<std::size_t>(length - start));
  int failed = 0;
  const ssize_t got = ReadAt(fd, tail.data(), tail.size(), start, &failed);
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

}  // namespace

std::string_view RecordFileName(Sex sex) {
  return sex == Sex::kMale ? "VuduzivAdirOrozadu.vid"
                           : "VarnokFemaleRecords.rec";
}

fs::path RecordFilePath(Sex sex) {
  return ReadInstallFolder(kProgramKey) + "/" +
         std::string(RecordFileName(sex));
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
  FileHandle file;
  if (const int e = OpenLocked(path, O_RDWR | O_CREAT, LOCK_EX, &file)) {
    return fail(Reason(e) + ".");
  }
  int failed = 0;
  off_t length = 0;
  if (!Length(file.get(), &length, &failed)) return fail(Reason(failed) + ".");

  const std::string key = RecordKeyText(record);
  bool duplicate = false;
  if (!ScanRecords(file.get(), &failed, [&](auto bytes) {
        duplicate = KeyMatches(bytes, key);
        return !duplicate;
      })) {
    return fail(Reason(failed) + ". The file was left as it was.");
  }
  if (duplicate) return AppendResult::kDuplicateKey;

  const off_t offset = (length + kRecord - 1) / kRecord * kRecord;
  const RecordBytes bytes = SerializeRecord(record);
  if (!WriteAt(file.get(), bytes.data(), bytes.size(), offset, &failed) ||
      Files().FSync(file.get()) != 0) {
    if (failed == 0) failed = errno;
    // Put the length back so no partial record stays behind.
    if (Files().FTruncate(file.get(), length) != 0) {
      return fail(Reason(failed) +
                  ". The file could not be restored to its old length "
                  "either: " +
                  Reason(errno) + ".");
    }
    Files().FSync(file.get());
    return fail(Reason(failed) + ". The file was left as it was.");
  }
  if (length == 0) SyncFolder(path.parent_path());
  return AppendResult::kAppended;
}

bool KeyExists(std::string_view key, Sex sex) {
  const std::string folder = ReadInstallFolder(kProgramKey);
  if (folder.empty()) return false;
  FileHandle file;
  if (OpenLocked(RecordFilePath(sex), O_RDONLY, LOCK_SH, &file) != 0) {
    return false;
  }
  bool found = false;
  int failed = 0;
  if (!ScanRecords(file.get(), &failed, [&](auto bytes) {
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
  // Nothing can have been saved without a folder, and nothing is made in
  // the root folder on its behalf.
  if (ReadInstallFolder(kProgramKey).empty()) return true;
  const fs::path path = RecordFilePath(sex);
  FileHandle file;
  bool missing = false;
  if (const int e = OpenForReading(path, &file, &missing)) {
    SetError(error, "Cannot read the saved calculations in " + path.string() +
                        ": " + Reason(e) + ".");
    return false;
  }
  return ListFile(path, file, missing, records, error);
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
  FileHandle file;
  bool missing = false;
  if (const int e = OpenForReading(path, &file, &missing)) {
    return fail(Reason(e) + ".");
  }
  std::uint8_t bytes[kRecordSize];
  int failed = 0;
  const ssize_t got =
      missing || index < 0
          ? 0
          : ReadAt(file.get(), bytes, kRecordSize, index * kRecord, &failed);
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
  FileHandle file;
  if (const int e = OpenLocked(path, O_RDWR | O_CREAT, LOCK_EX, &file)) {
    return fail(Reason(e) + ".");
  }
  int failed = 0;
  struct stat info;
  if (Files().FStat(file.get(), &info) != 0) return fail(Reason(errno) + ".");
  const off_t length = info.st_size;
  const off_t rows = (length + kRecord - 1) / kRecord;
  if (index < 0 || rows != rowCount || index >= rows) {
    return fail(
        "another window changed the file since the list was shown. "
        "The file was left as it was.");
  }
  std::vector<std::uint8_t> kept(static_cast<std::size_t>(rows - 1) *
                                 kRecordSize);
  const off_t cut = static_cast<off_t>(index) * kRecord;
  std::uint8_t victim[kRecordSize] = {};
  // Before the row, the row itself, after it; the last record may be short
  // and is padded with zeros, as it reads.
  if (ReadAt(file.get(), kept.data(), static_cast<std::size_t>(cut), 0,
             &failed) < 0 ||
      ReadAt(file.get(), victim, kRecordSize, cut, &failed) < 0 ||
      ReadAt(file.get(), kept.data() + cut,
             kept.size() - static_cast<std::size_t>(cut), cut + kRecord,
             &failed) < 0) {
    return fail(Reason(failed) + ". The file was left as it was.");
  }
  if (!expectedKey.empty() &&
      !KeyMatches(std::span<const std::uint8_t>(victim, kRecordSize),
                  expectedKey)) {
    return fail(
        "another window changed the file since the list was shown. "
        "The file was left as it was.");
  }

  RemoveStaleTemps(path);
  std::string temp =
      (path.parent_path() / TempPrefix(path)).string() + "XXXXXX";
  FileHandle out(Files().MakeTemp(temp.data()));
  if (out.get() < 0)
    return fail(Reason(errno) + ". The file was left as it was.");
  const auto abandon = [&](int e) {
    out.Reset();
    Files().Unlink(temp.c_str());
    return fail(Reason(e) + ". The file was left as it was.");
  };
  if (Files().FChmod(out.get(), info.st_mode & 07777) != 0)
    return abandon(errno);
  if (!WriteAt(out.get(), kept.data(), kept.size(), 0, &failed)) {
    return abandon(failed);
  }
  if (Files().FSync(out.get()) != 0) return abandon(errno);
  if (out.Close() != 0) return abandon(errno);
  if (Files().Rename(temp.c_str(), path.c_str()) != 0) return abandon(errno);
  SyncFolder(path.parent_path());
  return true;
}

bool ReadRecentRecords(Sex sex, std::size_t limit, RecentRecords* recent,
                       std::string* error) {
  *recent = {};
  const std::string folder = ReadInstallFolder(kProgramKey);
  if (folder.empty()) return true;
  const fs::path path = folder + "/" + std::string(RecordFileName(sex));
  FileHandle file;
  bool missing = false;
  if (const int e = OpenForReading(path, &file, &missing)) {
    SetError(error, CannotRead(path, Reason(e)));
    return false;
  }
  return missing || ReadTail(path, file.get(), limit, recent, error);
}

bool ReadRecentRecordFile(const fs::path& path, std::size_t limit,
                          RecentRecords* recent, std::string* error) {
  *recent = {};
  FileHandle file;
  // Non-blocking, so that a FIFO in the file's place cannot hang the open.
  if (const int e = OpenLocked(path, O_RDONLY | O_NONBLOCK, LOCK_SH, &file)) {
    SetError(error, CannotRead(path, Reason(e)));
    return false;
  }
  return ReadTail(path, file.get(), limit, recent, error);
}

bool ReadRecordFile(const fs::path& path,
                    std::vector<CalculationRecord>* records,
                    std::string* error) {
  records->clear();
  FileHandle file;
  if (const int e = OpenLocked(path, O_RDONLY, LOCK_SH, &file)) {
    SetError(error, "Cannot read " + path.string() + ": " + Reason(e) + ".");
    return false;
  }
  return ListFile(path, file, false, records, error);
}

}  // namespace varnok
