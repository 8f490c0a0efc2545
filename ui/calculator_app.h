// CalculatorApp: the application object of DesktopVarnok. It names
// the application after its program file and runs the main window modally;
// the program ends when that window closes.
#ifndef VARNOK_UI_CALCULATOR_APP_H_
#define VARNOK_UI_CALCULATOR_APP_H_

#include <QApplication>

namespace varnok {

// The application title: the program file's name without its extension,
// "DesktopVarnok" as installed. Message boxes of the Preferences dialog carry
// it as their caption.
QString ApplicationTitleFor(const QString& programPath);

class CalculatorApp : public QApplication {
  Q_OBJECT

 public:
  CalculatorApp(int& argc, char** argv);

  // Runs the main window modally and returns the process's exit status.
  int InitInstance();
};

}  // namespace varnok

#endif  // VARNOK_UI_CALCULATOR_APP_H_
