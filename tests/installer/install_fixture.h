// What the installer and uninstaller tests share: a fresh account, a source
// folder with stand-in programs that log how they were started, the
// installation's messages recorded, and the five links the installation
// must leave.
#ifndef VARNOK_TESTS_INSTALLER_INSTALL_FIXTURE_H_
#define VARNOK_TESTS_INSTALLER_INSTALL_FIXTURE_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "installer/install_program.h"
#include "tests/support/config_home.h"
#include "tests/support/desktop_home.h"

namespace varnok::testing {

inline constexpr char kIconBytes[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
inline constexpr char kSucceeded[] =
    "Girvane Installed Successfully,Shortcuts are available on your Desktop";

// A link as the account must hold it after installing into `folder`.
struct ExpectedLink {
  std::filesystem::path path;
  std::string name;
  std::string comment;
  std::vector<std::string> command;
  unsigned mode;
};

class InstallTest : public ::testing::Test {
 protected:
  InstallTest();

  // Installs from the source folder into `folder`, recording the messages.
  installer::InstallResult Install(const std::string& folder);

  // Stand-in programs and the help file in the source folder; the programs
  // are shell scripts that write their own path and arguments, one a line,
  // to $VARNOK_RUN_LOG. `padding` bytes make them longer.
  void WriteSources(std::size_t padding = 0);

  std::vector<ExpectedLink> ExpectedLinks(const std::string& folder) const;
  // The manifest an installation into `folder` leaves there.
  std::string ExpectedManifest(const std::string& folder) const;

  // Checks the installed files (the icon holding `icon`) and the manifest,
  // the five links (validated, Exec read back and run, launched by gio) and
  // the stored folder.
  void ExpectInstalledIn(const std::string& folder,
                         const std::string& icon = kIconBytes);

  // The messages told, in order.
  std::vector<std::pair<installer::Severity, std::string>> told_;
  ScopedDesktopHome account_;
  std::filesystem::path source_;
};

// The stored AppPath, or nothing.
std::optional<std::string> StoredAppPath();

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_INSTALLER_INSTALL_FIXTURE_H_
