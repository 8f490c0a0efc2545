#include "help/chm_file.h"

#include <chm_lib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
constexpr std::uint16_t kSystemIndexFile = 1;
constexpr std::uint16_t kSystemDefaultTopic = 2;
constexpr std::uint16_t kSystemTitle = 3;

// The file's headers, directory chunks and the compressed section's
// tables, as libchm reads them; every limit below keeps libchm away from
// what it does not check itself.
constexpr std::uint64_t kItsfLength = 0x60;  // libchm always reads this much
constexpr std::uint64_t kItsfV2Length = 0x58;
constexpr std::uint64_t kItspLength = 0x54;
constexpr std::uint32_t kMinChunkLength = 32;
constexpr std::uint32_t kMaxChunkLength = 1u << 16;
constexpr std::uint64_t kPmglHeader = 20;
constexpr std::uint64_t kPmgiHeader = 8;
constexpr std::uint64_t kMaxPathLength = CHM_MAX_PATHLEN;
constexpr std::uint64_t kLzxFrame = 0x8000;
// libchm's buffer for a compressed frame holds this much beyond the frame.
constexpr std::uint64_t kLzxFrameSlack = 6144;
constexpr std::uint64_t kMaxControlData = 256;  // libchm's buffer for it
constexpr std::uint64_t kResetTableHeader = 0x28;

constexpr char kContentPath[] = "::DataSpace/Storage/MSCompressed/Content";
constexpr char kControlPath[] = "::DataSpace/Storage/MSCompressed/ControlData";
constexpr char kResetTablePath[] =
    "::DataSpace/Storage/MSCompressed/Transform/"
    "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";

constexpr char kNotHelp[] =
    "it is not a compiled HTML help file, or it is damaged";
constexpr char kTruncated[] = "it is truncated and ends before its data does";
constexpr char kDamaged[] = "its directory is damaged";
constexpr char kDamagedCompression[] = "its compressed data is damaged";

std::uint64_t Le(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = size; i > 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i - 1]);
  }
  return value;
}

// A directory number: big-endian groups of seven bits, the high bit set on
// all but the last byte. False when it runs past `end` or past 63 bits.
bool ReadEncInt(std::string_view chunk, std::size_t* at, std::size_t end,
                std::uint64_t* value) {
  *value = 0;
  while (*at < end) {
    const auto byte = static_cast<unsigned char>(chunk[(*at)++]);
    if (*value > (std::uint64_t{1} << 56)) return false;
    *value = *value << 7 | (byte & 0x7Fu);
    if ((byte & 0x80u) == 0) return true;
  }
  return false;
}

// Paths compare as libchm compares them: as C strings, ASCII letters
// without case.
std::string FoldPath(std::string_view path) {
  std::string folded(path.substr(0, path.find('\0')));
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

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
    // Entities are short: looking further would make a text of many
    // ampersands quadratic.
    auto semicolon = text.substr(i, 10).find(';');
    if (semicolon != std::string_view::npos) semicolon += i;
    if (semicolon == std::string_view::npos) {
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
      // Too deep a list is kept at the deepest level allowed.
      if (listDepth > 0 && !current->empty() &&
          levels.size() <= static_cast<std::size_t>(kMaxContentsDepth)) {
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
      // An index entry goes on with the titles and pages of its topics;
      // the first of each is the keyword and its page.
      if (SameText(name, "Name") && object->name.empty()) {
        object->name = tag.Attribute("value");
      } else if (SameText(name, "Local") && object->local.empty()) {
        object->local = tag.Attribute("value");
      }
    } else if (tag.name == "/object" && object) {
      current->push_back(std::move(*object));
      object.reset();
    }
  }
  return root;
}

ChmFile::ChmFile(int fd) : fd_(fd) {}

ChmFile::~ChmFile() {
  if (handle_ != nullptr) chm_close(handle_);
  ::close(fd_);
}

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
  // Not blocking, in case the path became a FIFO since.
  const int fd =
      ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    *error = std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<ChmFile> file(new ChmFile(fd));
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *error = "it is not a file";
    return nullptr;
  }
  file->fileSize_ = static_cast<std::uint64_t>(info.st_size);
  if (!file->ReadDirectory(error) || !file->CheckCompressedSection(error) ||
      !file->OpenLibrary(error)) {
    return nullptr;
  }
  file->ReadSystem();
  return file;
}

