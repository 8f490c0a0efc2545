// The two record files of saved calculations: append, look up, list, read,
// delete. Each call finds the file afresh (record_location.h: one read of
// the hive), holds an advisory lock on it for the whole operation and
// closes it before returning; deciding what the user sees of a failure is
// left to the caller. Only regular files are opened, never blocking: a FIFO
// or a device in a record file's place is an error, not a hang.
#ifndef VARNOK_RECORDS_RECORD_FILE_H_
#define VARNOK_RECORDS_RECORD_FILE_H_

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"
#include "records/calculation_record.h"
#include "records/record_location.h"

namespace varnok {

// The file LocateRecordFile finds ("/name" when there is none; the
// operations below refuse that case rather than use the root).
std::filesystem::path RecordFilePath(Sex sex);

// Errors below are sentences for a message box: they name the file and the
// reason, and say that the file was left as it was.

enum class AppendResult { kAppended, kDuplicateKey, kFailed };

// Adds `record` after the last one, creating the file when it is missing
// (and the user's data folder, 0700, when the file lies there).
// A file whose length is not a whole number of records (written by another
// program) gets the record at the next whole-record offset, the gap read as
// zeros. Refuses a key the file already holds. A failed write is undone, so
// the file keeps its old length and bytes; so is one cut short by a kill or a
// power cut, by the next operation on the file: a small journal beside it
// (".<name>.journal") holds the old length while the record is written. A
// folder in which that journal cannot be made refuses the save.
[[nodiscard]] AppendResult AppendRecord(Sex sex,
                                        const CalculationRecord& record,
                                        std::string* error);

// True when a record of the file has `key` (compared over its 20 bytes up to
// a NUL). Never creates the file; a file that cannot be read answers false.
[[nodiscard]] bool KeyExists(std::string_view key, Sex sex);

// Every record in file order, a partial last one included (its missing
// bytes as 0). Creates an empty file when there is none and the folder
// allows it. False, with `error`, when the file exists but cannot be read,
// or holds more records than memory or a list of int rows can hold.
[[nodiscard]] bool ListRecords(Sex sex, std::vector<CalculationRecord>* records,
                               std::string* error);

// The record at row `index` (its byte offset is index × 359).
[[nodiscard]] bool ReadRecordAt(Sex sex, int index, CalculationRecord* record,
                                std::string* error);

// Removes row `index` of a list of `rowCount` rows, keeping the order of the
// others. The remaining records go, a chunk at a time, to a temporary file in
// the same folder, which is synced and renamed over the old one, so the file
// is at every moment either the old one or the new one; a folder that allows
// no new file is named in `error`. Refuses, changing nothing, when
// the file no longer has `rowCount` rows or (when `expectedKey` is not
// empty) row `index` has another key: another window changed it since it was
// listed.
[[nodiscard]] bool DeleteRecordAt(Sex sex, int index, int rowCount,
                                  std::string_view expectedKey,
                                  std::string* error);

// The newest records of a file, oldest first, and how many it holds in all
// (a partial last record counts as one).
struct RecentRecords {
  std::vector<CalculationRecord> records;
  long long total = 0;
};

// The last `limit` records of the sex's file (a partial last one with its
// missing bytes as 0); only those are read, whatever the file's size.
// Creates an empty file when there is none and the folder allows it; with no
// installation folder recorded there is nothing, and nothing is created.
// False, with `error`, when the file exists but cannot be read.
[[nodiscard]] bool ReadRecentRecords(Sex sex, std::size_t limit,
                                     RecentRecords* recent, std::string* error);

// The same from the file at `path`, which is never created: a missing file,
// or one that is not a regular file, is an error.
[[nodiscard]] bool ReadRecentRecordFile(const std::filesystem::path& path,
                                        std::size_t limit,
                                        RecentRecords* recent,
                                        std::string* error);

// Every record of the file at `path`, as ListRecords reads them, but a
// missing file is an error and nothing is ever created.
[[nodiscard]] bool ReadRecordFile(const std::filesystem::path& path,
                                  std::vector<CalculationRecord>* records,
                                  std::string* error);

// The same records handed to `visit` one by one, in file order, in constant
// memory whatever the file's size; `visit` returns false to stop. Records
// saved while the visits run are not among them.
[[nodiscard]] bool VisitRecordFile(
    const std::filesystem::path& path,
    const std::function<bool(const CalculationRecord&)>& visit,
    std::string* error);

}  // namespace varnok

#endif  // VARNOK_RECORDS_RECORD_FILE_H_
