#include "installer/install_program.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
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

// The paths of the links, when each fits the limit and can be listed one a
// line in the manifest.
std::string CheckShortcutPaths(const std::vector<fs::path>& links) {
  for (const fs::path& link : links) {
    const std::string path = link.string();
    if (std::any_of(path.begin(), path.end(), [](char c) {
          return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        })) {
      return "The link \"" + path +
             "\" would hold a line break or another control character. "
             "Rename the folder it is in.";
    }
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

// Temporary files that an installation killed before its renames left in
// `folder` and beside the links; under the lock no other program makes them.
void SweepTemporaries(const std::string& folder,
                      const std::vector<fs::path>& links) {
  std::vector<std::string> names(std::begin(kInstalledFiles),
                                 std::end(kInstalledFiles));
  names.push_back(kIconFile);
  names.push_back(kManifestFile);
  for (const std::string& name : names) {
    platform::RemoveStaleTemporaries(folder, "." + name + ".");
  }
  for (const fs::path& link : links) {
    platform::RemoveStaleTemporaries(link.parent_path(),
                                     "." + link.filename().string() + ".");
  }
}

// Whether `a` and `b` name one folder: the same folder, or (when either is
// missing) the same path once "." and ".." and trailing slashes are resolved.
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  const auto normal = [](const std::string& path) {
    std::string text = fs::path(path).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
  };
  return normal(a) == normal(b);
}

// Where the calculator found its record files before this installation:
// the folder the settings name, else the default folder, which also holds
// them when no installation is recorded. Nothing when that is `folder` or
// is not there.
std::optional<std::string> PreviousFolder(const std::string& folder) {
  std::string previous = ReadInstallFolder(kProgramKey);
  if (previous.empty() || previous.front() != '/') {
    previous = DefaultInstallFolder().string();
  }
  std::error_code ec;
  if (SameFolder(previous, folder) || !fs::is_directory(previous, ec)) {
    return std::nullopt;
  }
  return previous;
}

enum class Moved { kMoved, kNothingThere, kTargetTaken, kFailed };

// Moves the file `from` to `to` without replacing a file of the user's: a
// second name first, then the first name goes, so that one of them always
// names the whole file. An empty file at `to` (a calculator that looked
// there first makes one) is replaced.
Moved MoveFile(const std::string& from, const std::string& to,
               std::string* error) {
  struct stat info {};
  if (Files().Stat(from.c_str(), &info) != 0) {
    if (errno == ENOENT) return Moved::kNothingThere;
    *error = platform::FileErrorText("read", from, errno);
    return Moved::kFailed;
  }
  if (Files().Link(from.c_str(), to.c_str()) != 0) {
    struct stat target {};
    if (errno == EEXIST) {
      if (Files().Stat(to.c_str(), &target) != 0 || !S_ISREG(target.st_mode) ||
          target.st_size != 0) {
        return Moved::kTargetTaken;
      }
      if (Files().Rename(from.c_str(), to.c_str()) != 0) {
        *error = platform::FileErrorText("move", from, errno);
        return Moved::kFailed;
      }
      platform::SyncFolder(fs::path(to).parent_path());
      platform::SyncFolder(fs::path(from).parent_path());
      return Moved::kMoved;
    }
    // Another file system, or one without second names: a copy, made
    // durable before the original goes.
    if (!platform::CopyFileAtomically(from, to, error)) return Moved::kFailed;
  }
  platform::SyncFolder(fs::path(to).parent_path());
  if (Files().Unlink(from.c_str()) != 0) {
    *error = platform::FileErrorText("delete", from, errno);
    return Moved::kFailed;
  }
  platform::SyncFolder(fs::path(from).parent_path());
  return Moved::kMoved;
}

// Moves one record file, with the journal of a save that was cut short,
// from `previous` to `folder`, holding the calculator's own lock on it so
// that no save is half-way meanwhile. What stays behind is listed.
void MoveRecordFile(const std::string& previous, const std::string& folder,
                    const char* name, std::vector<std::string>* errors) {
  const std::string from = PathInFolder(previous, name);
  const std::string to = PathInFolder(folder, name);
  const auto keptAt = [&](const std::string& why) {
    errors->push_back("Your saved calculations stay in \"" + from +
                      "\", where Desktop Varnok no longer looks: " + why);
  };
  const platform::FileHandle fd(
      Files().Open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY, 0));
  struct stat info {};
  if (fd.get() < 0) {
    if (errno != ENOENT) keptAt(platform::FileErrorText("open", from, errno));
    return;
  }
  if (Files().FStat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    keptAt("it is not a regular file.");
    return;
  }
  if (Files().Lock(fd.get(), LOCK_EX) != 0) {
    keptAt(platform::FileErrorText("lock", from, errno));
    return;
  }
  const std::string fromJournal =
      PathInFolder(previous, RecordJournalName(name));
  const std::string toJournal = PathInFolder(folder, RecordJournalName(name));
  std::string error;
  const Moved journal = MoveFile(fromJournal, toJournal, &error);
  if (journal == Moved::kTargetTaken || journal == Moved::kFailed) {
    keptAt(journal == Moved::kFailed
               ? error
               : "\"" + toJournal + "\" is in the way of its journal.");
    return;
  }
  const Moved file = MoveFile(from, to, &error);
  if (file == Moved::kMoved) return;
  // The journal belongs with its file.
  std::string ignored;
  if (journal == Moved::kMoved) MoveFile(toJournal, fromJournal, &ignored);
  keptAt(file == Moved::kFailed
             ? error
             : "the new installation folder already holds \"" + to + "\".");
}

