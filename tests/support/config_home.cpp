#include "tests/support/config_home.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace varnok::testing {

std::filesystem::path MakeTempDir(const char* prefix) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / prefix).string() + ".XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp");
  }
  return pattern;
}

ScopedConfigHome::ScopedConfigHome() : path_(MakeTempDir("varnok-config")) {
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) previous_ = old;
  setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
}

ScopedConfigHome::~ScopedConfigHome() {
  if (previous_) {
    setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> LeftoverTemporaries(
    const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry :
       std::filesystem::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".") && name.size() > 7 &&
        name[name.size() - 7] == '.') {
      names.push_back(name);
    }
  }
  return names;
}

}  // namespace varnok::testing
