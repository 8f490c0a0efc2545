// Template 139: the Save Calculation dialog. Only the labels' sizes are ours;
// the layer widens a label to its text.
#include "resources/save_calculation_dialog.h"

namespace varnok::resources {
namespace {

using namespace varnok::platform;

constexpr ControlTemplate kControls[] = {
    {.kind = ControlKind::kGroupBox, .rect = {7, 7, 177, 168}},
    {.kind = ControlKind::kIcon,
     .rect = {15, 14, 20, 20},
     .resource = kIconProgram},
    {.kind = ControlKind::kStatic,
     .text = "Date :",
     .rect = {43, 32, 40, 8},
     .buddy = kIdcSaveDate},
    {.id = kIdcSaveDate,
     .kind = ControlKind::kEdit,
     .rect = {43, 43, 125, 16},
     .style = kBorder | kReadOnly | kAutoHScroll},
    {.kind = ControlKind::kStatic,
     .text = "Time :",
     .rect = {43, 61, 40, 8},
     .buddy = kIdcSaveTime},
    {.id = kIdcSaveTime,
     .kind = ControlKind::kEdit,
     .rect = {43, 73, 125, 16},
     .style = kBorder | kReadOnly | kAutoHScroll},
    {.kind = ControlKind::kStatic,
     .text = "Description :",
     .rect = {43, 95, 60, 8},
     .buddy = kIdcSaveDescription},
    // Multi-line with a vertical scroll bar: a class of its own, bound by
    // the dialog.
    {.id = kIdcSaveDescription,
     .kind = ControlKind::kCustom,
     .rect = {44, 106, 125, 25},
     .style = kTabStop,
     .class_name = "DescriptionEdit",
     .accessible_name = "Description"},
    {.id = kIdOk,
     .kind = ControlKind::kPushButton,
     .text = "OK",
     .rect = {46, 150, 50, 14},
     .style = kDefaultButton | kTabStop},
    {.id = kIdCancel,
     .kind = ControlKind::kPushButton,
     .text = "Cancel",
     .rect = {104, 150, 50, 14},
     .style = kTabStop},
};

}  // namespace

const DialogTemplate kSaveCalculationDialog = {
    .number = 139,
    .caption = "Save Calculation",
    .width = 191,
    .height = 182,
    .font = {.face = "MS Sans Serif", .points = 8},
    .style = kPopup,
    .controls = kControls,
};

}  // namespace varnok::resources
