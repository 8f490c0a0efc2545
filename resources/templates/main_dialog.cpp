// Template 102: the main window. Its menu is built at run time.
#include "resources/main_dialog.h"

namespace varnok::resources {
namespace {

using namespace varnok::platform;

constexpr ControlTemplate kControls[] = {
    {.id = kIdcPageTabs,
     .kind = ControlKind::kTabControl,
     .text = "Tab1",
     .rect = {7, 7, 364, 246},
     .style = kTabStop,
     .class_name = "PageTabCtrl"},
};

}  // namespace

const DialogTemplate kMainDialog = {
    .number = 102,
    .caption = "Varnok Body Fat Percentage Calculator",
    .width = 376,
    .height = 271,
    .font = {.face = "MS Sans Serif", .points = 8},
    .style = kPopup | kVisible,
    .controls = kControls,
};

}  // namespace varnok::resources
