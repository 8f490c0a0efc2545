// What an installation of Desktop Girvane is made of: the files in its
// folder, the links beside it, the longest path the calculator can handle,
// the manifest that records one installation and the lock that keeps
// installations and uninstallations apart. The installer makes them and the
// uninstaller removes them from these lists; where the folder is recorded is
// preferences.h's.
#ifndef VARNOK_SETTINGS_INSTALLATION_H_
#define VARNOK_SETTINGS_INSTALLATION_H_

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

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
// A desktop link's description differs from its name, which launchers show
// already.
inline constexpr Shortcut kShortcuts[] = {
    {LinkFolder::kDesktop, "DesktopVarnok", "DesktopVarnok",
     "Desktop Girvane body fat calculator"},
    {LinkFolder::kDesktop, "Girvane", "Girvane.chm", "Desktop Girvane help"},
    {LinkFolder::kPrograms, "Girvane", "DesktopVarnok", "DesktopVarnok"},
    {LinkFolder::kPrograms, "Girvane Help", "Girvane.chm", "Girvane.chm"},
    {LinkFolder::kPrograms, "UnInstall Girvane", "UnInstallGirvane",
     "UnInstallGirvane"},
};

// Written by the installer into the installation folder before anything
// else: the names it puts there and the links it makes. The uninstaller
// removes what it lists and nothing else.
inline constexpr char kManifestFile[] = "Girvane.manifest";

// The journal a record file's save keeps beside it until the save is done.
inline std::string RecordJournalName(std::string_view recordFile) {
  return "." + std::string(recordFile) + ".journal";
}

// What an installation's manifest lists, each checked against the tables
// above: a hand-edited manifest can name nothing else.
struct Manifest {
  std::vector<std::string> files;  // names in the installation folder
  std::vector<std::filesystem::path> desktopLinks;
  std::vector<std::filesystem::path> menuLinks;
  // The lines that name nothing an installation is made of, for the report.
  std::vector<std::string> ignored;
};

// The manifest of an installation whose links are at `shortcutPaths` (in
// the order of kShortcuts): every file an installation folder holds.
Manifest ManifestFor(const std::vector<std::filesystem::path>& shortcutPaths);

std::string ManifestText(const Manifest& manifest);
Manifest ParseManifest(std::string_view text);

enum class ManifestState { kRead, kMissing, kUnreadable };

// Reads `folder`'s manifest into *manifest; on kUnreadable `error` names the
// file and the reason. Only a regular file of a sane size is read.
ManifestState ReadManifest(std::string_view folder, Manifest* manifest,
                           std::string* error);

// Replaces `folder`'s manifest; false with the reason in `error`.
[[nodiscard]] bool WriteManifest(std::string_view folder,
                                 const Manifest& manifest, std::string* error);

// The one lock that an installation or an uninstallation holds from its first
// change to its last, so that two never mix their files, links and settings.
// It is taken on a folder that is there anyway, so that no lock file is left
// behind after an uninstallation.
class InstallationLock {
 public:
  // Takes the lock without waiting: false when another program holds it
  // (kLockBusyText in `error`) or the folder cannot be made or opened.
  [[nodiscard]] bool Take(std::string* error);

 private:
  platform::FileHandle fd_;
};

inline constexpr char kLockBusyText[] =
    "Another installation or uninstallation of Desktop Girvane is running. "
    "Try again when it has finished.";

// The folder locked: $XDG_DATA_HOME, which holds the menu and the default
// installation folder, rather than the settings folder, so that a settings
// folder that cannot be written stops only the step that needs it.
std::filesystem::path InstallationLockPath();

// The per-user data folder, $XDG_DATA_HOME/DesktopGirvane: the installer's
// default folder, and where a program of a system-wide package keeps saved
// calculations.
std::filesystem::path UserDataFolder();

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
