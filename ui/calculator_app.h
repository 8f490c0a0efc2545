// CalculatorApp: the application object of DesktopVarnok. It names
// the application after its program file and runs the main window modally;
// the program ends when that window closes.
#ifndef VARNOK_UI_CALCULATOR_APP_H_
#define VARNOK_UI_CALCULATOR_APP_H_

#include <QApplication>
#include <QStringList>
#include <optional>

namespace varnok {

// The application title: the program file's name without its extension,
// "DesktopVarnok" as installed. Message boxes of the Preferences dialog carry
// it as their caption.
QString ApplicationTitleFor(const QString& programPath);

// The option that opens a help file instead of the calculator, as the help
// links of the desktop do.
inline constexpr char kHelpFileOption[] = "--help-file";

// The file that "--help-file FILE" or "--help-file=FILE" names among `args`
// (the program's name first), made absolute; empty text when the option has
// no file; nothing without the option.
std::optional<QString> HelpFileArgument(const QStringList& args);

class CalculatorApp : public QApplication {
  Q_OBJECT

 public:
  CalculatorApp(int& argc, char** argv);

  // Runs the main window modally, or with --help-file only the help opener,
  // and returns the process's exit status.
  int InitInstance();

 private:
  int ShowHelpFile(const QString& path);
};

}  // namespace varnok

#endif  // VARNOK_UI_CALCULATOR_APP_H_
