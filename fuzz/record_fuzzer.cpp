// The record reader: any bytes read as a record (a short one with its
// missing bytes as 0) and write back as the same bytes, and whatever bytes a
// description is given, it is stored as UTF-8 that reads back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "records/calculation_record.h"

namespace {

// An independent check of UTF-8 well-formedness (RFC 3629).
bool WellFormed(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t k) {
      return static_cast<unsigned char>(text[k]);
    };
    const unsigned char lead = byte(i);
    std::size_t length = 1;
    unsigned low = 0x80, high = 0xBF;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    if (byte(i + 1) < low || byte(i + 1) > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace varnok;
  const std::span<const std::uint8_t> bytes(data, std::min(size, kRecordSize));
  const CalculationRecord record = ParseRecord(bytes);
  varnok::RecordBytes expected{};
  std::copy(bytes.begin(), bytes.end(), expected.begin());
  if (SerializeRecord(record) != expected) std::abort();
  if (SerializeRecord(ParseRecord(expected)) != expected) std::abort();
  // Every text made from a record of any bytes is UTF-8.
  for (const std::string& text :
       {RecordDescriptionText(record), RecordListDescription(record),
        RecordDateText(record.savedAt), RecordTimeText(record.savedAt)}) {
    if (!WellFormed(text)) std::abort();
  }

  // The whole input as a typed description.
  CalculationRecord described;
  SetRecordDescription(
      described, std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string_view stored(
      described.description.data(),
      static_cast<std::size_t>(std::find(described.description.begin(),
                                         described.description.end(), '\0') -
                               described.description.begin()));
  if (!WellFormed(stored)) std::abort();
  if (RecordDescriptionText(described) != stored) std::abort();
  // Written and read back, it is the same.
  const CalculationRecord again = ParseRecord(SerializeRecord(described));
  if (RecordDescriptionText(again) != stored) std::abort();
  return 0;
}
