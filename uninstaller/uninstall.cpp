#include "uninstaller/uninstall.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/files.h"
#include "platform/registry.h"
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

std::vector<std::string> RemoveInstalledFiles(const std::string& folder,
                                              const Manifest& manifest) {
  std::vector<std::string> failures;
  for (const std::string& line : manifest.ignored) {
    failures.push_back("Not removed, as no installation makes it: \"" + line +
                       "\" in " + PathInFolder(folder, kManifestFile));
  }
  for (const std::string& name : manifest.files) {
    Remove(PathInFolder(folder, name), &failures);
    platform::RemoveStaleTemporaries(folder, "." + name + ".");
    if (std::find(std::begin(kRecordFiles), std::end(kRecordFiles), name) !=
        std::end(kRecordFiles)) {
      Remove(PathInFolder(folder, RecordJournalName(name)), &failures);
    }
  }
  for (const auto* links : {&manifest.menuLinks, &manifest.desktopLinks}) {
    for (const std::filesystem::path& link : *links) {
      Remove(link.string(), &failures);
      platform::RemoveStaleTemporaries(link.parent_path(),
                                       "." + link.filename().string() + ".");
    }
  }
  // The sub-folder goes only when empty: a file of the user's keeps it.
  std::vector<std::filesystem::path> menuFolders;
  for (const std::filesystem::path& link : manifest.menuLinks) {
    if (std::find(menuFolders.begin(), menuFolders.end(), link.parent_path()) ==
        menuFolders.end()) {
      menuFolders.push_back(link.parent_path());
    }
  }
  for (const std::filesystem::path& menu : menuFolders) {
    if (Files().RmDir(menu.c_str()) != 0 && errno != ENOENT &&
        errno != ENOTEMPTY && errno != EEXIST) {
      failures.push_back(platform::FileErrorText("delete", menu, errno));
    }
  }
  // Last, so that an uninstallation cut short can be run again.
  Remove(PathInFolder(folder, kManifestFile), &failures);
  platform::RemoveStaleTemporaries(folder,
                                   "." + std::string(kManifestFile) + ".");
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
  InstallationLock lock;
  if (std::string error; !lock.Take(&error)) {
    ui.tell(Severity::kStop, kNotFoundCaption, error);
    return 1;
  }
  const std::optional<std::string> folder = FindInstallation();
  if (!folder) {
    std::string text = kNotFoundText;
    if (std::string problem = InstallFolderProblem(); !problem.empty()) {
      problem.front() = static_cast<char>(
          std::toupper(static_cast<unsigned char>(problem.front())));
      text += "\n" + problem + ".";
    }
    ui.tell(Severity::kStop, kNotFoundCaption, text);
    return 1;
  }
  Manifest manifest;
  std::string error;
  switch (ReadManifest(*folder, &manifest, &error)) {
    case ManifestState::kRead:
      break;
    case ManifestState::kMissing:
      ui.tell(Severity::kStop, kNotFoundCaption,
              "Nothing was uninstalled: the folder \"" + *folder +
                  "\" that the settings name holds no " + kManifestFile +
                  " listing what Desktop Girvane installed there, so its "
                  "files cannot be told from files of yours. Install Desktop "
                  "Girvane again into the folder it is installed in, then "
                  "uninstall it.");
      return 1;
    case ManifestState::kUnreadable:
      ui.tell(Severity::kStop, kNotFoundCaption,
              "Nothing was uninstalled. " + error + ".");
      return 1;
  }
  std::vector<std::string> failures = RemoveInstalledFiles(*folder, manifest);
  if (std::string keyError; DeleteProgramKey(&keyError) != 1) {
    failures.push_back("Could not delete the settings of Desktop Girvane in " +
                       platform::HivePath().string() + ": " + keyError);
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
