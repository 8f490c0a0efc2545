// Points XDG_CONFIG_HOME at a fresh temporary folder for the lifetime of the
// object, so a test's hive never touches the user's.
#ifndef VARNOK_TESTS_SUPPORT_CONFIG_HOME_H_
#define VARNOK_TESTS_SUPPORT_CONFIG_HOME_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varnok::testing {

class ScopedConfigHome {
 public:
  ScopedConfigHome();
  ~ScopedConfigHome();
  ScopedConfigHome(const ScopedConfigHome&) = delete;
  ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::optional<std::string> previous_;
};

// A fresh empty folder under the system's temporary folder.
std::filesystem::path MakeTempDir(const char* prefix);

// Names of the temporary files an atomic write leaves behind when it fails
// to clean up ("." + name + ".XXXXXX").
std::vector<std::string> LeftoverTemporaries(
    const std::filesystem::path& folder);

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_SUPPORT_CONFIG_HOME_H_
