#include "ui/calculator_app.h"

#include <QFileInfo>

#include "platform/ui/startup_probe.h"
#include "ui/main_dialog.h"

namespace varnok {

QString ApplicationTitleFor(const QString& programPath) {
  return QFileInfo(programPath).completeBaseName();
}

CalculatorApp::CalculatorApp(int& argc, char** argv)
    : QApplication(argc, argv) {
  setApplicationName(ApplicationTitleFor(applicationFilePath()));
}

int CalculatorApp::InitInstance() {
  platform::InstallStartupProbe();
  {
    MainDialog dialog;
    dialog.exec();
  }
  // As when InitInstance returns false: the program ends without a message
  // loop of its own.
  return 0;
}

}  // namespace varnok
