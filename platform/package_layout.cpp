#include "platform/package_layout.h"

#include <unistd.h>

#include <climits>
#include <iterator>
#include <system_error>

namespace varnok::platform {
namespace {

namespace fs = std::filesystem;

// Relative to the installation prefix, as the install rules lay them out
// (CMake passes them in, so the two cannot drift apart).
constexpr const char* kProgramFolders[] = {VARNOK_INSTALL_BINDIR,
                                           VARNOK_INSTALL_PKGLIBEXECDIR};
constexpr char kDataFolder[] = VARNOK_INSTALL_PKGDATADIR;

// The prefix that `folder` lies in as `tail`, or empty when `folder` does
// not end with all of `tail`'s names.
fs::path PrefixBefore(const fs::path& folder, const fs::path& tail) {
  const auto names = std::distance(tail.begin(), tail.end());
  if (names == 0 || std::distance(folder.begin(), folder.end()) <= names) {
    return {};
  }
  auto at = folder.end();
  std::advance(at, -names);
  fs::path prefix;
  for (auto name = folder.begin(); name != at; ++name) prefix /= *name;
  fs::path rest;
  for (; at != folder.end(); ++at) rest /= *at;
  return rest == tail ? prefix : fs::path();
}

}  // namespace

fs::path PackageDataFolderOf(const fs::path& program) {
  const fs::path folder = program.parent_path().lexically_normal();
  for (const char* programs : kProgramFolders) {
    const fs::path prefix = PrefixBefore(folder, programs);
    if (prefix.empty()) continue;
    const fs::path data = prefix / kDataFolder;
    std::error_code error;
    if (fs::is_directory(data, error)) return data;
  }
  return {};
}

fs::path PackageDataFolder() {
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return {};
  return PackageDataFolderOf(
      fs::path(std::string(self, static_cast<std::size_t>(length))));
}

}  // namespace varnok::platform
