#include "uninstaller/uninstall.h"

#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/xdg_folders.h"
#include "settings/installation.h"
#include "settings/preferences.h"

namespace varnok::uninstaller {
namespace {

using platform::Files;

// Deletes `path` unless it is too long to be named exactly; a missing file
// is as good as a deleted one.
void Remove(const std::string& path, std::vector<std::string>* failures) {
  if (path.size() > kMaxPathBytes) {
    failures->push_back("Not removed, its path is longer than " +
                        std::to_string(kMaxPathBytes) + " bytes: " + path);
    return;
  }
  if (Files().Unlink(path.c_str()) != 0 && errno != ENOENT) {
    failures->push_back(platform::FileErrorText("delete", path, errno));
  }
}

}  // namespace

std::optional<std::string> FindInstallation() {
  std::string folder = ReadInstallFolder(kProgramKey);
  if (folder.empty() || folder.front() != '/') return std::nullopt;
  return folder;
}

std::vector<std::string> RemoveInstalledFiles(const std::string& folder) {
  std::vector<std::string> failures;
  for (const char* name : kInstalledFiles) {
    Remove(PathInFolder(folder, name), &failures);
  }
  for (const char* name : kRecordFiles) {
    Remove(PathInFolder(folder, name), &failures);
  }
  Remove(PathInFolder(folder, kIconFile), &failures);
  const std::string programs =
      (platform::ApplicationsFolder() / kProgramsSubfolder).string();
  const std::string desktop = platform::DesktopFolder().string();
  for (const LinkFolder linkFolder :
       {LinkFolder::kPrograms, LinkFolder::kDesktop}) {
    for (const Shortcut& shortcut : kShortcuts) {
      if (shortcut.folder != linkFolder) continue;
      Remove(
          PathInFolder(linkFolder == LinkFolder::kPrograms ? programs : desktop,
                       std::string(shortcut.link) + kLinkExtension),
          &failures);
    }
  }
  // The sub-folder goes only when empty: a file of the user's keeps it.
  if (Files().RmDir(programs.c_str()) != 0 && errno != ENOENT &&
      errno != ENOTEMPTY && errno != EEXIST) {
    failures.push_back(platform::FileErrorText("delete", programs, errno));
  }
  return failures;
}

int DeleteProgramKey(std::string* error) {
  const platform::RegStatus status = platform::RegDeleteKey(kProgramKey, error);
  return status == platform::RegStatus::kOk ||
                 status == platform::RegStatus::kKeyNotFound
             ? 1
             : 0;
}

int UninstallerMain(const UninstallerUi& ui) {
  if (!ui.confirm()) return 0;
  const std::optional<std::string> folder = FindInstallation();
  if (!folder) {
    ui.tell(Severity::kStop, kNotFoundCaption, kNotFoundText);
    return 1;
  }
  std::vector<std::string> failures = RemoveInstalledFiles(*folder);
  if (std::string error; DeleteProgramKey(&error) != 1) {
    failures.push_back("Could not delete the settings of Desktop Girvane in " +
                       platform::HivePath().string() + ": " + error);
  }
  if (failures.empty()) {
    ui.tell(Severity::kInformation, kDoneCaption, kDoneText);
    return 0;
  }
  std::string text =
      "Desktop Girvane was not completely uninstalled. These could not be "
      "removed:\n";
  for (const std::string& line : failures) text += "\n- " + line;
  ui.tell(Severity::kStop, kDoneCaption, text);
  return 1;
}

}  // namespace varnok::uninstaller
