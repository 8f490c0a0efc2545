// UnInstallGirvane: removes Desktop Girvane for the current user after a
// confirmation, or at once with --yes.
#include <QApplication>
#include <iostream>
#include <string_view>

#include "platform/ui/message_box.h"
#include "uninstaller/uninstall.h"

namespace {

using namespace varnok::uninstaller;

constexpr char kUsage[] =
    "Usage: UnInstallGirvane [--yes]\n"
    "Removes Desktop Girvane for the current user: its programs, help file,\n"
    "saved calculations, links and settings.\n"
    "  --yes   no confirmation, no windows; messages on standard error;\n"
    "          exit status 0 when everything was removed\n";

// Reads the arguments after the program name, before Qt starts, so that a
// wrong one is a usage error with or without a display: 0 to go on, else
// the exit status to end with (-1 for 0 after the usage).
int ParseArguments(int argc, char** argv, bool* windows) {
  *windows = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--yes") {
      *windows = false;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return -1;
    }
    std::cerr << "UnInstallGirvane: unknown argument \"" << arg << "\"\n"
              << kUsage;
    return 2;
  }
  return 0;
}

// Boxes need the QApplication that the caller made.
int WithWindows() {
  using varnok::platform::MessageAnswer;
  using varnok::platform::MessageButtons;
  using varnok::platform::MessageIcon;
  using varnok::platform::ShowMessageBox;
  return UninstallerMain({
      .confirm =
          [] {
            return ShowMessageBox(nullptr, QString::fromLatin1(kConfirmText),
                                  QString::fromLatin1(kConfirmCaption),
                                  MessageIcon::kQuestion,
                                  MessageButtons::kYesNo) ==
                   MessageAnswer::kYes;
          },
      .tell =
          [](Severity severity, const std::string& caption,
             const std::string& text) {
            ShowMessageBox(nullptr, QString::fromStdString(text),
                           QString::fromStdString(caption),
                           severity == Severity::kStop
                               ? MessageIcon::kStop
                               : MessageIcon::kInformation);
          },
  });
}

}  // namespace

int main(int argc, char** argv) {
  bool windows = true;
  if (const int status = ParseArguments(argc, argv, &windows)) {
    return status < 0 ? 0 : status;
  }
  if (windows) {
    // Only the program's name: Qt's own options come from the environment.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return WithWindows();
  }
  return UninstallerMain({
      .confirm = [] { return true; },
      .tell =
          [](Severity, const std::string&, const std::string& text) {
            std::cerr << "UnInstallGirvane: " << text << '\n';
          },
  });
}
