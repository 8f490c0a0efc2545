#include "ui/calculator_app.h"

#include <QFileInfo>
#include <cstdio>

#include "help/help_opener.h"
#include "platform/ui/startup_probe.h"
#include "ui/main_dialog.h"

namespace varnok {

QString ApplicationTitleFor(const QString& programPath) {
  return QFileInfo(programPath).completeBaseName();
}

std::optional<QString> HelpFileArgument(const QStringList& args) {
  const QString option = QString::fromLatin1(kHelpFileOption);
  for (qsizetype i = 1; i < args.size(); ++i) {
    QString file;
    if (args[i] == option) {
      if (i + 1 < args.size()) file = args[i + 1];
    } else if (args[i].startsWith(option + QLatin1Char('='))) {
      file = args[i].mid(option.size() + 1);
    } else {
      continue;
    }
    return file.isEmpty() ? file : QFileInfo(file).absoluteFilePath();
  }
  return std::nullopt;
}

CalculatorApp::CalculatorApp(int& argc, char** argv)
    : QApplication(argc, argv) {
  setApplicationName(ApplicationTitleFor(applicationFilePath()));
}

int CalculatorApp::InitInstance() {
  if (const std::optional<QString> helpFile = HelpFileArgument(arguments())) {
    return ShowHelpFile(*helpFile);
  }
  platform::InstallStartupProbe();
  {
    MainDialog dialog;
    dialog.exec();
  }
  // As when InitInstance returns false: the program ends without a message
  // loop of its own.
  return 0;
}

int CalculatorApp::ShowHelpFile(const QString& path) {
  if (path.isEmpty()) {
    std::fprintf(stderr, "DesktopVarnok: %s needs a help file\n",
                 kHelpFileOption);
    return 2;
  }
  switch (help::OpenHelpFile(nullptr, path)) {
    case help::HelpOpened::kInWindow:
      // Until the help window closes.
      return exec();
    case help::HelpOpened::kByDesktop:
      return 0;
    case help::HelpOpened::kMissing:
    case help::HelpOpened::kUnreadable:
      break;
  }
  return 1;
}

}  // namespace varnok
