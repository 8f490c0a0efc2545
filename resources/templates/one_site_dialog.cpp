// Template 151: the One-Site Tape Test dialog. Row order is template order,
// hence the tab order; every label names its field.
#include "resources/one_site_dialog.h"

namespace varnok::resources {
namespace {

using namespace varnok::platform;

constexpr std::uint32_t kField = kBorder | kAutoHScroll | kTabStop;
constexpr std::uint32_t kResult = kField | kReadOnly | kCentered;
constexpr ControlKind kEdit = ControlKind::kEdit;
constexpr ControlKind kButton = ControlKind::kPushButton;
constexpr ControlKind kCombo = ControlKind::kComboBox;
constexpr ControlKind kGroupBox = ControlKind::kGroupBox;
constexpr ControlKind kRadio = ControlKind::kRadioButton;

constexpr ControlTemplate kControls[] = {
    {.kind = kGroupBox, .text = " Soldier ", .rect = {7, 7, 150, 100}},
    {.text = "Sex:", .rect = {14, 22, 36, 10}},
    {.id = kIdcOneSiteMale,
     .kind = kRadio,
     .text = "&Male",
     .rect = {58, 21, 40, 10},
     .style = kGroup | kTabStop},
    {.id = kIdcOneSiteFemale,
     .kind = kRadio,
     .text = "F&emale",
     .rect = {100, 21, 50, 10}},
    {.text = "&Age:", .rect = {14, 40, 40, 10}, .buddy = kIdcOneSiteAge},
    {.id = kIdcOneSiteAge,
     .kind = kEdit,
     .rect = {58, 38, 44, 14},
     .style = kField,
     .class_name = "NumericEdit",
     .accessible_name = "Age"},
    {.text = "years", .rect = {106, 40, 40, 10}},
    {.text = "&Weight:", .rect = {14, 58, 40, 10}, .buddy = kIdcOneSiteWeight},
    {.id = kIdcOneSiteWeight,
     .kind = kEdit,
     .rect = {58, 56, 44, 14},
     .style = kField,
     .class_name = "NumericEdit",
     .accessible_name = "Weight"},
    {.text = "Weight uni&t:",
     .rect = {14, 76, 42, 10},
     .buddy = kIdcOneSiteWeightUnit},
    {.id = kIdcOneSiteWeightUnit,
     .kind = kCombo,
     .rect = {58, 74, 44, 35},
     .style = kTabStop},
    {.kind = kGroupBox,
     .text = " Abdomen at the navel ",
     .rect = {164, 7, 150, 100}},
    {.text = "Reading &1:",
     .rect = {171, 22, 50, 10},
     .buddy = kIdcOneSiteReading1},
    {.id = kIdcOneSiteReading1,
     .kind = kEdit,
     .rect = {236, 20, 44, 14},
     .style = kField,
     .class_name = "NumericEdit",
     .accessible_name = "Abdomen reading 1"},
    {.text = "Reading &2:",
     .rect = {171, 40, 50, 10},
     .buddy = kIdcOneSiteReading2},
    {.id = kIdcOneSiteReading2,
     .kind = kEdit,
     .rect = {236, 38, 44, 14},
     .style = kField,
     .class_name = "NumericEdit",
     .accessible_name = "Abdomen reading 2"},
    {.text = "Reading &3:",
     .rect = {171, 58, 50, 10},
     .buddy = kIdcOneSiteReading3},
    {.id = kIdcOneSiteReading3,
     .kind = kEdit,
     .rect = {236, 56, 44, 14},
     .style = kField,
     .class_name = "NumericEdit",
     .accessible_name = "Abdomen reading 3"},
    {.text = "&Length unit:",
     .rect = {171, 76, 60, 10},
     .buddy = kIdcOneSiteLengthUnit},
    {.id = kIdcOneSiteLengthUnit,
     .kind = kCombo,
     .rect = {236, 74, 44, 35},
     .style = kTabStop},
    {.text = "Avera&ge (inches):",
     .rect = {171, 92, 62, 10},
     .buddy = kIdcOneSiteAverage},
    {.id = kIdcOneSiteAverage,
     .kind = kEdit,
     .rect = {236, 90, 44, 14},
     .style = kResult,
     .class_name = "NumericEdit",
     .accessible_name = "Average of the abdomen readings, inches"},
    {.id = kIdcOneSiteExempt,
     .kind = ControlKind::kCheckBox,
     .text = "E&xempt by the fitness test: ACFT 540 or more with 80 in each "
             "event (March 2023 to September 2025), AFT 465 or more with 80 "
             "in each event (September 2025 to July 2026)",
     .rect = {7, 111, 307, 18},
     .style = kTabStop},
    {.text = "&Result:", .rect = {7, 136, 60, 9}, .buddy = kIdcOneSiteResult},
    {.id = kIdcOneSiteResult,
     .kind = kEdit,
     .rect = {7, 146, 307, 18},
     .style = kResult,
     .class_name = "NumericEdit",
     .accessible_name = "Result"},
    {.id = kIdcOneSiteCompute,
     .kind = kButton,
     .text = "&Compute",
     .rect = {7, 172, 60, 17},
     .style = kDefaultButton | kTabStop},
    {.id = kIdcOneSitePrint,
     .kind = kButton,
     .text = "&Print Worksheet...",
     .rect = {130, 172, 80, 17},
     .style = kTabStop},
    {.id = kIdCancel,
     .kind = kButton,
     .text = "Cl&ose",
     .rect = {254, 172, 60, 17},
     .style = kTabStop},
    {.text = "The one-site tape test applied from 12 June 2023 to 7 July 2026, "
             "when Army Directive 2026-13 replaced it with the waist-to-height "
             "ratio.",
     .rect = {7, 194, 307, 18}},
};

}  // namespace

const DialogTemplate kOneSiteDialog = {
    .number = 151,
    .caption = "One-Site Tape Test",
    .width = 321,
    .height = 216,
    .font = {.face = "MS Sans Serif", .points = 8},
    .style = kPopup,
    .controls = kControls,
};

}  // namespace varnok::resources
