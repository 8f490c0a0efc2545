// UnInstallGirvane: removes Desktop Girvane for the current user after a
// confirmation, or at once with --yes.
#include <QApplication>
#include <iostream>
#include <optional>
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

// Reads the arguments after the program name: 0 to go on, else the exit
// status to end with (-1 for 0 after the usage). main has already seen
// --yes and made no windows for it.
int ParseArguments(const QStringList& args) {
  for (const QString& arg : args) {
    if (arg == QLatin1String("--yes")) continue;
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      std::cout << kUsage;
      return -1;
    }
    std::cerr << "UnInstallGirvane: unknown argument \""
              << arg.toLocal8Bit().constData() << "\"\n"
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
  QStringList args;
  bool windows = true;
  for (int i = 1; i < argc; ++i) {
    args << QString::fromLocal8Bit(argv[i]);
    if (args.back() == QLatin1String("--yes") ||
        args.back() == QLatin1String("--help") ||
        args.back() == QLatin1String("-h")) {
      windows = false;
    }
  }
  std::optional<QApplication> app;
  if (windows) {
    // Qt takes its own options (-platform and the like) out of argv first.
    app.emplace(argc, argv);
    args = app->arguments().mid(1);
  }
  if (const int status = ParseArguments(args)) {
    return status < 0 ? 0 : status;
  }
  if (windows) return WithWindows();
  return UninstallerMain({
      .confirm = [] { return true; },
      .tell =
          [](Severity, const std::string&, const std::string& text) {
            std::cerr << "UnInstallGirvane: " << text << '\n';
          },
  });
}