// After an installation into another folder than the one the settings
// named: the saved calculations move along, and what the earlier
// installation's manifest lists goes. An earlier installation without a
// manifest keeps its programs, which cannot be told from the user's files;
// `notes` says so.
void RetirePreviousFolder(const std::string& previous,
                          const std::string& folder, const Manifest& manifest,
                          ManifestState state, const std::string& readError,
                          std::vector<std::string>* errors,
                          std::vector<std::string>* notes) {
  for (const char* name : kRecordFiles) {
    MoveRecordFile(previous, folder, name, errors);
  }
  if (state == ManifestState::kUnreadable) {
    errors->push_back("The earlier installation in \"" + previous +
                      "\" was left as it is: " + readError);
    return;
  }
  if (state == ManifestState::kMissing) {
    std::error_code ec;
    if (std::any_of(std::begin(kInstalledFiles), std::end(kInstalledFiles),
                    [&](const char* name) {
                      return fs::exists(PathInFolder(previous, name), ec);
                    })) {
      notes->push_back(
          "The programs of the earlier installation in \"" + previous +
          "\" were left there: that folder holds no " + kManifestFile +
          " listing them, so they cannot be told from files of yours. Delete "
          "them yourself when you no longer need them.");
    }
    return;
  }
  for (const std::string& name : manifest.files) {
    // The record files have moved or are reported above.
    if (std::find(std::begin(kRecordFiles), std::end(kRecordFiles), name) !=
        std::end(kRecordFiles)) {
      continue;
    }
    const std::string path = PathInFolder(previous, name);
    if (Files().Unlink(path.c_str()) != 0 && errno != ENOENT) {
      errors->push_back(platform::FileErrorText("delete", path, errno));
    }
    platform::RemoveStaleTemporaries(previous, "." + name + ".");
  }
  const std::string list = PathInFolder(previous, kManifestFile);
  if (Files().Unlink(list.c_str()) != 0 && errno != ENOENT) {
    errors->push_back(platform::FileErrorText("delete", list, errno));
  }
  platform::SyncFolder(previous);
}

// Links of earlier installations that this one did not make again: a desktop
// folder that moved leaves them where it was.
void RemoveRetiredLinks(const std::vector<Manifest>& earlier,
                        const std::vector<fs::path>& links,
                        std::vector<std::string>* errors) {
  for (const Manifest& manifest : earlier) {
    for (const auto* group : {&manifest.desktopLinks, &manifest.menuLinks}) {
      for (const fs::path& link : *group) {
        if (std::find(links.begin(), links.end(), link) != links.end()) {
          continue;
        }
        if (Files().Unlink(link.c_str()) != 0 && errno != ENOENT) {
          errors->push_back(platform::FileErrorText("delete", link, errno));
        }
      }
    }
    for (const fs::path& link : manifest.menuLinks) {
      // Only an empty menu folder goes.
      Files().RmDir(link.parent_path().c_str());
    }
  }
}

}  // namespace

fs::path DefaultInstallFolder() { return UserDataFolder(); }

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
  if (folder.find('%') != std::string_view::npos) {
    return "The installation folder's name holds \"%\", which desktop links "
           "cannot start programs from. Choose another folder.";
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
  // Held from the first change to the last, so that two installations, or
  // an installation and an uninstallation, never mix their files, links and
  // settings.
  InstallationLock lock;
  if (std::string error; !lock.Take(&error)) {
    tell(Severity::kStop, error);
    return InstallResult::kRefused;
  }
  if (!EnterOrCreate(folder)) {
    tell(Severity::kStop, kFolderFailed);
    return InstallResult::kRefused;
  }
  SweepTemporaries(folder, links);

  // What earlier installations made, read before this one replaces it.
  std::vector<Manifest> earlier(2);
  std::string ignoredError;
  (void)ReadManifest(folder, &earlier[0], &ignoredError);
  const std::optional<std::string> previous = PreviousFolder(folder);
  std::string previousError;
  const ManifestState previousState =
      previous ? ReadManifest(*previous, &earlier[1], &previousError)
               : ManifestState::kMissing;

  std::vector<std::string> errors;
  std::vector<std::string> notes;
  // Before the copies: whatever of this installation lands in the folder is
  // listed, also when the installation is killed half-way.
  if (std::string error; !WriteManifest(folder, ManifestFor(links), &error)) {
    errors.push_back(
        "Could not write the list of installed files, without "
        "which UnInstallGirvane removes nothing from the folder: " +
        error);
  }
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
  } else {
    // Only once the settings name the new folder: until then the earlier
    // installation is the one the calculator uses.
    RemoveRetiredLinks(earlier, links, &errors);
    if (previous) {
      RetirePreviousFolder(*previous, folder, earlier[1], previousState,
                           previousError, &errors, &notes);
    }
  }

  for (const std::string& note : notes) tell(Severity::kInformation, note);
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
