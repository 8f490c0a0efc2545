// Points XDG_CONFIG_HOME at a fresh temporary folder for the lifetime of the
// object, so a test's hive never touches the user's.
#ifndef VARNOK_TESTS_SUPPORT_CONFIG_HOME_H_
#define VARNOK_TESTS_SUPPORT_CONFIG_HOME_H_

#include <filesystem>
#include <optional>
#include <string>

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

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_SUPPORT_CONFIG_HOME_H_
