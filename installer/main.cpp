// GirvaneInstaller: installs Desktop Girvane for the current user, through
// the wizard or unattended.
#include <iostream>
#include <memory>

#include "installer/installer_app.h"

int main(int argc, char** argv) {
  using namespace varnok::installer;
  bool needsWindows = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--unattended" || arg == "--help" || arg == "-h") {
      needsWindows = false;
    }
  }
  // Qt takes its own options (-platform and the like) out of argv; without
  // windows no display is needed, so no QApplication is made.
  std::unique_ptr<InstallerApp> app;
  if (needsWindows) app = std::make_unique<InstallerApp>(argc, argv);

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
  return app->InitInstance();
}
