// Template 129: the male calculator page, an invisible child dialog. Row
// order is template order, hence the tab order.
#include "resources/male_page.h"

namespace varnok::resources {
namespace {

using namespace varnok::platform;

constexpr std::uint32_t kField = kBorder | kAutoHScroll | kTabStop;
constexpr ControlKind kEdit = ControlKind::kEdit;
constexpr ControlKind kButton = ControlKind::kPushButton;
constexpr ControlKind kCombo = ControlKind::kComboBox;
constexpr ControlKind kGroupBox = ControlKind::kGroupBox;

constexpr ControlTemplate kControls[] = {
    {.id = kIdcMaleAge,
     .kind = kEdit,
     .rect = {67, 21, 64, 14},
     .style = kField,
     .class_name = "NumericEdit",
     .accessible_name = "Age"},
    {.id = kIdcMaleAbdomen,
     .kind = kEdit,
     .rect = {67, 39, 64, 14},
     .style = kField,
     .class_name = "NumericEdit",
     .accessible_name = "Abdomen"},
    {.id = kIdcMaleNeck,
     .kind = kEdit,
     .rect = {67, 56, 64, 14},
     .style = kField,
     .class_name = "NumericEdit",
     .accessible_name = "Neck"},
    {.id = kIdcMaleWeight,
     .kind = kEdit,
     .rect = {67, 74, 64, 14},
     .style = kField,
     .class_name = "NumericEdit",
     .accessible_name = "Weight"},
    {.id = kIdcMaleHeight,
     .kind = kEdit,
     .rect = {174, 22, 64, 14},
     .style = kField,
     .class_name = "NumericEdit",
     .accessible_name = "Height"},
    {.id = kIdcMaleCompute,
     .kind = kButton,
     .text = "&Compute",
     .rect = {21, 114, 54, 17},
     .style = kDefaultButton | kTabStop},
    {.id = kIdcMaleSave,
     .kind = kButton,
     .text = "&Save...",
     .rect = {87, 114, 54, 17},
     .style = kTabStop},
    {.id = kIdcMaleOpen,
     .kind = kButton,
     .text = "O&pen...",
     .rect = {219, 114, 54, 17},
     .style = kTabStop},
    {.id = kIdcMaleGraph,
     .kind = kButton,
     .text = "Graph...",
     .rect = {285, 114, 54, 17},
     .style = kTabStop},
    {.id = kIdcMaleLengthUnit,
     .kind = kCombo,
     .rect = {287, 32, 50, 36},
     .style = kTabStop},
    {.id = kIdcMaleWeightUnit,
     .kind = kCombo,
     .rect = {287, 50, 50, 35},
     .style = kTabStop},
    {.kind = kGroupBox, .text = " Units ", .rect = {251, 7, 95, 89}},
    {.kind = kGroupBox,
     .text = " Health Parameters for Male",
     .rect = {13, 7, 231, 89}},
    {.text = "Abdomen:", .rect = {24, 40, 34, 10}, .buddy = kIdcMaleAbdomen},
    {.text = "Neck:", .rect = {37, 57, 20, 10}, .buddy = kIdcMaleNeck},
    {.text = "Weight:", .rect = {32, 75, 25, 10}, .buddy = kIdcMaleWeight},
    {.text = "Height:", .rect = {144, 24, 24, 10}, .buddy = kIdcMaleHeight},
    {.text = "Age:", .rect = {42, 22, 15, 10}, .buddy = kIdcMaleAge},
    {.text = "Unit1:", .rect = {260, 33, 22, 12}, .buddy = kIdcMaleLengthUnit},
    {.text = "Unit2:", .rect = {260, 52, 20, 9}, .buddy = kIdcMaleWeightUnit},
    {.kind = kGroupBox, .rect = {13, 102, 333, 33}},
    {.id = kIdcMaleClear,
     .kind = kButton,
     .text = "C&lear",
     .rect = {153, 114, 54, 17},
     .style = kTabStop},
    {.id = kIdcMaleInstructions,
     .kind = ControlKind::kListBox,
     .rect = {13, 152, 333, 28},
     .accessible_name = "Instructions"},
    {.id = kIdcMaleResult,
     .kind = kEdit,
     .rect = {13, 198, 333, 18},
     .style = kField | kReadOnly | kCentered,
     .class_name = "NumericEdit",
     .accessible_name = "Resultant Body Fat Percentage Value(%)"},
    {.text = "Resultant Body Fat Percentage Value(%):",
     .rect = {13, 188, 137, 9},
     .buddy = kIdcMaleResult},
    {.text = "Instructions:",
     .rect = {13, 142, 50, 9},
     .buddy = kIdcMaleInstructions},
    {.text = "These standards are rescinded for Army use since 7 July 2026; "
             "the Waist-to-Height page applies the standard in force.",
     .rect = {13, 219, 333, 9}},
};

}  // namespace

const DialogTemplate kMalePage = {
    .number = 129,
    .width = 367,
    .height = 231,
    .font = {.face = "MS Sans Serif", .points = 8},
    .style = kChild,
    .controls = kControls,
};

}  // namespace varnok::resources
