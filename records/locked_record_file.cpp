#include "records/locked_record_file.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.h"
#include "records/record_journal.h"

namespace varnok::record_io {
namespace {

namespace fs = std::filesystem;
using platform::FileHandle;
using platform::Files;

// Whether `path` still names the file open as `opened`: a delete replaces the
// file by renaming a new one over it. Returns errno, ENOENT when it names
// nothing.
int NamesFile(const fs::path& path, const struct stat& opened, bool* same) {
  struct stat named;
  if (Files().Stat(path.c_str(), &named) != 0) return errno;
  *same = opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
  return 0;
}

}  // namespace

std::string Reason(int error) {
  return error == kNotRegular ? "it is not a regular file"
                              : std::strerror(error);
}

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

bool KeyMatches(std::span<const std::uint8_t> record, std::string_view key) {
  char stored[kKeySize] = {};
  std::memcpy(stored, record.data(), std::min(record.size(), kKeySize));
  char wanted[kKeySize] = {};
  std::memcpy(wanted, key.data(), std::min(key.size(), kKeySize));
  return std::strncmp(stored, wanted, kKeySize) == 0;
}

long long RecordCount(off_t length) {
  return static_cast<long long>((length + kRecord - 1) / kRecord);
}

}  // namespace varnok::record_io
