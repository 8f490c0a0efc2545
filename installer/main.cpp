// GirvaneInstaller: installs Desktop Girvane for the current user, through
// the wizard or unattended.
#include <iostream>

#include "installer/installer_app.h"

int main(int argc, char** argv) {
  using namespace varnok::installer;
  // The options are read before Qt starts: a wrong one is a usage error
  // with or without a display, never a window system's abort.
  std::string error;
  const auto options = ParseInstallerOptions(
      std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::cerr << "GirvaneInstaller: " << error << "\n" << InstallerUsage();
    return 2;
  }
  if (options->help) {
    std::cout << InstallerUsage();
    return 0;
  }
  if (options->unattended) return RunUnattended(*options, std::cerr, std::cout);
  // Only the program's name: Qt's own options (-platform and the like) are
  // taken from the environment (QT_QPA_PLATFORM and the like) instead.
  int qtArgc = 1;
  InstallerApp app(qtArgc, argv);
  return app.InitInstance();
}
