// The installation itself, without windows: checks the installation folder,
// lists what it installs in the folder's manifest, copies the programs and
// the help file from the installer's folder, writes the icon, creates the
// desktop and menu links, records the folder in the per-user store and moves
// the saved calculations of an installation elsewhere along. Messages go to
// the caller's Tell; showing them is the pages' or the unattended mode's
// business.
#ifndef VARNOK_INSTALLER_INSTALL_PROGRAM_H_
#define VARNOK_INSTALLER_INSTALL_PROGRAM_H_

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "settings/installation.h"

namespace varnok::installer {

inline constexpr char kInstallVersion[] = "1.0";

// The calculator's option that opens a help file.
inline constexpr char kHelpFileOption[] = "--help-file";

enum class Severity { kStop, kInformation };
using Tell = std::function<void(Severity severity, const std::string& text)>;

enum class InstallResult {
  kRefused,             // nothing was done; the user is to pick another folder
  kComplete,            // every file, link and store value is in place
  kFinishedWithErrors,  // done as far as it went; the errors were listed
};

struct InstallRequest {
  std::string folder;            // as shown on the destination page
  std::filesystem::path source;  // the installer's working folder
  std::string icon;              // the bytes of Girvane.svg
};

// $XDG_DATA_HOME/DesktopGirvane.
std::filesystem::path DefaultInstallFolder();

// What makes `folder` unusable as an installation folder, or empty text: a
// path that is not absolute, holds a control character or "%" (which desktop
// launchers take for a field code before they unquote it) or is not UTF-8,
// or that is, or makes a file path that is, longer than kMaxPathBytes.
std::string CheckInstallFolder(std::string_view folder);

// InstallProgram (the Finish button): refuses a folder that CheckInstallFolder
// or the link paths rule out, or that can be neither entered nor created (one
// level), and refuses while another installation or uninstallation holds the
// InstallationLock; otherwise, under that lock, removes temporary files of
// killed installations, writes the manifest, copies, writes the icon, creates
// the links and records the folder, going on past each failure. When the
// settings named another folder before, the record files move from there
// (never replacing a file, else they stay and are listed) and what that
// folder's manifest lists goes. Ends with one box that says success or
// lists every failure, after a box for each note.
InstallResult InstallProgram(const InstallRequest& request, const Tell& tell);

// Creates `key` with its parents and writes "AppPath" = `folder` and "Ver" =
// `version`. Returns 1 when "AppPath" was written, else 0; `error` says what
// failed.
int WriteInstallInfo(std::string_view key, std::string_view folder,
                     std::string_view version, std::string* error);

}  // namespace varnok::installer

#endif  // VARNOK_INSTALLER_INSTALL_PROGRAM_H_
