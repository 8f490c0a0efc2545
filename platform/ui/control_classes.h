// Control classes registered by name, for templates whose custom controls
// name a window class (kCustom). The class's own behaviour is its owner's.
#ifndef VARNOK_PLATFORM_UI_CONTROL_CLASSES_H_
#define VARNOK_PLATFORM_UI_CONTROL_CLASSES_H_

#include <string_view>

#include "platform/ui/template_dialog.h"

namespace varnok::platform {

// RegisterClass: false when the name is already taken (the first stays).
bool RegisterControlClass(std::string_view name, ControlFactory factory);

// A new control of the registered class, or nullptr for an unknown name.
QWidget* CreateRegisteredControl(std::string_view name, QWidget* parent);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_CONTROL_CLASSES_H_
