#include "platform/ui/control_classes.h"

#include <map>
#include <string>

namespace varnok::platform {
namespace {

std::map<std::string, ControlFactory, std::less<>>& Classes() {
  static std::map<std::string, ControlFactory, std::less<>> classes;
  return classes;
}

}  // namespace

bool RegisterControlClass(std::string_view name, ControlFactory factory) {
  return Classes().emplace(std::string(name), std::move(factory)).second;
}

QWidget* CreateRegisteredControl(std::string_view name, QWidget* parent) {
  const auto it = Classes().find(name);
  return it == Classes().end() ? nullptr : it->second(parent);
}

}  // namespace varnok::platform
