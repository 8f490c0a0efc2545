// A fresh user account for one test: HOME points at an empty temporary
// folder and the XDG_* variables are unset, so the programs find every
// folder of their own there and never the user's. Restores all on
// destruction.
#ifndef VARNOK_TESTS_SUPPORT_DESKTOP_HOME_H_
#define VARNOK_TESTS_SUPPORT_DESKTOP_HOME_H_

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnok::testing {

class ScopedDesktopHome {
 public:
  ScopedDesktopHome();
  ~ScopedDesktopHome();
  ScopedDesktopHome(const ScopedDesktopHome&) = delete;
  ScopedDesktopHome& operator=(const ScopedDesktopHome&) = delete;

  // The temporary folder that holds the home folder and anything else the
  // test makes.
  const std::filesystem::path& Root() const { return root_; }
  const std::filesystem::path& Home() const { return home_; }
  // Where the programs look by default on this account.
  std::filesystem::path DataHome() const { return home_ / ".local/share"; }
  std::filesystem::path Desktop() const { return home_ / "Desktop"; }
  std::filesystem::path MenuFolder() const {
    return DataHome() / "applications/Desktop Varnok";
  }
  std::filesystem::path DefaultFolder() const {
    return DataHome() / "DesktopGirvane";
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path home_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Makes `folder` the working folder until destruction.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::filesystem::path& folder);
  ~ScopedCurrentDir();
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

 private:
  std::filesystem::path previous_;
};

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& text);

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_SUPPORT_DESKTOP_HOME_H_