bool ChmFile::ReadBytes(std::uint64_t at, std::uint64_t length,
                        std::string* out) const {
  if (at > fileSize_ || length > fileSize_ - at) return false;
  out->assign(static_cast<std::size_t>(length), '\0');
  std::size_t done = 0;
  while (done < out->size()) {
    const ssize_t got = ::pread(fd_, out->data() + done, out->size() - done,
                                static_cast<off_t>(at + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool ChmFile::ReadDirectory(std::string* error) {
  std::string itsf;
  if (!ReadBytes(0, kItsfLength, &itsf) || itsf.compare(0, 4, "ITSF") != 0) {
    *error = kNotHelp;
    return false;
  }
  const std::uint64_t version = Le(itsf, 4, 4);
  const std::uint64_t headerLength = Le(itsf, 8, 4);
  if ((version != 2 && version != 3) ||
      headerLength < (version == 3 ? kItsfLength : kItsfV2Length)) {
    *error = kNotHelp;
    return false;
  }
  const std::uint64_t dirOffset = Le(itsf, 72, 8);
  const std::uint64_t dirLength = Le(itsf, 80, 8);
  if (dirOffset > fileSize_ || dirLength > fileSize_ - dirOffset ||
      dirLength < kItspLength) {
    *error = kTruncated;
    return false;
  }
  contentOffset_ = version == 3 ? Le(itsf, 88, 8) : dirOffset + dirLength;
  if (contentOffset_ > fileSize_) {
    *error = kTruncated;
    return false;
  }

  std::string itsp;
  if (!ReadBytes(dirOffset, kItspLength, &itsp) ||
      itsp.compare(0, 4, "ITSP") != 0 || Le(itsp, 4, 4) != 1 ||
      Le(itsp, 8, 4) != kItspLength) {
    *error = kNotHelp;
    return false;
  }
  const std::uint64_t chunkLength = Le(itsp, 16, 4);
  const auto indexRoot = static_cast<std::int32_t>(Le(itsp, 28, 4));
  const auto indexHead = static_cast<std::int32_t>(Le(itsp, 32, 4));
  const std::uint64_t chunks = Le(itsp, 44, 4);
  if (chunkLength < kMinChunkLength || chunkLength > kMaxChunkLength ||
      chunks == 0 || indexHead < 0 ||
      static_cast<std::uint64_t>(indexHead) >= chunks ||
      (indexRoot >= 0 && static_cast<std::uint64_t>(indexRoot) >= chunks)) {
    *error = kDamaged;
    return false;
  }
  if (chunks > (dirLength - kItspLength) / chunkLength) {
    *error = kTruncated;
    return false;
  }

  const std::uint64_t chunksAt = dirOffset + kItspLength;
  std::string chunk;
  for (std::uint64_t c = 0; c < chunks; ++c) {
    if (!ReadBytes(chunksAt + c * chunkLength, chunkLength, &chunk)) {
      *error = kTruncated;
      return false;
    }
    const bool listing = chunk.compare(0, 4, "PMGL") == 0;
    const bool index = chunk.compare(0, 4, "PMGI") == 0;
    const std::uint64_t header = listing ? kPmglHeader : kPmgiHeader;
    const std::uint64_t freeSpace = Le(chunk, 4, 4);
    // The chunk libchm starts from must hold entries.
    if ((!listing && !index) || freeSpace > chunkLength - header ||
        (c == static_cast<std::uint64_t>(indexHead) && !listing) ||
        (indexRoot >= 0 && c == static_cast<std::uint64_t>(indexRoot) &&
         !listing && !index)) {
      *error = kDamaged;
      return false;
    }
    const auto end = static_cast<std::size_t>(chunkLength - freeSpace);
    auto at = static_cast<std::size_t>(header);
    while (at < end) {
      std::uint64_t nameLength = 0;
      if (!ReadEncInt(chunk, &at, end, &nameLength) ||
          nameLength > kMaxPathLength || nameLength > end - at) {
        *error = kDamaged;
        return false;
      }
      Entry entry;
      entry.path = chunk.substr(at, static_cast<std::size_t>(nameLength));
      at += static_cast<std::size_t>(nameLength);
      if (index) {
        // libchm follows these down from the root without counting: each
        // must lead to an earlier chunk, or it could go round for ever.
        std::uint64_t target = 0;
        if (!ReadEncInt(chunk, &at, end, &target) || target >= c) {
          *error = kDamaged;
          return false;
        }
        continue;
      }
      if (!ReadEncInt(chunk, &at, end, &entry.section) ||
          !ReadEncInt(chunk, &at, end, &entry.offset) ||
          !ReadEncInt(chunk, &at, end, &entry.length)) {
        *error = kDamaged;
        return false;
      }
      byPath_.emplace(FoldPath(entry.path), entries_.size());
      entries_.push_back(std::move(entry));
    }
  }
  return true;
}

const ChmFile::Entry* ChmFile::Find(std::string_view path) const {
  std::string inner(path);
  if (inner.empty() || (inner.front() != '/' && inner.front() != ':')) {
    inner.insert(0, "/");
  }
  const auto found = byPath_.find(FoldPath(inner));
  return found == byPath_.end() ? nullptr : &entries_[found->second];
}

bool ChmFile::CheckCompressedSection(std::string* error) {
  const char* const kTables[] = {kContentPath, kControlPath, kResetTablePath};
  const Entry* tables[3] = {};
  for (int i = 0; i < 3; ++i) {
    tables[i] = Find(kTables[i]);
    if (tables[i] == nullptr) return true;  // pages stored uncompressed only
    // libchm finds its own copy; two could differ.
    std::size_t copies = 0;
    for (const Entry& entry : entries_) {
      if (FoldPath(entry.path) == FoldPath(kTables[i])) ++copies;
    }
    if (copies != 1 || tables[i]->section != 0) {
      *error = kDamaged;
      return false;
    }
  }
  const Entry& content = *tables[0];
  const std::uint64_t data = fileSize_ - contentOffset_;
  for (const Entry* table : tables) {
    if (table->offset > data || table->length > data - table->offset) {
      *error = kTruncated;
      return false;
    }
  }

  std::string control;
  if (tables[1]->length < 24 || tables[1]->length > kMaxControlData ||
      !ReadBytes(contentOffset_ + tables[1]->offset, tables[1]->length,
                 &control) ||
      control.compare(4, 4, "LZXC") != 0) {
    *error = kDamagedCompression;
    return false;
  }
  const std::uint64_t unit = Le(control, 8, 4) == 2 ? kLzxFrame : 1;
  const std::uint64_t resetInterval = Le(control, 12, 4) * unit;
  const std::uint64_t window = Le(control, 16, 4) * unit;
  const std::uint64_t windowsPerReset = Le(control, 20, 4);
  // A window of 2^15 to 2^21 bytes is all LZX knows; libchm divides by the
  // blocks between resets.
  const bool windowKnown = window >= (1u << 15) && window <= (1u << 21) &&
                           (window & (window - 1)) == 0;
  if (!windowKnown || resetInterval == 0 || resetInterval > (1u << 30) ||
      resetInterval % (window / 2) != 0 || windowsPerReset == 0 ||
      windowsPerReset > (1u << 16)) {
    *error = kDamagedCompression;
    return false;
  }

  std::string reset;
  if (tables[2]->length < kResetTableHeader ||
      !ReadBytes(contentOffset_ + tables[2]->offset, tables[2]->length,
                 &reset)) {
    *error = kDamagedCompression;
    return false;
  }
  const std::uint64_t blocks = Le(reset, 4, 4);
  const std::uint64_t tableAt = Le(reset, 12, 4);
  const std::uint64_t uncompressed = Le(reset, 16, 8);
  const std::uint64_t compressed = Le(reset, 24, 8);
  if (Le(reset, 0, 4) != 2 || Le(reset, 32, 8) != kLzxFrame ||
      tableAt > reset.size() || blocks > (reset.size() - tableAt) / 8 ||
      compressed > content.length || uncompressed > blocks * kLzxFrame) {
    *error = compressed > content.length ? kTruncated : kDamagedCompression;
    return false;
  }
  const std::uint64_t needed = (uncompressed + kLzxFrame - 1) / kLzxFrame;
  for (std::uint64_t b = 0; b < needed; ++b) {
    const std::uint64_t start = Le(reset, tableAt + b * 8, 8);
    const std::uint64_t end =
        b + 1 < blocks ? Le(reset, tableAt + (b + 1) * 8, 8) : compressed;
    if (start > end || end > compressed ||
        end - start > kLzxFrame + kLzxFrameSlack) {
      *error = kDamagedCompression;
      return false;
    }
  }
  uncompressedLength_ = uncompressed;
  return true;
}

bool ChmFile::OpenLibrary(std::string* error) const {
  // The very file checked above, even if the path names another by now.
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  if (handle_ != nullptr) chm_close(handle_);
  handle_ = chm_open(self.c_str());
  if (handle_ == nullptr) {
    *error = kNotHelp;
    return false;
  }
  if (uncompressedLength_ == 0) return true;
  // libchm found the tables of the compressed section on its own way
  // through the directory; they must be the ones checked.
  for (const char* path : {kContentPath, kControlPath, kResetTablePath}) {
    chmUnitInfo unit{};
    const Entry* entry = Find(path);
    if (chm_resolve_object(handle_, path, &unit) != CHM_RESOLVE_SUCCESS ||
        unit.start != entry->offset || unit.length != entry->length ||
        unit.space != CHM_UNCOMPRESSED) {
      *error = kDamaged;
      return false;
    }
  }
  return true;
}

std::optional<std::string> ChmFile::Read(std::string_view path,
                                         std::string* error) const {
  const Entry* entry = Find(path);
  if (entry == nullptr) return std::nullopt;
  const auto fail = [error](const char* why) -> std::optional<std::string> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  if (entry->length > kMaxInnerFileBytes) {
    return fail("it is larger than the 16 MB a help file's page may be");
  }
  std::string data;
  if (entry->section == 0) {
    const std::uint64_t size = fileSize_ - contentOffset_;
    if (entry->offset > size || entry->length > size - entry->offset) {
      return fail(kTruncated);
    }
    if (!ReadBytes(contentOffset_ + entry->offset, entry->length, &data)) {
      return fail("the help file could not be read to its end");
    }
    return data;
  }
  if (entry->section != 1) return fail(kDamaged);
  if (entry->offset > uncompressedLength_ ||
      entry->length > uncompressedLength_ - entry->offset) {
    return fail(kDamagedCompression);
  }
  if (entry->length == 0) return data;
  if (handle_ == nullptr) return fail(kDamagedCompression);
  chmUnitInfo unit{};
  unit.start = entry->offset;
  unit.length = entry->length;
  unit.space = CHM_COMPRESSED;
  data.assign(static_cast<std::size_t>(entry->length), '\0');
  const LONGINT64 got = chm_retrieve_object(
      handle_, &unit, reinterpret_cast<unsigned char*>(data.data()), 0,
      static_cast<LONGINT64>(entry->length));
  if (got != static_cast<LONGINT64>(entry->length)) {
    // Drops the block libchm failed on but keeps as decoded.
    std::string ignored;
    OpenLibrary(&ignored);
    return fail(kDamagedCompression);
  }
  return data;
}

std::vector<std::string> ChmFile::Paths() const {
  std::vector<std::string> paths;
  paths.reserve(entries_.size());
  for (const Entry& entry : entries_) paths.push_back(entry.path);
  return paths;
}

void ChmFile::ReadSystem() {
  const std::optional<std::string> system = Read("/#SYSTEM");
  if (system && system->size() >= 4) {
    // A version word, then records of a 16-bit code, a 16-bit length and
    // the data, all little-endian.
    std::size_t at = 4;
    while (at + 4 <= system->size()) {
      const auto code = static_cast<std::uint16_t>(Le(*system, at, 2));
      const auto length = static_cast<std::size_t>(Le(*system, at + 2, 2));
      at += 4;
      if (length > system->size() - at) break;
      std::string text = system->substr(at, length);
      text.resize(std::strlen(text.c_str()));
      if (code == kSystemContentsFile) contentsFile_ = text;
      if (code == kSystemIndexFile) indexFile_ = text;
      if (code == kSystemDefaultTopic) defaultTopic_ = text;
      if (code == kSystemTitle) title_ = text;
      at += length;
    }
  }
  // Some compilers leave the sitemaps out of #SYSTEM.
  for (const Entry& entry : entries_) {
    const std::string folded = FoldPath(entry.path);
    if (contentsFile_.empty() && folded.ends_with(".hhc")) {
      contentsFile_ = entry.path;
    }
    if (indexFile_.empty() && folded.ends_with(".hhk")) {
      indexFile_ = entry.path;
    }
  }
}

std::vector<ContentsEntry> ChmFile::ReadSitemap(const std::string& path) const {
  if (path.empty()) return {};
  const std::optional<std::string> sitemap = Read(path);
  if (!sitemap) return {};
  return ParseSitemap(*sitemap);
}

std::vector<ContentsEntry> ChmFile::Contents() const {
  return ReadSitemap(contentsFile_);
}

std::vector<ContentsEntry> ChmFile::Index() const {
  return ReadSitemap(indexFile_);
}

}  // namespace varnok::help
