// The installer's About box template (100) and its OK button; installer/
// wires them.
#ifndef VARNOK_RESOURCES_INSTALLER_ABOUT_BOX_H_
#define VARNOK_RESOURCES_INSTALLER_ABOUT_BOX_H_

#include "platform/ui/dialog_template.h"
#include "resources/installer_ids.h"

namespace varnok::resources {

inline constexpr int kIdcAboutOk = 1;

extern const platform::DialogTemplate kInstallerAboutBox;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_INSTALLER_ABOUT_BOX_H_
