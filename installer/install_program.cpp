#include "installer/install_program.h"

#include <sys/stat.h>

#include <vector>

#include "installer/desktop_entry.h"
#include "platform/atomic_file.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/utf8.h"
#include "platform/xdg_folders.h"
#include "settings/preferences.h"

namespace varnok::installer {
namespace {

namespace fs = std::filesystem;
using platform::Files;

constexpr char kFolderFailed[] =
    "Could not copy files in installation path, please re-select path";
constexpr char kSucceeded[] =
    "Girvane Installed Successfully,Shortcuts are available on your Desktop";

// Folders the installation makes for itself: the one level of the
// installation folder and the menu sub-folder are ordinary folders; base
// folders missing on a new account get the private mode the base-directory
// rules ask for.
constexpr mode_t kFolderMode = 0755;
constexpr mode_t kBaseFolderMode = 0700;
constexpr mode_t kIconMode = 0644;
// Desktop environments launch a desktop entry only when it is executable.
constexpr mode_t kDesktopLinkMode = 0755;
constexpr mode_t kMenuLinkMode = 0644;

std::string TooLong(const std::string& path) {
  return "The path \"" + path + "\" would be " + std::to_string(path.size()) +
         " bytes long, more than the " + std::to_string(kMaxPathBytes) +
         " bytes Desktop Varnok can handle. Choose a shorter installation "
         "path.";
}

// The files of the links, in the order of kShortcuts: the desktop folder or
// the menu sub-folder, the link's name and ".desktop".
std::vector<fs::path> ShortcutPaths() {
  const fs::path desktop = platform::DesktopFolder();
  const fs::path programs = platform::ApplicationsFolder() / kProgramsSubfolder;
  std::vector<fs::path> paths;
  for (const Shortcut& shortcut : kShortcuts) {
    paths.push_back(
        (shortcut.folder == LinkFolder::kDesktop ? desktop : programs) /
        (std::string(shortcut.link) + kLinkExtension));
  }
  return paths;
}

// The paths of the links, when each fits the limit.
std::string CheckShortcutPaths(const std::vector<fs::path>& links) {
  for (const fs::path& link : links) {
    const std::string path = link.string();
    if (path.size() > kMaxPathBytes) {
      return "The link \"" + path + "\" would be " +
             std::to_string(path.size()) + " bytes long, more than the " +
             std::to_string(kMaxPathBytes) + " bytes allowed.";
    }
  }
  return {};
}

// Step 2: the folder can be entered, or one level of it created.
bool EnterOrCreate(const std::string& folder) {
  struct stat info {};
  if (Files().Stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    return true;
  }
  return Files().MkDir(folder.c_str(), kFolderMode) == 0;
}

std::string CreateShortcut(const Shortcut& shortcut, const fs::path& link,
                           const std::string& folder) {
  const std::string target = PathInFolder(folder, shortcut.target);
  DesktopEntry entry{.name = shortcut.link,
                     .comment = shortcut.description,
                     .command = {target},
                     .workingFolder = folder,
                     .icon = PathInFolder(folder, kIconFile)};
  // A link to the help file runs the calculator's help opener on it.
  if (std::string_view(shortcut.target).ends_with(".chm")) {
    entry.command = {PathInFolder(folder, "DesktopVarnok"), kHelpFileOption,
                     target};
  }
  std::string error;
  if (!platform::MakeFolders(link.parent_path(), kFolderMode, &error) ||
      !platform::WriteFileAtomically(link, DesktopEntryText(entry),
                                     shortcut.folder == LinkFolder::kDesktop
                                         ? kDesktopLinkMode
                                         : kMenuLinkMode,
                                     &error)) {
    return "Could not create the link \"" + link.string() + "\": " + error;
  }
  return {};
}

}  // namespace

fs::path DefaultInstallFolder() {
  return platform::DataHome() / "DesktopGirvane";
}

std::string CheckInstallFolder(std::string_view folder) {
  if (folder.empty()) return "Choose an installation folder.";
  for (const char c : folder) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      return "The installation folder's name holds a line break or another "
             "control character, which Desktop Varnok cannot record or start "
             "from. Choose another folder.";
    }
  }
  if (!platform::IsValidUtf8(folder)) {
    return "The installation folder's name is not UTF-8 text, which the "
           "desktop links cannot hold. Choose another folder.";
  }
  if (folder.front() != '/') {
    return "The installation folder must be a full path, starting with "
           "\"/\": " +
           std::string(folder);
  }
  if (folder.size() > kMaxPathBytes) {
    return "The installation folder's path is " +
           std::to_string(folder.size()) +
           " bytes long; Desktop Varnok can find its files only in a folder "
           "of at most " +
           std::to_string(kMaxPathBytes) + " bytes. Choose a shorter path.";
  }
  std::vector<std::string_view> names(std::begin(kInstalledFiles),
                                      std::end(kInstalledFiles));
  names.push_back(kIconFile);
  names.insert(names.end(), std::begin(kRecordFiles), std::end(kRecordFiles));
  for (const std::string_view name : names) {
    const std::string path = PathInFolder(folder, name);
    if (path.size() > kMaxPathBytes) return TooLong(path);
  }
  return {};
}

