// Reads and writes the text of a hive file in the .reg export format: reads
// what the registry editor writes (REGEDIT4 or version 5.00, UTF-8 or
// UTF-16LE with a byte-order mark, comments), writes REGEDIT4 in UTF-8. The
// file itself, its lock and its replacement are registry.cpp's.
#ifndef VARNOK_PLATFORM_HIVE_FORMAT_H_
#define VARNOK_PLATFORM_HIVE_FORMAT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnok::platform {

struct HiveValue {
  std::string name;  // empty for the key's default value
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

struct HiveKey {
  std::string path;  // below HKEY_CURRENT_USER; empty for the root itself
  std::vector<HiveValue> values;
};

// Keys in file order; a key's parents are listed as keys of their own.
struct Hive {
  std::vector<HiveKey> keys;
};

// Nothing when the text is not a hive this format can hold; `error` (when
// given) then says where and why, as "line 7 is not a key, a value or a
// comment". Time and memory are linear in the text.
std::optional<Hive> ParseHive(std::string_view text,
                              std::string* error = nullptr);
std::string SerializeHive(const Hive& hive);

// ASCII case-insensitive equality, as the registry compares names.
bool SameName(std::string_view a, std::string_view b);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_HIVE_FORMAT_H_
