// The dialog templates and resource numbers of GirvaneInstaller: the welcome
// page (102), the destination page (142) and the About box (100). The
// classes in installer/ wire them.
#ifndef VARNOK_RESOURCES_INSTALLER_TEMPLATES_H_
#define VARNOK_RESOURCES_INSTALLER_TEMPLATES_H_

#include "platform/ui/dialog_template.h"

namespace varnok::resources {

// Icons and the bitmap of the installer.
inline constexpr int kInstallerIconCaption = 128;  // the window icon
inline constexpr int kInstallerIconPages = 133;    // on the pages and About
inline constexpr int kInstallerBitmap = 145;       // down the pages' left side

// Buttons of both pages: IDOK ("&Next >", "&Finish >"), IDCANCEL, Back.
inline constexpr int kIdcWizardOk = 1;
inline constexpr int kIdcWizardCancel = 2;
inline constexpr int kIdcWizardBack = 3;

// Template 142, the destination page.
inline constexpr int kIdcBrowse = 4;
inline constexpr int kIdcInstallFolder = 1010;

// Template 100: its OK button.
inline constexpr int kIdcAboutOk = 1;

// The About item of the welcome page's window menu.
inline constexpr int kCommandAboutInstaller = 16;

extern const platform::DialogTemplate kInstallerAboutBox100;
extern const platform::DialogTemplate kWelcomePage102;
extern const platform::DialogTemplate kDestinationPage142;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_INSTALLER_TEMPLATES_H_
