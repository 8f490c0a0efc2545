// Reads and writes the text of a hive file in the .reg export format; the file
// itself, its lock and its replacement are registry.cpp's.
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

// Nothing when the text is not a hive this format can hold.
std::optional<Hive> ParseHive(std::string_view text);
std::string SerializeHive(const Hive& hive);

// ASCII case-insensitive equality, as the registry compares names.
bool SameName(std::string_view a, std::string_view b);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_HIVE_FORMAT_H_
