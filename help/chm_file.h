// Reads a compiled HTML help file (.chm), which may come from anywhere: its
// directory and headers are checked against the file by our own bounded
// reader before libchm, which only decompresses, is given the file; then
// its inner files by path, its title and default topic, its contents tree
// and keyword index. Showing them is the help window's.
#ifndef VARNOK_HELP_CHM_FILE_H_
#define VARNOK_HELP_CHM_FILE_H_

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct chmFile;

namespace varnok::help {

// One line of the contents or the index: a name, the page it opens (may be
// empty) and the lines below it.
struct ContentsEntry {
  std::string name;
  std::string local;
  std::vector<ContentsEntry> children;
};

// Lines nested deeper than this are kept at this depth: a tree as deep as
// a hostile sitemap asks would exhaust the stack of everything that walks
// it.
inline constexpr int kMaxContentsDepth = 16;

// The entries of a sitemap (.hhc or .hhk): the "text/sitemap" objects with
// their first Name and Local parameters, nested as their <UL> lists are.
// Linear in the text.
std::vector<ContentsEntry> ParseSitemap(std::string_view html);

// Inner files larger than this are refused: help pages are small, and a
// few compressed bytes may claim gigabytes.
inline constexpr std::uint64_t kMaxInnerFileBytes = 16u << 20;

class ChmFile {
 public:
  // Nothing, with the reason in `error`, when `path` is missing, not a
  // regular file, not a compiled help file, damaged or truncated.
  static std::unique_ptr<ChmFile> Open(const std::string& path,
                                       std::string* error);
  ~ChmFile();
  ChmFile(const ChmFile&) = delete;
  ChmFile& operator=(const ChmFile&) = delete;

  // The inner file at `path` ("/index.html"; a missing leading slash is
  // added; letter case does not matter). Nothing when the file holds no
  // such file, or, with the reason in `error` when given, when it cannot
  // be read.
  std::optional<std::string> Read(std::string_view path,
                                  std::string* error = nullptr) const;

  // The paths of the inner files, in the order of the directory.
  std::vector<std::string> Paths() const;

  // From the file's #SYSTEM data; empty when it names none.
  const std::string& Title() const { return title_; }
  const std::string& DefaultTopic() const { return defaultTopic_; }

  // The contents tree from the file's sitemap and the keywords of its
  // index; empty when it has none.
  std::vector<ContentsEntry> Contents() const;
  std::vector<ContentsEntry> Index() const;

 private:
  struct Entry {
    std::string path;
    std::uint64_t section = 0;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
  };

  explicit ChmFile(int fd);
  bool ReadDirectory(std::string* error);
  bool CheckCompressedSection(std::string* error);
  bool OpenLibrary(std::string* error) const;
  const Entry* Find(std::string_view path) const;
  bool ReadBytes(std::uint64_t at, std::uint64_t length,
                 std::string* out) const;
  void ReadSystem();
  std::vector<ContentsEntry> ReadSitemap(const std::string& path) const;

  int fd_;
  // Reopened after a failed decompression: libchm keeps the block it failed
  // on in its cache as if it had decoded it.
  mutable chmFile* handle_ = nullptr;
  std::uint64_t fileSize_ = 0;
  std::uint64_t contentOffset_ = 0;
  // Decompressed length of the compressed section; 0 when it has none.
  std::uint64_t uncompressedLength_ = 0;
  std::vector<Entry> entries_;
  std::map<std::string, std::size_t> byPath_;  // folded path -> entry
  std::string title_;
  std::string defaultTopic_;
  std::string contentsFile_;
  std::string indexFile_;
};

}  // namespace varnok::help

#endif  // VARNOK_HELP_CHM_FILE_H_
