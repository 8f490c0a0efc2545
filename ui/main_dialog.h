// The main window: template 102 with its run-time Options menu
// and the page tab control. It dispatches the Preferences, Help and About
// commands, opens the one-site tape test and the worksheet of the page
// shown, and ignores Escape; the pages do the calculating.
#ifndef VARNOK_UI_MAIN_DIALOG_H_
#define VARNOK_UI_MAIN_DIALOG_H_

#include "platform/ui/template_dialog.h"

namespace varnok {

class CalculatorPage;
class PageTabCtrl;

// Text of the tab items; the blanks belong to them.
inline constexpr char kMaleTabText[] = "  Male            ";
inline constexpr char kFemaleTabText[] = "  Female          ";
inline constexpr char kWaistToHeightTabText[] = "  Waist-to-Height  ";

// The help file the Help command opens: the package's when the program runs
// from one, else Girvane.chm in the installation folder, or beside the
// program when no installation is recorded.
QString HelpFilePath();

class MainDialog : public platform::TemplateDialog {
  Q_OBJECT

 public:
  explicit MainDialog(QWidget* parent = nullptr);

  PageTabCtrl* Tabs() const { return tabs_; }

  // WM_COMMAND from the menu.
  void OnCommand(int commandId);

 private:
  void BuildMenu();
  void OnPreferences();
  void OnHelp();
  void OnAbout();
  void OnOneSite();
  void OnPrintWorksheet();
  // The page shown.
  // The male or female page shown; nullptr while the Waist-to-Height page
  // is.
  CalculatorPage* CurrentPage() const;

  PageTabCtrl* tabs_;
};

}  // namespace varnok

#endif  // VARNOK_UI_MAIN_DIALOG_H_
