// The installer's destination page template (142) and its own control ids;
// installer/ wires them.
#ifndef VARNOK_RESOURCES_INSTALLER_DESTINATION_PAGE_H_
#define VARNOK_RESOURCES_INSTALLER_DESTINATION_PAGE_H_

#include "platform/ui/dialog_template.h"
#include "resources/installer_ids.h"

namespace varnok::resources {

inline constexpr int kIdcBrowse = 4;
inline constexpr int kIdcInstallFolder = 1010;

extern const platform::DialogTemplate kInstallerDestinationPage;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_INSTALLER_DESTINATION_PAGE_H_
