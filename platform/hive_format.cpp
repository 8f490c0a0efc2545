#include "platform/hive_format.h"

#include <cstdio>

namespace varnok::platform {
namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kHeaderV5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  s = TrimLeft(s);
  while (!s.empty() && (IsSpace(s.back()) || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted string with the format's two escapes (\\ and \") from the
// start of `s`; advances `s` past the closing quote.
std::optional<std::string> ReadQuoted(std::string_view& s) {
  if (s.empty() || s.front() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      s.remove_prefix(i + 1);
      return out;
    }
    if (c == '\\') {
      if (i + 1 >= s.size()) return std::nullopt;
      const char next = s[++i];
      if (next != '\\' && next != '"') return std::nullopt;
      out.push_back(next);
    } else {
      out.push_back(c);
    }
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadHexBytes(std::string_view s) {
  std::vector<std::uint8_t> bytes;
  s = Trim(s);
  while (!s.empty()) {
    s = TrimLeft(s);
    if (s.size() < 2) return std::nullopt;
    const int high = HexDigit(s[0]);
    const int low = HexDigit(s[1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    s = TrimLeft(s.substr(2));
    if (s.empty()) break;
    if (s.front() != ',') return std::nullopt;
    s.remove_prefix(1);
    if (Trim(s).empty()) return std::nullopt;
  }
  return bytes;
}

std::optional<HiveValue> ReadValueLine(std::string_view line) {
  HiveValue value;
  if (line.front() == '@') {
    line.remove_prefix(1);
  } else {
    auto name = ReadQuoted(line);
    if (!name) return std::nullopt;
    value.name = std::move(*name);
  }
  line = TrimLeft(line);
  if (line.empty() || line.front() != '=') return std::nullopt;
  line = Trim(line.substr(1));

  if (!line.empty() && line.front() == '"') {
    auto text = ReadQuoted(line);
    if (!text || !Trim(line).empty()) return std::nullopt;
    value.type = 1;
    value.data.assign(text->begin(), text->end());
    value.data.push_back(0);
    return value;
  }
  if (line.starts_with("dword:")) {
    const std::string_view digits = line.substr(6);
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t number = 0;
    for (char c : digits) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      number = number * 16 + static_cast<std::uint32_t>(d);
    }
    value.type = 4;
    for (int i = 0; i < 4; ++i) {
      value.data.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
    }
    return value;
  }
  if (line.starts_with("hex:")) {
    value.type = 3;
    line.remove_prefix(4);
  } else if (line.starts_with("hex(")) {
    const auto close = line.find("):");
    if (close == std::string_view::npos || close == 4 || close > 12) {
      return std::nullopt;
    }
    std::uint32_t type = 0;
    for (char c : line.substr(4, close - 4)) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      type = type * 16 + static_cast<std::uint32_t>(d);
    }
    value.type = type;
    line.remove_prefix(close + 2);
  } else {
    return std::nullopt;
  }
  auto bytes = ReadHexBytes(line);
  if (!bytes) return std::nullopt;
  value.data = std::move(*bytes);
  return value;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// Text is written as a string only when it reads back to the same bytes:
// one terminating NUL and no control characters.
bool IsPlainString(const HiveValue& value) {
  if (value.type != 1 || value.data.empty() || value.data.back() != 0) {
    return false;
  }
  for (std::size_t i = 0; i + 1 < value.data.size(); ++i) {
    const std::uint8_t c = value.data[i];
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

void AppendHex(std::string& out, std::size_t prefixLength,
               const std::vector<std::uint8_t>& data) {
  // Wrapped as the registry editor wraps it, so long values stay readable.
  std::size_t column = prefixLength;
  for (std::size_t i = 0; i < data.size(); ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, "%02x", data[i]);
    out += byte;
    column += 2;
    if (i + 1 < data.size()) {
      out.push_back(',');
      ++column;
      if (column > 76) {
        out += "\\\n  ";
        column = 2;
      }
    }
  }
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::optional<Hive> ParseHive(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Hive hive;
  bool headerSeen = false;
  HiveKey* current = nullptr;
  std::string logical;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{}
                                         : text.substr(end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // A line ending in a backslash continues on the next one (long hex data).
    if (!raw.empty() && raw.back() == '\\' && !Trim(raw).starts_with("[")) {
      logical += logical.empty() ? raw.substr(0, raw.size() - 1)
                                 : TrimLeft(raw.substr(0, raw.size() - 1));
      continue;
    }
    logical += logical.empty() ? raw : TrimLeft(raw);
    const std::string_view line = Trim(logical);
    if (line.empty() || line.front() == ';') {
      logical.clear();
      continue;
    }
    if (!headerSeen) {
      if (line != kHeader && line != kHeaderV5) return std::nullopt;
      headerSeen = true;
    } else if (line.front() == '[') {
      if (line.back() != ']') return std::nullopt;
      std::string_view path = line.substr(1, line.size() - 2);
      if (!path.starts_with(kRoot)) return std::nullopt;
      path.remove_prefix(kRoot.size());
      if (!path.empty()) {
        if (path.front() != '\\' || path.size() == 1) return std::nullopt;
        path.remove_prefix(1);
      }
      current = nullptr;
      for (HiveKey& key : hive.keys) {
        if (SameName(key.path, path)) current = &key;
      }
      if (current == nullptr) {
        hive.keys.push_back(HiveKey{std::string(path), {}});
        current = &hive.keys.back();
      }
    } else if (line.front() == '"' || line.front() == '@') {
      if (current == nullptr) return std::nullopt;
      auto value = ReadValueLine(line);
      if (!value) return std::nullopt;
      bool replaced = false;
      for (HiveValue& existing : current->values) {
        if (SameName(existing.name, value->name)) {
          existing = std::move(*value);
          replaced = true;
          break;
        }
      }
      if (!replaced) current->values.push_back(std::move(*value));
    } else {
      return std::nullopt;
    }
    logical.clear();
  }
  if (!logical.empty() || !headerSeen) return std::nullopt;
  return hive;
}

std::string SerializeHive(const Hive& hive) {
  std::string out(kHeader);
  out += "\n";
  for (const HiveKey& key : hive.keys) {
    out += "\n[";
    out += kRoot;
    if (!key.path.empty()) {
      out += "\\";
      out += key.path;
    }
    out += "]\n";
    for (const HiveValue& value : key.values) {
      std::string line = value.name.empty() ? "@" : Quote(value.name);
      line += "=";
      if (IsPlainString(value)) {
        line += Quote(
            std::string_view(reinterpret_cast<const char*>(value.data.data()),
                             value.data.size() - 1));
      } else if (value.type == 4 && value.data.size() == 4) {
        char digits[16];
        const std::uint32_t number =
            static_cast<std::uint32_t>(value.data[0]) |
            static_cast<std::uint32_t>(value.data[1]) << 8 |
            static_cast<std::uint32_t>(value.data[2]) << 16 |
            static_cast<std::uint32_t>(value.data[3]) << 24;
        std::snprintf(digits, sizeof digits, "dword:%08x", number);
        line += digits;
      } else {
        if (value.type == 3) {
          line += "hex:";
        } else {
          char prefix[24];
          std::snprintf(prefix, sizeof prefix, "hex(%x):", value.type);
          line += prefix;
        }
        AppendHex(line, line.size(), value.data);
      }
      out += line;
      out += "\n";
    }
  }
  return out;
}

}  // namespace varnok::platform