int WriteInstallInfo(std::string_view key, std::string_view folder,
                     std::string_view version, std::string* error) {
  using platform::RegStatus;
  if (platform::RegCreateKey(key, error) != RegStatus::kOk) return 0;
  if (platform::RegSetString(key, "AppPath", folder, error) != RegStatus::kOk) {
    return 0;
  }
  (void)platform::RegSetString(key, "Ver", version, error);
  return 1;
}

InstallResult InstallProgram(const InstallRequest& request, const Tell& tell) {
  const std::string& folder = request.folder;
  std::string refusal = CheckInstallFolder(folder);
  std::vector<fs::path> links;
  if (refusal.empty()) {
    links = ShortcutPaths();
    refusal = CheckShortcutPaths(links);
  }
  if (!refusal.empty()) {
    tell(Severity::kStop, refusal);
    return InstallResult::kRefused;
  }

  // A new account may lack the data folder that the default installation
  // folder and the menu live in; Windows always has its program folder.
  std::string ignored;
  (void)platform::MakeFolders(platform::DataHome(), kBaseFolderMode, &ignored);
  if (!EnterOrCreate(folder)) {
    tell(Severity::kStop, kFolderFailed);
    return InstallResult::kRefused;
  }

  std::vector<std::string> errors;
  for (const char* name : kInstalledFiles) {
    std::string error;
    if (!platform::CopyFileAtomically(request.source / name,
                                      PathInFolder(folder, name), &error)) {
      const std::string message =
          "Could not copy file \"" + std::string(name) + "\"";
      tell(Severity::kStop, message);
      errors.push_back(message + ": " + error);
    }
  }
  if (std::string error; !platform::WriteFileAtomically(
          PathInFolder(folder, kIconFile), request.icon, kIconMode, &error)) {
    errors.push_back("Could not write the icon: " + error);
  }

  for (std::size_t i = 0; i < links.size(); ++i) {
    if (std::string error = CreateShortcut(kShortcuts[i], links[i], folder);
        !error.empty()) {
      errors.push_back(std::move(error));
    }
  }

  std::string error;
  if (WriteInstallInfo(kProgramKey, folder, kInstallVersion, &error) != 1 ||
      !error.empty()) {
    errors.push_back("Could not record the installation folder in " +
                     platform::HivePath().string() + ": " + error);
  }

  if (errors.empty()) {
    tell(Severity::kInformation, kSucceeded);
    return InstallResult::kComplete;
  }
  std::string text =
      "The installation of Desktop Girvane finished with errors:\n";
  for (const std::string& line : errors) text += "\n- " + line;
  tell(Severity::kStop, text);
  return InstallResult::kFinishedWithErrors;
}

}  // namespace varnok::installer
