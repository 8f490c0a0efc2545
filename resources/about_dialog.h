// The About box's template (100); OK is kIdOk. The class in ui/ wires it.
#ifndef VARNOK_RESOURCES_ABOUT_DIALOG_H_
#define VARNOK_RESOURCES_ABOUT_DIALOG_H_

#include "platform/ui/dialog_template.h"
#include "resources/shared_ids.h"

namespace varnok::resources {

extern const platform::DialogTemplate kAboutDialog;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_ABOUT_DIALOG_H_
