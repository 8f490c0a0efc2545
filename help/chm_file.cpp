#include "help/chm_file.h"

#include <chm_lib.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace varnok::help {
namespace {

// Codes of the #SYSTEM records that name the contents file, the default
// topic and the title.
constexpr std::uint16_t kSystemContentsFile = 0;
constexpr std::uint16_t kSystemDefaultTopic = 2;
constexpr std::uint16_t kSystemTitle = 3;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string DecodeEntities(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.push_back(text[i]);
      continue;
    }
    const auto semicolon = text.find(';', i);
    if (semicolon == std::string_view::npos || semicolon - i > 8) {
      out.push_back('&');
      continue;
    }
    const std::string_view name = text.substr(i + 1, semicolon - i - 1);
    std::uint32_t point = 0;
    if (name == "amp") {
      point = '&';
    } else if (name == "lt") {
      point = '<';
    } else if (name == "gt") {
      point = '>';
    } else if (name == "quot") {
      point = '"';
    } else if (name == "apos") {
      point = '\'';
    } else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      point = static_cast<std::uint32_t>(
          std::strtoul(std::string(name.substr(hex ? 2 : 1)).c_str(), nullptr,
                       hex ? 16 : 10));
    }
    if (point == 0 || point > 0x10FFFF) {
      out.push_back('&');
      continue;
    }
    // UTF-8 of the code point.
    if (point < 0x80) {
      out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
      out.push_back(static_cast<char>(0xC0 | point >> 6));
      out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | point >> 12));
      out.push_back(static_cast<char>(0x80 | (point >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | point >> 18));
      out.push_back(static_cast<char>(0x80 | (point >> 12 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (point >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
    i = semicolon;
  }
  return out;
}

// A tag's name (lower case, "/" kept for closing tags) and its attributes.
struct Tag {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;

  std::string Attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes) {
      if (SameText(k, key)) return v;
    }
    return {};
  }
};

Tag ParseTag(std::string_view inside) {
  Tag tag;
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < inside.size() &&
           std::isspace(static_cast<unsigned char>(inside[i])))
      ++i;
  };
  const auto word = [&] {
    const std::size_t start = i;
    while (i < inside.size() &&
           !std::isspace(static_cast<unsigned char>(inside[i])) &&
           inside[i] != '=' && inside[i] != '/' && inside[i] != '>') {
      ++i;
    }
    return std::string(inside.substr(start, i - start));
  };
  skipBlanks();
  if (i < inside.size() && inside[i] == '/') {
    tag.name.push_back('/');
    ++i;
  }
  for (const char c : word()) tag.name.push_back(Lower(c));
  while (i < inside.size()) {
    skipBlanks();
    if (i < inside.size() && inside[i] == '/') {
      ++i;
      continue;
    }
    std::string key = word();
    if (key.empty()) break;
    skipBlanks();
    std::string value;
    if (i < inside.size() && inside[i] == '=') {
      ++i;
      skipBlanks();
      if (i < inside.size() && (inside[i] == '"' || inside[i] == '\'')) {
        const char quote = inside[i++];
        const auto end = inside.find(quote, i);
        value = inside.substr(i, end - i);
        i = end == std::string_view::npos ? inside.size() : end + 1;
      } else {
        value = word();
      }
    }
    tag.attributes.emplace_back(std::move(key), DecodeEntities(value));
  }
  return tag;
}

}  // namespace

