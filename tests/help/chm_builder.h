// Hand-made compiled help files for the tests: small files of uncompressed
// pages, and the directory of a real file taken apart and written again, so
// that a test can damage one field and nothing else.
#ifndef VARNOK_TESTS_HELP_CHM_BUILDER_H_
#define VARNOK_TESTS_HELP_CHM_BUILDER_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace varnok::testing {

struct ChmEntry {
  std::string path;
  std::uint64_t section = 0;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

// A file with one listing chunk: its entries, the bytes after the
// directory, and what a test may damage in the directory header.
struct ChmLayout {
  std::vector<ChmEntry> entries;
  std::string content;
  std::uint32_t chunkLength = 4096;
  std::int32_t indexRoot = -1;
  // Chunks written after the listing chunk, as they stand.
  std::vector<std::string> moreChunks;
};

// The entries of the file's one listing chunk and its content; fails the
// test when the file has another shape.
ChmLayout ReadChmLayout(const std::string& chm);
std::string WriteChm(const ChmLayout& layout);

// A file of uncompressed inner files, with a #SYSTEM naming `title`, the
// start page and the contents file when they are not empty.
std::string MakeChm(
    const std::vector<std::pair<std::string, std::string>>& files,
    const std::string& title, const std::string& start,
    const std::string& contents);

// Little-endian numbers in place, for damaging tables in the content.
void PutLe(std::string* bytes, std::size_t at, std::uint64_t value,
           std::size_t size);
std::uint64_t GetLe(const std::string& bytes, std::size_t at, std::size_t size);

// The entry at `path` in `layout`; fails the test when there is none.
ChmEntry& EntryAt(ChmLayout& layout, const std::string& path);

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_HELP_CHM_BUILDER_H_
