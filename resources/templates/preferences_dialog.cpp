// Template 150: the Preferences dialog. The radio buttons are sized to fit
// their groups.
#include "resources/preferences_dialog.h"

namespace varnok::resources {
namespace {

using namespace varnok::platform;

constexpr ControlKind kRadio = ControlKind::kRadioButton;
constexpr ControlKind kGroupBox = ControlKind::kGroupBox;
constexpr std::uint32_t kFirstRadio = kGroup | kTabStop;

constexpr ControlTemplate kControls[] = {
    {.kind = kGroupBox, .text = "Set Defaults", .rect = {6, 7, 339, 116}},
    {.kind = kGroupBox,
     .text = "Body Fat Calculation Standard",
     .rect = {18, 22, 153, 54}},
    {.id = kIdcStandard2006,
     .kind = kRadio,
     .text = "By AR 600-9 Standard ( 1 Sep 2006)",
     .rect = {27, 33, 140, 10},
     .style = kFirstRadio},
    {.id = kIdcStandard1987,
     .kind = kRadio,
     .text = "By AR 600-9 Standard ( 10 June 1987)",
     .rect = {27, 46, 140, 10}},
    {.id = kIdcStandardAr40501,
     .kind = kRadio,
     .text = "By AR 40-501 Standard",
     .rect = {27, 60, 140, 10}},
    {.kind = kGroupBox, .text = "Home Screen", .rect = {187, 22, 145, 53}},
    {.id = kIdcHomeMale,
     .kind = kRadio,
     .text = "Male BFC",
     .rect = {214, 36, 80, 10},
     .style = kFirstRadio},
    {.id = kIdcHomeFemale,
     .kind = kRadio,
     .text = "Female BFC",
     .rect = {214, 49, 80, 10}},
    {.id = kIdcHomeWaistToHeight,
     .kind = kRadio,
     .text = "Waist-to-Height",
     .rect = {214, 62, 100, 10}},
    {.kind = kGroupBox, .text = "Height Unit", .rect = {19, 81, 145, 30}},
    {.id = kIdcHeightInch,
     .kind = kRadio,
     .text = "Inch",
     .rect = {44, 95, 40, 10},
     .style = kFirstRadio},
    {.id = kIdcHeightCm,
     .kind = kRadio,
     .text = "Cm",
     .rect = {95, 95, 40, 10}},
    {.kind = kGroupBox, .text = "Weight Unit", .rect = {187, 81, 145, 30}},
    {.id = kIdcWeightLbs,
     .kind = kRadio,
     .text = "Lbs",
     .rect = {212, 95, 40, 10},
     .style = kFirstRadio},
    {.id = kIdcWeightKg,
     .kind = kRadio,
     .text = "Kg",
     .rect = {264, 95, 40, 10}},
    {.id = kIdOk,
     .kind = ControlKind::kPushButton,
     .text = "OK",
     .rect = {150, 126, 50, 14},
     .style = kDefaultButton | kGroup | kTabStop},
    {.id = kIdcRescindedNote,
     .text = "The three standards above are rescinded for Army use. Since 7 "
             "July 2026 (Army Directive 2026-13) the Army uses the "
             "waist-to-height ratio, on the Waist-to-Height page.",
     .rect = {13, 146, 329, 18}},
};

}  // namespace

const DialogTemplate kPreferencesDialog = {
    .number = 150,
    .caption = "Preferences",
    .width = 355,
    .height = 168,
    .font = {.face = "MS Sans Serif", .points = 8},
    .style = kPopup,
    .controls = kControls,
};

}  // namespace varnok::resources
