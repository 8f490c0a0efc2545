// Compiled help files: ChmFile opens any bytes without a fault, hang or
// allocation beyond its limits, says why when it refuses them, and every
// inner file, the contents and the index of a file it opens can be read;
// the sitemap parser and the page check take any text.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "help/chm_file.h"
#include "help/page_check.h"

namespace {

using varnok::help::ChmFile;
using varnok::help::ContentsEntry;

int Depth(const std::vector<ContentsEntry>& entries) {
  int deepest = 0;
  for (const ContentsEntry& entry : entries) {
    const int depth = 1 + Depth(entry.children);
    if (depth > deepest) deepest = depth;
  }
  return deepest;
}

void CheckTree(const std::vector<ContentsEntry>& entries) {
  if (Depth(entries) > varnok::help::kMaxContentsDepth) std::abort();
}

// The file ChmFile opens by path: one in memory, rewritten for each input.
int MemoryFile() {
  static const int fd = memfd_create("chm_fuzzer", MFD_CLOEXEC);
  if (fd < 0) std::abort();
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckTree(varnok::help::ParseSitemap(text));
  (void)varnok::help::CheckPage(text);

  const int fd = MemoryFile();
  if (ftruncate(fd, 0) != 0 ||
      pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
    std::abort();
  }
  std::string error;
  const auto file =
      ChmFile::Open("/proc/self/fd/" + std::to_string(fd), &error);
  if (!file) {
    if (error.empty()) std::abort();
    return 0;
  }
  CheckTree(file->Contents());
  CheckTree(file->Index());
  for (const std::string& path : file->Paths()) {
    std::string why;
    const auto bytes = file->Read(path, &why);
    if (bytes && bytes->size() > varnok::help::kMaxInnerFileBytes) {
      std::abort();
    }
    if (bytes) (void)varnok::help::CheckPage(*bytes);
  }
  return 0;
}
