// Reads a compiled HTML help file (.chm) through libchm: its inner files by
// path, its title and default topic, and its contents tree. Showing them is
// the help window's.
#ifndef VARNOK_HELP_CHM_FILE_H_
#define VARNOK_HELP_CHM_FILE_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct chmFile;

namespace varnok::help {

// One line of the contents: a name, the page it opens (may be empty) and the
// lines below it.
struct ContentsEntry {
  std::string name;
  std::string local;
  std::vector<ContentsEntry> children;
};

// The entries of a sitemap (.hhc): the "text/sitemap" objects with their
// Name and Local parameters, nested as their <UL> lists are.
std::vector<ContentsEntry> ParseSitemap(std::string_view html);

class ChmFile {
 public:
  // Nothing, with the reason in `error`, when `path` is missing or not a
  // compiled help file.
  static std::unique_ptr<ChmFile> Open(const std::string& path,
                                       std::string* error);
  ~ChmFile();
  ChmFile(const ChmFile&) = delete;
  ChmFile& operator=(const ChmFile&) = delete;

  // The inner file at `path` ("/index.html"; a missing leading slash is
  // added), or nothing when the file holds no such file.
  std::optional<std::string> Read(std::string_view path) const;

  // From the file's #SYSTEM data; empty when it names none.
  const std::string& Title() const { return title_; }
  const std::string& DefaultTopic() const { return defaultTopic_; }

  // The contents tree from the file's sitemap; empty when it has none.
  std::vector<ContentsEntry> Contents() const;

 private:
  explicit ChmFile(chmFile* handle);
  void ReadSystem();

  chmFile* handle_;
  std::string title_;
  std::string defaultTopic_;
  std::string contentsFile_;
};

}  // namespace varnok::help

#endif  // VARNOK_HELP_CHM_FILE_H_
