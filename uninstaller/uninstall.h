// The uninstallation without windows: finds the installation in the per-user
// store, deletes what the installation folder's manifest lists (files of
// an installation there, links of an installation where they were made) and
// deletes the program's key. A folder without a manifest is left alone.
// Asking and telling the user is left to the caller's UninstallerUi (boxes
// or standard error).
#ifndef VARNOK_UNINSTALLER_UNINSTALL_H_
#define VARNOK_UNINSTALLER_UNINSTALL_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/installation.h"

namespace varnok::uninstaller {

inline constexpr char kConfirmText[] =
    "This action will UnInstall Desktop Girvane from your machine.\n\nDo you "
    "want to continue?";
inline constexpr char kConfirmCaption[] = "Desktop Girvane Uninstaller";
inline constexpr char kNotFoundText[] =
    "Could not found Desktop Girvane on your machine!";
inline constexpr char kNotFoundCaption[] = "Desktop Girvane UnInstaller";
inline constexpr char kDoneText[] = "Desktop Girvane  UnInstalled Successfully";
inline constexpr char kDoneCaption[] = "Desktop Girvane";

// FindInstallation: the folder that "AppPath" names. Nothing when the key or
// the value is missing, the value does not fit 260 bytes, or the folder is
// empty or relative: none of these is an installation.
std::optional<std::string> FindInstallation();

// RemoveInstalledFiles: deletes what `manifest` lists of an installation
// (settings/installation.h): the files in `folder` with the temporary files
// and journals that killed writes left of them, the menu links, the desktop
// links, then the manifest itself. Names already gone count as removed; a
// menu sub-folder that still holds files of the user's stays. Returns one
// line for each thing that could not be removed, and for each line of the
// manifest that names nothing an installation is made of.
std::vector<std::string> RemoveInstalledFiles(const std::string& folder,
                                              const Manifest& manifest);

// DeleteProgramKey: deletes the program's key with all its values. Returns 1
// when the key is gone (also when it was gone already), else 0 with the
// reason in `error`.
int DeleteProgramKey(std::string* error);

enum class Severity { kStop, kInformation };

struct UninstallerUi {
  // Asks kConfirmText; true for Yes.
  std::function<bool()> confirm;
  std::function<void(Severity severity, const std::string& caption,
                     const std::string& text)>
      tell;
};

// UninstallerMain: confirm, find, read the manifest, remove, delete the key,
// report, all under the InstallationLock. Returns the exit status: 0 when
// everything was removed or the user said No, 1 when nothing was installed,
// the folder holds no readable manifest (nothing is touched then) or
// something could not be removed. When the settings file cannot be read,
// kNotFoundText is followed by a line that says which file and why.
int UninstallerMain(const UninstallerUi& ui);

}  // namespace varnok::uninstaller

#endif  // VARNOK_UNINSTALLER_UNINSTALL_H_
