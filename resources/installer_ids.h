// Numbers the dialogs of GirvaneInstaller share: its icons and bitmap and
// the wizard pages' buttons; each dialog's own ids live in its header.
#ifndef VARNOK_RESOURCES_INSTALLER_IDS_H_
#define VARNOK_RESOURCES_INSTALLER_IDS_H_

namespace varnok::resources {

// Icons and the bitmap of the installer.
inline constexpr int kInstallerIconCaption = 128;  // the window icon
inline constexpr int kInstallerIconPages = 133;    // on the pages and About
inline constexpr int kInstallerBitmap = 145;       // down the pages' left side

// Buttons of both pages: IDOK ("&Next >", "&Finish >"), IDCANCEL, Back.
inline constexpr int kIdcWizardOk = 1;
inline constexpr int kIdcWizardCancel = 2;
inline constexpr int kIdcWizardBack = 3;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_INSTALLER_IDS_H_
