#include "platform/hive_format.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>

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

// Blanks, then the text up to a comment, without blanks around it.
std::string_view BeforeComment(std::string_view s) {
  return Trim(s.substr(0, s.find(';')));
}

char Fold(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Fold(c);
  return out;
}

// Hashing and equality of names without regard to ASCII case.
struct FoldedHash {
  std::size_t operator()(std::string_view s) const {
    std::size_t hash = 14695981039346656037u;
    for (const char c : s) {
      hash = (hash ^ static_cast<unsigned char>(Fold(c))) * 1099511628211u;
    }
    return hash;
  }
};
struct FoldedEqual {
  bool operator()(std::string_view a, std::string_view b) const {
    return SameName(a, b);
  }
};

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xc0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xe0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | c >> 18));
    out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  }
}

// UTF-16LE as UTF-8; nothing for an odd byte or a surrogate without its
// partner.
std::optional<std::string> Utf16ToUtf8(std::string_view bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const auto unit = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1]))
               << 8;
  };
  std::string out;
  out.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    std::uint32_t c = unit(i);
    if (c >= 0xdc00 && c <= 0xdfff) return std::nullopt;
    if (c >= 0xd800 && c <= 0xdbff) {
      if (i + 2 >= bytes.size()) return std::nullopt;
      const std::uint32_t low = unit(i + 2);
      if (low < 0xdc00 || low > 0xdfff) return std::nullopt;
      c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
      i += 2;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// One pass over the lines. A key named again, and a value named again in
// its key, is found through a map rather than a search, so a hive of many
// keys or values stays linear.
class HiveParser {
 public:
  std::optional<Hive> Parse(std::string_view text, std::string* error) {
    bool ok = true;
    for (std::size_t number = 1; ok && !text.empty(); ++number) {
      const auto end = text.find('\n');
      std::string_view raw = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view{}
                                           : text.substr(end + 1);
      if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      line_ = number;
      ok = pending_ ? HexPiece(raw) : Line(Trim(raw));
    }
    if (ok && pending_) {
      ok = Fail("the value of line " + std::to_string(valueLine_) +
                " goes on past the end of the file");
    } else if (ok && !headerSeen_) {
      ok = Fail(std::string(kNoHeader));
    }
    if (!ok) {
      if (error != nullptr) *error = std::move(error_);
      return std::nullopt;
    }
    return std::move(hive_);
  }

 private:
  static constexpr std::string_view kNoHeader =
      "it does not begin with REGEDIT4 or Windows Registry Editor Version "
      "5.00";

  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  bool FailLine(std::string_view why) {
    return Fail("line " + std::to_string(line_) + " " + std::string(why));
  }

  bool Line(std::string_view line) {
    if (line.empty() || line.front() == ';') return true;
    if (!headerSeen_) {
      if (line != kHeader && line != kHeaderV5) {
        return Fail(std::string(kNoHeader));
      }
      headerSeen_ = true;
      return true;
    }
    if (line.front() == '[') return KeyHeader(line);
    if (line.front() == '"' || line.front() == '@') return ValueLine(line);
    return FailLine("is not a key, a value or a comment");
  }

  // "[HKEY_CURRENT_USER\\path]", perhaps with a comment after it. Key names
  // may hold "]": the header ends at the first one that only blanks, a
  // comment or the line's end follow.
  bool KeyHeader(std::string_view line) {
    std::size_t close = line.find(']');
    while (close != std::string_view::npos) {
      const std::string_view rest = TrimLeft(line.substr(close + 1));
      if (rest.empty() || rest.front() == ';') break;
      close = line.find(']', close + 1);
    }
    if (close == std::string_view::npos) {
      return FailLine("is not a key of HKEY_CURRENT_USER");
    }
    std::string_view path = line.substr(1, close - 1);
    if (!SameName(path.substr(0, kRoot.size()), kRoot)) {
      return FailLine("is not a key of HKEY_CURRENT_USER");
    }
    path.remove_prefix(kRoot.size());
    if (!path.empty()) {
      if (path.front() != '\\' || path.size() == 1) {
        return FailLine("is not a key of HKEY_CURRENT_USER");
      }
      path.remove_prefix(1);
    }
    const auto [found, added] = keys_.try_emplace(path, hive_.keys.size());
    if (added) hive_.keys.push_back(HiveKey{std::string(path), {}});
    current_ = found->second;
    return true;
  }

  bool ValueLine(std::string_view line) {
    if (!current_) return FailLine("holds a value before any key");
    HiveValue value;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else {
      auto name = ReadQuoted(line);
      if (!name) return FailLine(kBadValue);
      value.name = std::move(*name);
    }
    line = TrimLeft(line);
    if (line.empty() || line.front() != '=') return FailLine(kBadValue);
    line = Trim(line.substr(1));

    if (line.starts_with('"')) {
      auto text = ReadQuoted(line);
      if (!text) return FailLine(kBadValue);
      line = TrimLeft(line);
      if (!line.empty() && line.front() != ';') return FailLine(kBadValue);
      value.type = 1;
      value.data.assign(text->begin(), text->end());
      value.data.push_back(0);
      return Store(std::move(value));
    }
    if (line.starts_with("dword:")) {
      const std::string_view digits = BeforeComment(line.substr(6));
      if (digits.empty() || digits.size() > 8) return FailLine(kBadValue);
      std::uint32_t number = 0;
      for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return FailLine(kBadValue);
        number = number * 16 + static_cast<std::uint32_t>(d);
      }
      value.type = 4;
      for (int i = 0; i < 4; ++i) {
        value.data.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
      }
      return Store(std::move(value));
    }
    if (line.starts_with("hex:")) {
      value.type = 3;
      line.remove_prefix(4);
    } else if (line.starts_with("hex(")) {
      const auto close = line.find("):");
      if (close == std::string_view::npos || close == 4 || close > 12) {
        return FailLine(kBadValue);
      }
      std::uint32_t type = 0;
      for (char c : line.substr(4, close - 4)) {
        const int d = HexDigit(c);
        if (d < 0) return FailLine(kBadValue);
        type = type * 16 + static_cast<std::uint32_t>(d);
      }
      value.type = type;
      line.remove_prefix(close + 2);
    } else {
      return FailLine(kBadValue);
    }
    pending_ = std::move(value);
    valueLine_ = line_;
    hex_.clear();
    return HexPiece(line);
  }

  // Hex data is the only thing that goes on over a line end, marked by a
  // backslash after its last byte.
  bool HexPiece(std::string_view raw) {
    std::string_view piece = BeforeComment(raw);
    const bool more = piece.ends_with('\\');
    if (more) piece.remove_suffix(1);
    hex_ += piece;
    if (more) return true;
    auto bytes = ReadHexBytes(hex_);
    if (!bytes) {
      line_ = valueLine_;
      return FailLine(kBadValue);
    }
    HiveValue value = std::move(*pending_);
    pending_.reset();
    value.data = std::move(*bytes);
    return Store(std::move(value));
  }

  // A name given twice in a key keeps its first place and its last data.
  // The few values of a key are compared one by one; a key with many is
  // indexed.
  bool Store(HiveValue value) {
    std::vector<HiveValue>& values = hive_.keys[*current_].values;
    if (values.size() < kScanLimit) {
      for (HiveValue& existing : values) {
        if (SameName(existing.name, value.name)) {
          existing = std::move(value);
          return true;
        }
      }
      values.push_back(std::move(value));
      if (values.size() == kScanLimit) {
        for (std::size_t i = 0; i < values.size(); ++i) {
          values_.emplace(ValueId(values[i].name), i);
        }
      }
      return true;
    }
    const auto [found, added] =
        values_.try_emplace(ValueId(value.name), values.size());
    if (added) {
      values.push_back(std::move(value));
    } else {
      values[found->second] = std::move(value);
    }
    return true;
  }

  // The current key's index, a line break and the lower-case value name.
  std::string ValueId(std::string_view name) const {
    std::string id = std::to_string(*current_);
    id += '\n';
    id += Lower(name);
    return id;
  }

  static constexpr std::size_t kScanLimit = 8;
  static constexpr std::string_view kBadValue =
      "is not a value this program can read";

  Hive hive_;
  // Key paths, as they stand in the text being parsed, to their index in
  // hive_.keys.
  std::unordered_map<std::string_view, std::size_t, FoldedHash, FoldedEqual>
      keys_;
  // ValueId of the values of keys with many, to their index in the key.
  std::unordered_map<std::string, std::size_t> values_;
  std::optional<std::size_t> current_;
  bool headerSeen_ = false;
  std::size_t line_ = 0;
  // A hex value whose data goes on over the next line, the line it began
  // on and its data so far.
  std::optional<HiveValue> pending_;
  std::size_t valueLine_ = 0;
  std::string hex_;
  std::string error_;
};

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
  return std::ranges::equal(a, b, {}, Fold, Fold);
}

std::optional<Hive> ParseHive(std::string_view text, std::string* error) {
  std::optional<std::string> decoded;
  if (text.starts_with("\xFF\xFE")) {
    // The registry editor's own exports: UTF-16LE behind a byte-order mark.
    decoded = Utf16ToUtf8(text.substr(2));
    if (!decoded) {
      if (error != nullptr)
        *error = "it is UTF-16 text with a broken character";
      return std::nullopt;
    }
    text = *decoded;
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return HiveParser().Parse(text, error);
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
