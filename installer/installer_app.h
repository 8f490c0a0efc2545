// GirvaneInstaller's start: the wizard (the welcome page, then the
// destination page, as often as the user goes back) or, with --unattended,
// InstallProgram alone with its messages on standard error. The
// installation itself is install_program.h's.
#ifndef VARNOK_INSTALLER_INSTALLER_APP_H_
#define VARNOK_INSTALLER_INSTALLER_APP_H_

#include <QApplication>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "installer/install_program.h"

namespace varnok::installer {

class WelcomePage;
class DestinationPage;

struct InstallerOptions {
  bool unattended = false;
  std::optional<std::string> folder;  // --dir
  bool help = false;
};

// Reads the arguments after the program name; nothing, with the reason in
// `error`, when they are not a valid command line.
std::optional<InstallerOptions> ParseInstallerOptions(
    const std::vector<std::string>& args, std::string* error);

// The usage text of --help.
std::string InstallerUsage();

// The folder an unattended installation goes to: --dir made absolute
// against the working folder, else the folder the store names when it is
// absolute, else the default.
std::string UnattendedFolder(const InstallerOptions& options);

// Installs without windows; messages go to `messages`, and the folder, once
// something was installed there, to `folderOut`. 0 when everything was done,
// 1 otherwise.
int RunUnattended(const InstallerOptions& options, std::ostream& messages,
                  std::ostream& folderOut);

// The wizard loop over the two pages; ends on Cancel, Escape or close, or
// after an installation. Returns the destination page's last outcome.
InstallResult RunWizard(WelcomePage& welcome, DestinationPage& destination);

class InstallerApp : public QApplication {
  Q_OBJECT

 public:
  InstallerApp(int& argc, char** argv);

  // Runs the wizard; 0 unless an installation finished with errors.
  int InitInstance();
};

}  // namespace varnok::installer

#endif  // VARNOK_INSTALLER_INSTALLER_APP_H_
