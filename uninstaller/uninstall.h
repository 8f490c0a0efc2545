// The uninstallation without windows: finds the installation in the per-user
// store, deletes the fixed names of its tables in the installation folder and
// in the two link folders, and deletes the program's key. Asking and telling
// the user is left to the caller's UninstallerUi (boxes or standard error).
#ifndef VARNOK_UNINSTALLER_UNINSTALL_H_
#define VARNOK_UNINSTALLER_UNINSTALL_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// RemoveInstalledFiles: deletes what an installation is made of
// (settings/installation.h): the files in `folder`, the menu links and the
// desktop links, in that order. Names already
// gone count as removed; a menu sub-folder that still holds files of the
// user's stays. Returns one line for each thing that could not be removed.
std::vector<std::string> RemoveInstalledFiles(const std::string& folder);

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

// UninstallerMain: confirm, find, remove, delete the key, report. Returns the
// exit status: 0 when everything was removed or the user said No, 1 when
// nothing was installed or something could not be removed.
int UninstallerMain(const UninstallerUi& ui);

}  // namespace varnok::uninstaller

#endif  // VARNOK_UNINSTALLER_UNINSTALL_H_
