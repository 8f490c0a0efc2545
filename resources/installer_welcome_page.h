// The installer's welcome page template (102) and the About command of its
// window menu; installer/ wires them.
#ifndef VARNOK_RESOURCES_INSTALLER_WELCOME_PAGE_H_
#define VARNOK_RESOURCES_INSTALLER_WELCOME_PAGE_H_

#include "platform/ui/dialog_template.h"
#include "resources/installer_ids.h"

namespace varnok::resources {

inline constexpr int kCommandAboutInstaller = 16;

extern const platform::DialogTemplate kInstallerWelcomePage;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_INSTALLER_WELCOME_PAGE_H_
