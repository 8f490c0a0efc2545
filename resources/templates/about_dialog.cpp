// Template 100: the About box.
#include "resources/about_dialog.h"

namespace varnok::resources {
namespace {

using namespace varnok::platform;

constexpr ControlTemplate kControls[] = {
    {.kind = ControlKind::kIcon,
     .rect = {11, 11, 20, 20},
     .resource = kIconWindow},
    {.text = "Varnok Body Fat % Calculator",
     .rect = {46, 14, 104, 9},
     .style = kNoPrefix},
    {.text = "Version 1.3", .rect = {46, 24, 42, 8}},
    {.text = "Published by the Desktop Girvane project.",
     .rect = {46, 34, 180, 8}},
    {.text = "Free software, offered without warranty.",
     .rect = {46, 44, 180, 8}},
    {.id = kIdOk,
     .kind = ControlKind::kPushButton,
     .text = "OK",
     .rect = {178, 7, 50, 14},
     .style = kDefaultButton | kGroup | kTabStop},
};

}  // namespace

const DialogTemplate kAboutDialog = {
    .number = 100,
    .caption = "About Girvane",
    .width = 235,
    .height = 66,
    .font = {.face = "MS Sans Serif", .points = 8},
    .style = kPopup,
    .controls = kControls,
};

}  // namespace varnok::resources
