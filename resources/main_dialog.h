// The main window's template (102), its tab control and the commands of its
// menu, which main_dialog in ui/ builds at run time.
#ifndef VARNOK_RESOURCES_MAIN_DIALOG_H_
#define VARNOK_RESOURCES_MAIN_DIALOG_H_

#include "platform/ui/dialog_template.h"

namespace varnok::resources {

inline constexpr int kIdcPageTabs = 1000;

// Menu commands of the main window.
inline constexpr int kCommandHelp = 32776;
inline constexpr int kCommandAbout = 32777;
inline constexpr int kCommandPreferences = 32778;
inline constexpr int kCommandOneSite = 32779;
inline constexpr int kCommandPrintWorksheet = 32780;

extern const platform::DialogTemplate kMainDialog;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_MAIN_DIALOG_H_
