// Templates 141 and 142: the Open Saved Calculations dialog for men and for
// women. They differ only in positions and the heading; the heading's size
// is ours.
#include "resources/open_calculations_dialog.h"

namespace varnok::resources {
namespace {

using namespace varnok::platform;

// The report list view: a class of its own, bound by the dialog.
constexpr std::uint32_t kListStyle = kTabStop | kBorder;
constexpr const char* kListClass = "SysListView32";

constexpr ControlTemplate kMaleControls[] = {
    {.kind = ControlKind::kGroupBox, .rect = {12, 7, 190, 185}},
    {.kind = ControlKind::kIcon,
     .rect = {25, 15, 20, 20},
     .resource = kIconProgram},
    {.id = kIdcOpenHeading,
     .kind = ControlKind::kStatic,
     .text = "Open  Male Saved Calculations",
     .rect = {62, 21, 130, 8},
     .style = kNoPrefix},
    {.id = kIdcOpenList,
     .kind = ControlKind::kCustom,
     .rect = {14, 39, 186, 124},
     .style = kListStyle,
     .class_name = kListClass,
     .accessible_name = "Saved calculations"},
    {.id = kIdOk,
     .kind = ControlKind::kPushButton,
     .text = "Open",
     .rect = {26, 170, 50, 14},
     .style = kDefaultButton | kTabStop},
    {.id = kIdcOpenDelete,
     .kind = ControlKind::kPushButton,
     .text = "Delete",
     .rect = {82, 170, 50, 14},
     .style = kTabStop},
    {.id = kIdCancel,
     .kind = ControlKind::kPushButton,
     .text = "Cancel",
     .rect = {138, 170, 50, 14},
     .style = kTabStop},
};

constexpr ControlTemplate kFemaleControls[] = {
    {.kind = ControlKind::kGroupBox, .rect = {10, 6, 190, 185}},
    {.kind = ControlKind::kIcon,
     .rect = {23, 15, 20, 20},
     .resource = kIconProgram},
    {.id = kIdcOpenHeading,
     .kind = ControlKind::kStatic,
     .text = "Open Female Saved Calculations",
     .rect = {60, 20, 130, 8},
     .style = kNoPrefix},
    {.id = kIdcOpenList,
     .kind = ControlKind::kCustom,
     .rect = {13, 39, 184, 124},
     .style = kListStyle,
     .class_name = kListClass,
     .accessible_name = "Saved calculations"},
    {.id = kIdOk,
     .kind = ControlKind::kPushButton,
     .text = "Open",
     .rect = {24, 168, 50, 14},
     .style = kDefaultButton | kTabStop},
    {.id = kIdcOpenDelete,
     .kind = ControlKind::kPushButton,
     .text = "Delete",
     .rect = {80, 168, 50, 14},
     .style = kTabStop},
    {.id = kIdCancel,
     .kind = ControlKind::kPushButton,
     .text = "Cancel",
     .rect = {136, 168, 50, 14},
     .style = kTabStop},
};

}  // namespace

const DialogTemplate kOpenMaleCalculationsDialog = {
    .number = 141,
    .caption = "Open Saved Calculations",
    .width = 219,
    .height = 205,
    .font = {.face = "MS Sans Serif", .points = 8},
    .style = kPopup,
    .controls = kMaleControls,
};

const DialogTemplate kOpenFemaleCalculationsDialog = {
    .number = 142,
    .caption = "Open Saved Calculations",
    .width = 216,
    .height = 206,
    .font = {.face = "MS Sans Serif", .points = 8},
    .style = kPopup,
    .controls = kFemaleControls,
};

}  // namespace varnok::resources
