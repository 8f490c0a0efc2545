// The 359-byte saved-calculation record: its fields, its exact byte layout,
// and the texts made from it (key, date, time, description); reading and
// writing record files is record_file.h's job.
#ifndef VARNOK_RECORDS_CALCULATION_RECORD_H_
#define VARNOK_RECORDS_CALCULATION_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/types.h"
#include "platform/clock.h"

namespace varnok {

inline constexpr std::size_t kRecordSize = 359;
inline constexpr std::size_t kKeySize = 20;
inline constexpr std::size_t kDescriptionSize = 255;

// Measurements are kept as typed, in the units the two indexes name.
// `key` and `description` hold the bytes as stored: text up to the first NUL,
// or the whole field when it has none.
struct CalculationRecord {
  std::array<char, kKeySize> key{};
  std::int16_t heightUnit = 0;  // 0 inch, 1 cm
  std::int16_t weightUnit = 0;  // 0 lbs, 1 kg
  double abdomen = 0;
  double age = 0;
  double height = 0;
  double neck = 0;
  double weight = 0;
  double forearm = 0;
  double hips = 0;
  double wrist = 0;
  platform::LocalTime savedAt;
  std::array<char, kDescriptionSize> description{};
};

// Where a record keeps each measurement, keyed by its field; every
// measurement of engine/types.h's list has its row.
struct RecordRow {
  Field field;
  double CalculationRecord::*value;
};
inline constexpr RecordRow kRecordRows[] = {
    {Field::kAge, &CalculationRecord::age},
    {Field::kHeight, &CalculationRecord::height},
    {Field::kWeight, &CalculationRecord::weight},
    {Field::kAbdomen, &CalculationRecord::abdomen},
    {Field::kNeck, &CalculationRecord::neck},
    {Field::kHips, &CalculationRecord::hips},
    {Field::kForearm, &CalculationRecord::forearm},
    {Field::kWrist, &CalculationRecord::wrist},
};
static_assert(std::size(kRecordRows) == std::size(kMeasurementRows));

using RecordBytes = std::array<std::uint8_t, kRecordSize>;

// Little-endian and packed: key at 0, units at 20 and 22, the eight doubles
// from 24 (abdomen, age, height, neck, weight, forearm, hips, wrist), the
// save time's eight 16-bit numbers at 88, the description at 104.
RecordBytes SerializeRecord(const CalculationRecord& record);

// Reads a record from up to 359 bytes; bytes beyond `bytes` read as 0, so a
// partial last record of a file comes back as far as it goes.
CalculationRecord ParseRecord(std::span<const std::uint8_t> bytes);

// "%d/%d/%d_%02d:%02d:%02d" of month, day, year, hour, minute, second.
std::string FormatRecordKey(const platform::LocalTime& time);

// Stores `key` NUL-terminated, cut to 19 bytes.
void SetRecordKey(CalculationRecord& record, std::string_view key);
// The stored key up to its NUL (at most 20 bytes).
std::string RecordKeyText(const CalculationRecord& record);

// Stores UTF-8 `text` with each line break as CR LF, cut on a character
// boundary to at most 255 bytes; text of exactly 255 bytes has no NUL. Each
// ill-formed sequence is stored as U+FFFD, so what is stored is UTF-8 and
// reads back as it was given.
void SetRecordDescription(CalculationRecord& record, std::string_view text);
// The stored description as UTF-8: taken as it is when it is valid UTF-8,
// read as Windows-1252 otherwise (text written by other programs).
std::string RecordDescriptionText(const CalculationRecord& record);

// The Open list's texts: the date "%d/%d/%d" (month, day, year), the time on
// a 12-hour clock ("12:05:09 AM" just after midnight, "12:05:09 PM" just
// after noon), and the description on one line (line breaks as blanks).
std::string RecordDateText(const platform::LocalTime& time);
std::string RecordTimeText(const platform::LocalTime& time);
std::string RecordListDescription(const CalculationRecord& record);

// The Save dialog's time: "%02d:%02d:%02d" with the hour 0 to 23.
std::string ClockTimeText(const platform::LocalTime& time);

// The box texts of a unit index: "inch"/"cm", "lbs"/"kg", empty for an index
// a box does not have.
std::string_view HeightUnitText(int index);
std::string_view WeightUnitText(int index);

// The unit box index a page holds after it is set to a stored index: the
// index itself when the box has it, -1 (nothing selected) otherwise.
std::int16_t UnitIndexAfterOpen(std::int16_t stored);

}  // namespace varnok

#endif  // VARNOK_RECORDS_CALCULATION_RECORD_H_
