// The journal of a save in progress, written beside a record file: what it
// holds, how it is written, and how the next holder of the file's lock
// settles a save that was cut short. Taking the lock and writing the record
// are locked_record_file.h's and record_file.cpp's.
#ifndef VARNOK_RECORDS_RECORD_JOURNAL_H_
#define VARNOK_RECORDS_RECORD_JOURNAL_H_

#include <sys/stat.h>
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace varnok::record_io {

// 64-bit FNV-1a: enough to tell a whole record or journal from a torn one.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes);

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

// ".<name>.journal" beside the record file `path`.
std::filesystem::path JournalPath(const std::filesystem::path& path);

JournalBytes EncodeJournal(const Journal& journal);

// Settles the save that `path`'s journal names. With `repair` (the caller
// holds the exclusive lock and may write) the file is cut back and the
// journal removed; without, `length` only leaves out what would be cut.
// `length` is the number of bytes that hold records; `status` is the file's
// status under the lock, before any repair. Returns errno, or 0.
int Settle(const std::filesystem::path& path, int fd, bool repair,
           off_t* length, struct stat* status);

}  // namespace varnok::record_io

#endif  // VARNOK_RECORDS_RECORD_JOURNAL_H_
