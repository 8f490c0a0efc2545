#include "tests/support/desktop_home.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/config_home.h"

namespace varnok::testing {
namespace {

constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME",
                                      "XDG_DATA_HOME", "XDG_DESKTOP_DIR"};

}  // namespace

ScopedDesktopHome::ScopedDesktopHome()
    : root_(MakeTempDir("varnok-account")), home_(root_ / "home") {
  std::filesystem::create_directory(home_);
  for (const char* name : kVariables) {
    const char* value = std::getenv(name);
    saved_.emplace_back(
        name, value ? std::optional<std::string>(value) : std::nullopt);
    unsetenv(name);
  }
  setenv("HOME", home_.c_str(), 1);
}

ScopedDesktopHome::~ScopedDesktopHome() {
  for (const auto& [name, value] : saved_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  std::error_code ignored;
  // A test may leave folders without write permission behind.
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                               ignored);
  for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
       it != std::filesystem::recursive_directory_iterator();
       it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      std::filesystem::permissions(it->path(),
                                   std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::remove_all(root_, ignored);
}

ScopedCurrentDir::ScopedCurrentDir(const std::filesystem::path& folder)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(folder);
}

ScopedCurrentDir::~ScopedCurrentDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteWholeFile(const std::filesystem::path& path,
                    const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace varnok::testing
