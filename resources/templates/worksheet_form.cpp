// Template 152: the Print Worksheet form, which asks who the worksheet is
// for before it is printed or saved as PDF.
#include "resources/worksheet_form.h"

namespace varnok::resources {
namespace {

using namespace varnok::platform;

constexpr std::uint32_t kField = kBorder | kAutoHScroll | kTabStop;
constexpr ControlKind kEdit = ControlKind::kEdit;
constexpr ControlKind kButton = ControlKind::kPushButton;

constexpr ControlTemplate kControls[] = {
    {.text = "The worksheet records the calculation with these details. "
             "Leave a field empty to write it in by hand.",
     .rect = {7, 7, 206, 18}},
    {.text = "&Name:", .rect = {7, 32, 40, 10}, .buddy = kIdcWorksheetName},
    {.id = kIdcWorksheetName,
     .kind = kEdit,
     .rect = {50, 30, 163, 14},
     .style = kField,
     .accessible_name = "Name"},
    {.text = "Ran&k:", .rect = {7, 50, 40, 10}, .buddy = kIdcWorksheetRank},
    {.id = kIdcWorksheetRank,
     .kind = kEdit,
     .rect = {50, 48, 60, 14},
     .style = kField,
     .accessible_name = "Rank"},
    {.text = "&Unit:", .rect = {7, 68, 40, 10}, .buddy = kIdcWorksheetUnit},
    {.id = kIdcWorksheetUnit,
     .kind = kEdit,
     .rect = {50, 66, 163, 14},
     .style = kField,
     .accessible_name = "Unit"},
    {.text = "&Date:", .rect = {7, 86, 40, 10}, .buddy = kIdcWorksheetDate},
    {.id = kIdcWorksheetDate,
     .kind = kEdit,
     .rect = {50, 84, 60, 14},
     .style = kField,
     .accessible_name = "Date"},
    {.id = kIdcWorksheetPrint,
     .kind = kButton,
     .text = "&Print...",
     .rect = {7, 105, 62, 16},
     .style = kDefaultButton | kTabStop},
    {.id = kIdcWorksheetSavePdf,
     .kind = kButton,
     .text = "&Save as PDF...",
     .rect = {77, 105, 70, 16},
     .style = kTabStop},
    {.id = kIdCancel,
     .kind = kButton,
     .text = "Cancel",
     .rect = {163, 105, 50, 16},
     .style = kTabStop},
};

}  // namespace

const DialogTemplate kWorksheetForm = {
    .number = 152,
    .caption = "Print Worksheet",
    .width = 220,
    .height = 128,
    .font = {.face = "MS Sans Serif", .points = 8},
    .style = kPopup,
    .controls = kControls,
};

}  // namespace varnok::resources
