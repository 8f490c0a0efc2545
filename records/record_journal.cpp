#include "records/record_journal.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "platform/files.h"
#include "records/calculation_record.h"
#include "records/locked_record_file.h"

namespace varnok::record_io {
namespace {

namespace fs = std::filesystem;
using platform::FileHandle;
using platform::Files;

void PutU64(std::uint8_t* out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i)
    out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t GetU64(const std::uint8_t* in) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= std::uint64_t{in[i]} << (8 * i);
  return value;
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

}  // namespace

std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const std::uint8_t byte : bytes) {
    hash = (hash ^ byte) * 0x100000001b3u;
  }
  return hash;
}

fs::path JournalPath(const fs::path& path) {
  return path.parent_path() / ("." + path.filename().string() + ".journal");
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

}  // namespace varnok::record_io
