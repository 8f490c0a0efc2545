// A record file opened under its advisory lock, for every record operation
// alike: reads and writes at an offset, the open that never blocks and
// settles a save cut short, the scan a chunk at a time. What the
// operations do with the file is record_file.cpp's.
#ifndef VARNOK_RECORDS_LOCKED_RECORD_FILE_H_
#define VARNOK_RECORDS_LOCKED_RECORD_FILE_H_

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "records/calculation_record.h"

namespace varnok::record_io {

constexpr off_t kRecord = static_cast<off_t>(kRecordSize);
// Records read per call while scanning a file.
constexpr std::size_t kChunkRecords = 4096;
// An open refused because the path names a FIFO, a device, a socket, or a
// folder opened for reading.
constexpr int kNotRegular = -1;

// The reason for a user: strerror's text, or that of kNotRegular.
std::string Reason(int error);

// Reads [offset, offset + count) into `out`; stops early only at the end of
// the file. Returns the number of bytes read, or -1 with `error`.
ssize_t ReadAt(int fd, std::uint8_t* out, std::size_t count, off_t offset,
               int* error);

// Writes all of `data` at `offset`; false with `error` otherwise.
bool WriteAt(int fd, const std::uint8_t* data, std::size_t count, off_t offset,
             int* error);

// A record file open under its lock, and how much of it holds records.
struct RecordFile {
  platform::FileHandle fd;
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
int OpenLocked(const std::filesystem::path& path, int flags, int lock,
               RecordFile* file);

// Opens for reading and writing, creating the file; a file or folder that
// allows only reading is still read. `missing` is set when there is no file
// and none could be made in an existing folder: an empty list, not a fault.
int OpenForReading(const std::filesystem::path& path, RecordFile* file);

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

// True when `record`'s key is `key`, over its 20 bytes up to a NUL.
bool KeyMatches(std::span<const std::uint8_t> record, std::string_view key);

// How many records `length` bytes hold, a partial last one counted.
long long RecordCount(off_t length);

}  // namespace varnok::record_io

#endif  // VARNOK_RECORDS_LOCKED_RECORD_FILE_H_
