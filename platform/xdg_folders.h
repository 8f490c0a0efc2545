// Where the per-user folders of the freedesktop specifications are: the home,
// config and data folders, the desktop folder of user-dirs.dirs and the
// applications-menu folder. Reads the environment at every call; creating
// the folders is left to the caller.
#ifndef VARNOK_PLATFORM_XDG_FOLDERS_H_
#define VARNOK_PLATFORM_XDG_FOLDERS_H_

#include <filesystem>

namespace varnok::platform {

// $HOME, else the password database's home, else "/".
std::filesystem::path HomeFolder();

// $XDG_CONFIG_HOME, or ~/.config when it is unset or not absolute.
std::filesystem::path ConfigHome();

// $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute.
std::filesystem::path DataHome();

// XDG_DESKTOP_DIR as `xdg-user-dir DESKTOP` finds it: the last assignment in
// $XDG_CONFIG_HOME/user-dirs.dirs, else the environment variable, else
// ~/Desktop. Relative values are passed over.
std::filesystem::path DesktopFolder();

// $XDG_DATA_HOME/applications: the menu entries of the user.
std::filesystem::path ApplicationsFolder();

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_XDG_FOLDERS_H_
