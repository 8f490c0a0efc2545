// Template 100 of GirvaneInstaller: its About box.
#include "resources/installer_about_box.h"

namespace varnok::resources {
namespace {

using namespace varnok::platform;

constexpr ControlTemplate kControls[] = {
    {.kind = ControlKind::kIcon,
     .rect = {11, 17, 20, 20},
     .resource = kInstallerIconPages},
    {.text = "Girvane Installer Version 1.0",
     .rect = {40, 25, 119, 8},
     .style = kNoPrefix},
    {.id = kIdcAboutOk,
     .kind = ControlKind::kPushButton,
     .text = "OK",
     .rect = {178, 7, 50, 14},
     .style = kDefaultButton | kGroup | kTabStop},
};

}  // namespace

const DialogTemplate kInstallerAboutBox = {
    .number = 100,
    .caption = "About Girvane Installer",
    .width = 235,
    .height = 55,
    .font = {.face = "MS Sans Serif", .points = 8},
    .style = kPopup,
    .controls = kControls,
};

}  // namespace varnok::resources
