#include "records/calculation_record.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "platform/utf8.h"

namespace varnok {
namespace {

constexpr std::size_t kUnitsAt = 20;
constexpr std::size_t kMeasurementsAt = 24;
constexpr std::size_t kSavedAtAt = 88;
constexpr std::size_t kDescriptionAt = 104;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
static_assert(kDescriptionAt + kDescriptionSize == kRecordSize);

void PutU16(std::uint8_t* out, std::uint16_t value) {
  out[0] = static_cast<std::uint8_t>(value & 0xFF);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t GetU16(const std::uint8_t* in) {
  return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

void PutDouble(std::uint8_t* out, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) {
    out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
}

double GetDouble(const std::uint8_t* in) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= std::uint64_t{in[i]} << (8 * i);
  return std::bit_cast<double>(bits);
}

// The text of a fixed field: up to its first NUL, or all of it.
std::string_view FieldText(std::span<const char> field) {
  const auto end = std::find(field.begin(), field.end(), '\0');
  return {field.data(), static_cast<std::size_t>(end - field.begin())};
}

std::string Printf3(const char* format, int a, int b, int c) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, format, a, b, c);
  return std::string(
      text, n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof text - 1));
}

}  // namespace

RecordBytes SerializeRecord(const CalculationRecord& record) {
  RecordBytes bytes{};
  std::uint8_t* const out = bytes.data();
  std::memcpy(out, record.key.data(), kKeySize);
  PutU16(out + kUnitsAt, static_cast<std::uint16_t>(record.heightUnit));
  PutU16(out + kUnitsAt + 2, static_cast<std::uint16_t>(record.weightUnit));
  const double measurements[] = {record.abdomen, record.age,    record.height,
                                 record.neck,    record.weight, record.forearm,
                                 record.hips,    record.wrist};
  for (std::size_t i = 0; i < std::size(measurements); ++i) {
    PutDouble(out + kMeasurementsAt + 8 * i, measurements[i]);
  }
  const platform::LocalTime& t = record.savedAt;
  const std::uint16_t time[] = {t.year, t.month,  t.dayOfWeek, t.day,
                                t.hour, t.minute, t.second,    t.milliseconds};
  for (std::size_t i = 0; i < std::size(time); ++i) {
    PutU16(out + kSavedAtAt + 2 * i, time[i]);
  }
  std::memcpy(out + kDescriptionAt, record.description.data(),
              kDescriptionSize);
  return bytes;
}

CalculationRecord ParseRecord(std::span<const std::uint8_t> bytes) {
  RecordBytes full{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), kRecordSize), full.begin());
  const std::uint8_t* const in = full.data();
  CalculationRecord record;
  std::memcpy(record.key.data(), in, kKeySize);
  record.heightUnit = static_cast<std::int16_t>(GetU16(in + kUnitsAt));
  record.weightUnit = static_cast<std::int16_t>(GetU16(in + kUnitsAt + 2));
  double* const measurements[] = {
      &record.abdomen, &record.age,     &record.height, &record.neck,
      &record.weight,  &record.forearm, &record.hips,   &record.wrist};
  for (std::size_t i = 0; i < std::size(measurements); ++i) {
    *measurements[i] = GetDouble(in + kMeasurementsAt + 8 * i);
  }
  platform::LocalTime& t = record.savedAt;
  std::uint16_t* const time[] = {&t.year,   &t.month,       &t.dayOfWeek,
                                 &t.day,    &t.hour,        &t.minute,
                                 &t.second, &t.milliseconds};
  for (std::size_t i = 0; i < std::size(time); ++i) {
    *time[i] = GetU16(in + kSavedAtAt + 2 * i);
  }
  std::memcpy(record.description.data(), in + kDescriptionAt, kDescriptionSize);
  return record;
}

std::string FormatRecordKey(const platform::LocalTime& time) {
  char text[64];
  const int n =
      std::snprintf(text, sizeof text, "%d/%d/%d_%02d:%02d:%02d", time.month,
                    time.day, time.year, time.hour, time.minute, time.second);
  return std::string(
      text, n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof text - 1));
}

void SetRecordKey(CalculationRecord& record, std::string_view key) {
  record.key.fill('\0');
  key = key.substr(0, std::min(key.find('\0'), kKeySize - 1));
  std::copy(key.begin(), key.end(), record.key.begin());
}

std::string RecordKeyText(const CalculationRecord& record) {
  return std::string(FieldText(record.key));
}

void SetRecordDescription(CalculationRecord& record, std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::string stored;
  stored.reserve(std::min(text.size() + 16, kDescriptionSize + 4));
  // Each step adds one whole character (a CR LF pair counts as one), so the
  // cut never splits a character or a line break.
  while (!text.empty()) {
    std::string_view piece;
    if (text.front() == '\r' || text.front() == '\n') {
      const bool pair = text.size() > 1 && text[0] == '\r' && text[1] == '\n';
      text.remove_prefix(pair ? 2 : 1);
      piece = "\r\n";
    } else {
      std::size_t invalid = 0;
      const std::size_t length = platform::Utf8SequenceLength(text, &invalid);
      // What is not UTF-8 becomes U+FFFD: stored as it is, it would make the
      // whole description read back as Windows-1252.
      piece = length == 0 ? kReplacement : text.substr(0, length);
      text.remove_prefix(length == 0 ? invalid : length);
    }
    if (stored.size() + piece.size() > kDescriptionSize) break;
    stored += piece;
  }
  record.description.fill('\0');
  std::copy(stored.begin(), stored.end(), record.description.begin());
}

std::string RecordDescriptionText(const CalculationRecord& record) {
  const std::string_view text = FieldText(record.description);
  return platform::StoredTextAsUtf8(text);
}

std::string RecordDateText(const platform::LocalTime& time) {
  return Printf3("%d/%d/%d", time.month, time.day, time.year);
}

std::string RecordTimeText(const platform::LocalTime& time) {
  const int hour = time.hour % 24;
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  return Printf3("%02d:%02d:%02d", hour12, time.minute, time.second) +
         (hour < 12 ? " AM" : " PM");
}

std::string RecordListDescription(const CalculationRecord& record) {
  std::string text = RecordDescriptionText(record);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ClockTimeText(const platform::LocalTime& time) {
  return Printf3("%02d:%02d:%02d", time.hour, time.minute, time.second);
}

std::string_view HeightUnitText(int index) {
  return index == 0 ? "inch" : index == 1 ? "cm" : "";
}

std::string_view WeightUnitText(int index) {
  return index == 0 ? "lbs" : index == 1 ? "kg" : "";
}

std::int16_t UnitIndexAfterOpen(std::int16_t stored) {
  return stored == 0 || stored == 1 ? stored : std::int16_t{-1};
}

}  // namespace varnok
