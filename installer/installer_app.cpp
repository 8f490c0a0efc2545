#include "installer/installer_app.h"

#include <QFileInfo>
#include <filesystem>

#include "installer/destination_page.h"
#include "installer/welcome_page.h"
#include "settings/preferences.h"

namespace varnok::installer {
namespace {

namespace fs = std::filesystem;

// What the user typed, but without trailing slashes: the calculator appends
// "/" and a name itself.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::optional<InstallerOptions> ParseInstallerOptions(
    const std::vector<std::string>& args, std::string* error) {
  InstallerOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--unattended") {
      options.unattended = true;
    } else if (arg == "--dir") {
      if (i + 1 == args.size()) {
        *error = "--dir needs a folder";
        return std::nullopt;
      }
      options.folder = args[++i];
    } else if (arg.starts_with("--dir=")) {
      options.folder = arg.substr(6);
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else {
      *error = "unknown argument \"" + arg + "\"";
      return std::nullopt;
    }
  }
  if (options.folder && !options.unattended) {
    *error = "--dir is for --unattended; the wizard asks for the folder";
    return std::nullopt;
  }
  return options;
}

std::string InstallerUsage() {
  return "Usage: GirvaneInstaller [--unattended [--dir FOLDER]]\n"
         "Installs Desktop Girvane for the current user from the working\n"
         "folder, which must hold DesktopVarnok, Girvane.chm and\n"
         "UnInstallGirvane.\n"
         "  (no option)     the installation wizard\n"
         "  --unattended    install without windows; messages on standard\n"
         "                  error, the installation folder on standard\n"
         "                  output; exit status 0 when everything was done\n"
         "  --dir FOLDER    with --unattended: the installation folder\n"
         "                  (default: the folder of the last installation,\n"
         "                  else $XDG_DATA_HOME/DesktopGirvane)\n";
}

std::string UnattendedFolder(const InstallerOptions& options) {
  if (options.folder) {
    if (options.folder->empty()) return {};
    fs::path folder = *options.folder;
    if (folder.is_relative()) {
      std::error_code ignored;
      folder = fs::current_path(ignored) / folder;
    }
    return WithoutTrailingSlashes(folder.string());
  }
  const std::string recorded = ReadInstallFolder(kProgramKey);
  if (!recorded.empty() && recorded.front() == '/') return recorded;
  return DefaultInstallFolder().string();
}

int RunUnattended(const InstallerOptions& options, std::ostream& messages,
                  std::ostream& folderOut) {
  std::error_code ignored;
  const InstallRequest request{
      .folder = UnattendedFolder(options),
      .source = fs::current_path(ignored),
      .icon = InstallerIcon(),
  };
  const InstallResult result =
      InstallProgram(request, [&](Severity, const std::string& text) {
        messages << "GirvaneInstaller: " << text << '\n';
      });
  // For scripts that go on to start the installed calculator.
  if (result != InstallResult::kRefused) folderOut << request.folder << '\n';
  return result == InstallResult::kComplete ? 0 : 1;
}

InstallResult RunWizard(WelcomePage& welcome, DestinationPage& destination) {
  enum class State { kWelcome, kDestination, kEnd };
  State state = State::kWelcome;
  while (state != State::kEnd) {
    if (state == State::kWelcome) {
      state = welcome.exec() == QDialog::Accepted ? State::kDestination
                                                  : State::kEnd;
    } else {
      state = destination.Run() == kResultBack ? State::kWelcome : State::kEnd;
    }
  }
  return destination.LastResult();
}

InstallerApp::InstallerApp(int& argc, char** argv) : QApplication(argc, argv) {
  // The title that captions the installer's message boxes.
  setApplicationName(QFileInfo(applicationFilePath()).completeBaseName());
}

int InstallerApp::InitInstance() {
  WelcomePage welcome;
  DestinationPage destination;
  return RunWizard(welcome, destination) == InstallResult::kFinishedWithErrors
             ? 1
             : 0;
}

}  // namespace varnok::installer
