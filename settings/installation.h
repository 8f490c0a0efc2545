// What an installation of Desktop Girvane is made of: the files in its
// folder, the links beside it, and the longest path the calculator can
// handle. The installer makes them and the uninstaller removes them from
// this one list; where the folder is recorded is preferences.h's.
#ifndef VARNOK_SETTINGS_INSTALLATION_H_
#define VARNOK_SETTINGS_INSTALLATION_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace varnok {

// The longest path the calculator can read back or compose: a 260-byte
// buffer less its terminating NUL. A longer one is never cut to fit.
inline constexpr std::size_t kMaxPathBytes = 259;

// Copied from the installer's folder, in this order.
inline constexpr const char* kInstalledFiles[] = {
    "DesktopVarnok", "Girvane.chm", "UnInstallGirvane"};
// Made later in the installation folder by the calculator, the men's first.
inline constexpr const char* kRecordFiles[] = {"VuduzivAdirOrozadu.vid",
                                               "VarnokFemaleRecords.rec"};
// Written from the installer's own resources after the copies.
inline constexpr char kIconFile[] = "Girvane.svg";

enum class LinkFolder { kDesktop, kPrograms };

struct Shortcut {
  LinkFolder folder;
  const char* link;  // the file name without ".desktop"
  const char* target;
  const char* description;
};

// The links, in the order they are created; the menu ones go into the
// sub-folder kProgramsSubfolder of the applications folder.
inline constexpr char kProgramsSubfolder[] = "Desktop Varnok";
inline constexpr char kLinkExtension[] = ".desktop";
inline constexpr Shortcut kShortcuts[] = {
    {LinkFolder::kDesktop, "DesktopVarnok", "DesktopVarnok", "DesktopVarnok"},
    {LinkFolder::kDesktop, "Girvane", "Girvane.chm", "Girvane"},
    {LinkFolder::kPrograms, "Girvane", "DesktopVarnok", "DesktopVarnok"},
    {LinkFolder::kPrograms, "Girvane Help", "Girvane.chm", "Girvane.chm"},
    {LinkFolder::kPrograms, "UnInstall Girvane", "UnInstallGirvane",
     "UnInstallGirvane"},
};

// `name` in `folder`, with one "/" between them.
inline std::string PathInFolder(std::string_view folder,
                                std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path.push_back('/');
  path += name;
  return path;
}

}  // namespace varnok

#endif  // VARNOK_SETTINGS_INSTALLATION_H_
