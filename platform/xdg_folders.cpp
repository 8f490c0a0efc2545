#include "platform/xdg_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace varnok::platform {
namespace {

namespace fs = std::filesystem;

// The variable's value when it names an absolute folder; the base-directory
// rules say relative values are to be ignored.
fs::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value != nullptr && value[0] == '/') return value;
  return {};
}

// The value of an assignment line of user-dirs.dirs ("$HOME/x" or "/x", in
// double quotes with the shell's backslash escapes), resolved against
// `home`; empty when the line holds no absolute folder.
fs::path ParseUserDirValue(std::string_view quoted, const fs::path& home) {
  if (quoted.size() < 2 || quoted.front() != '"') return {};
  std::string value;
  bool closed = false;
  for (std::size_t i = 1; i < quoted.size(); ++i) {
    const char c = quoted[i];
    if (c == '"') {
      closed = true;
      break;
    }
    // Inside double quotes the shell drops the backslash before these only.
    if (c == '\\' && i + 1 < quoted.size() &&
        std::string_view("\\\"$`").find(quoted[i + 1]) !=
            std::string_view::npos) {
      value.push_back(quoted[++i]);
      continue;
    }
    value.push_back(c);
  }
  if (!closed) return {};
  constexpr std::string_view kHome = "$HOME";
  if (std::string_view(value).starts_with(kHome) &&
      (value.size() == kHome.size() || value[kHome.size()] == '/')) {
    return home.string() + value.substr(kHome.size());
  }
  if (value.empty() || value.front() != '/') return {};
  return value;
}

}  // namespace

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home) {
    return home;
  }
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr) {
    return entry->pw_dir;
  }
  return "/";
}

fs::path ConfigHome() {
  fs::path folder = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
  return folder.empty() ? HomeFolder() / ".config" : folder;
}

fs::path DataHome() {
  fs::path folder = AbsoluteFromEnvironment("XDG_DATA_HOME");
  return folder.empty() ? HomeFolder() / ".local" / "share" : folder;
}

fs::path DesktopFolder() {
  const fs::path home = HomeFolder();
  fs::path found;
  std::ifstream dirs(ConfigHome() / "user-dirs.dirs");
  std::string line;
  constexpr std::string_view kKey = "XDG_DESKTOP_DIR=";
  while (std::getline(dirs, line)) {
    std::string_view text = line;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
      text.remove_prefix(1);
    }
    if (!text.starts_with(kKey)) continue;
    text.remove_prefix(kKey.size());
    if (fs::path value = ParseUserDirValue(text, home); !value.empty()) {
      found = std::move(value);
    }
  }
  if (!found.empty()) return found;
  found = AbsoluteFromEnvironment("XDG_DESKTOP_DIR");
  return found.empty() ? home / "Desktop" : found;
}

fs::path ApplicationsFolder() { return DataHome() / "applications"; }

}  // namespace varnok::platform