std::vector<ContentsEntry> ParseSitemap(std::string_view html) {
  std::vector<ContentsEntry> root;
  std::vector<std::vector<ContentsEntry>*> levels{&root};
  int listDepth = 0;
  std::optional<ContentsEntry> object;
  std::size_t at = 0;
  while (true) {
    const auto open = html.find('<', at);
    if (open == std::string_view::npos) break;
    if (html.substr(open, 4) == "<!--") {
      const auto end = html.find("-->", open);
      at = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    const auto close = html.find('>', open);
    if (close == std::string_view::npos) break;
    at = close + 1;
    const Tag tag = ParseTag(html.substr(open + 1, close - open - 1));
    std::vector<ContentsEntry>* current = levels.back();
    if (tag.name == "ul") {
      // The outermost list holds the top entries; a list inside it belongs
      // to the entry just before it.
      if (listDepth > 0 && !current->empty()) {
        levels.push_back(&current->back().children);
      } else {
        levels.push_back(current);
      }
      ++listDepth;
    } else if (tag.name == "/ul") {
      if (levels.size() > 1) levels.pop_back();
      if (listDepth > 0) --listDepth;
    } else if (tag.name == "object") {
      if (SameText(tag.Attribute("type"), "text/sitemap")) {
        object.emplace();
      }
    } else if (tag.name == "param" && object) {
      const std::string name = tag.Attribute("name");
      if (SameText(name, "Name")) {
        object->name = tag.Attribute("value");
      } else if (SameText(name, "Local")) {
        object->local = tag.Attribute("value");
      }
    } else if (tag.name == "/object" && object) {
      current->push_back(std::move(*object));
      object.reset();
    }
  }
  return root;
}

ChmFile::ChmFile(chmFile* handle) : handle_(handle) {}

ChmFile::~ChmFile() { chm_close(handle_); }

std::unique_ptr<ChmFile> ChmFile::Open(const std::string& path,
                                       std::string* error) {
  // libchm says only that it failed; the file system says why.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    *error = std::strerror(errno);
    return nullptr;
  }
  if (!S_ISREG(info.st_mode)) {
    *error = "it is not a file";
    return nullptr;
  }
  chmFile* handle = chm_open(path.c_str());
  if (handle == nullptr) {
    *error = "it is not a compiled HTML help file, or it is damaged";
    return nullptr;
  }
  std::unique_ptr<ChmFile> file(new ChmFile(handle));
  file->ReadSystem();
  return file;
}

std::optional<std::string> ChmFile::Read(std::string_view path) const {
  std::string inner(path);
  if (inner.empty() || inner.front() != '/') inner.insert(0, "/");
  chmUnitInfo unit{};
  if (chm_resolve_object(handle_, inner.c_str(), &unit) !=
      CHM_RESOLVE_SUCCESS) {
    return std::nullopt;
  }
  std::string data(static_cast<std::size_t>(unit.length), '\0');
  if (unit.length == 0) return data;
  const LONGINT64 got = chm_retrieve_object(
      handle_, &unit, reinterpret_cast<unsigned char*>(data.data()), 0,
      static_cast<LONGINT64>(unit.length));
  if (got != static_cast<LONGINT64>(unit.length)) return std::nullopt;
  return data;
}

void ChmFile::ReadSystem() {
  const std::optional<std::string> system = Read("/#SYSTEM");
  if (!system || system->size() < 4) return;
  // A version word, then records of a 16-bit code, a 16-bit length and the
  // data, all little-endian.
  std::size_t at = 4;
  const auto word = [&](std::size_t i) {
    return static_cast<std::uint16_t>(
        static_cast<unsigned char>((*system)[i]) |
        static_cast<unsigned char>((*system)[i + 1]) << 8);
  };
  while (at + 4 <= system->size()) {
    const std::uint16_t code = word(at);
    const std::uint16_t length = word(at + 2);
    at += 4;
    if (at + length > system->size()) break;
    std::string text = system->substr(at, length);
    text.resize(std::strlen(text.c_str()));
    if (code == kSystemContentsFile) contentsFile_ = text;
    if (code == kSystemDefaultTopic) defaultTopic_ = text;
    if (code == kSystemTitle) title_ = text;
    at += length;
  }
}

std::vector<ContentsEntry> ChmFile::Contents() const {
  if (contentsFile_.empty()) return {};
  const std::optional<std::string> sitemap = Read(contentsFile_);
  if (!sitemap) return {};
  return ParseSitemap(*sitemap);
}

}  // namespace varnok::help
