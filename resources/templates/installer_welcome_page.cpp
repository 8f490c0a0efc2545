// Template 102 of GirvaneInstaller: the welcome page of the wizard.
#include "resources/installer_welcome_page.h"

namespace varnok::resources {
namespace {

using namespace varnok::platform;

constexpr ControlTemplate kControls[] = {
    {.id = kIdcWizardCancel,
     .kind = ControlKind::kPushButton,
     .text = "&Cancel",
     .rect = {256, 163, 50, 14},
     .style = kDefaultButton | kTabStop},
    {.id = kIdcWizardOk,
     .kind = ControlKind::kPushButton,
     .text = "&Next >",
     .rect = {197, 163, 50, 14},
     .style = kTabStop},
    {.id = kIdcWizardBack,
     .kind = ControlKind::kPushButton,
     .text = "< &Back",
     .rect = {147, 163, 50, 14},
     .style = kDisabled | kTabStop},
    {.text = "Welcome to Girvane Setup Program. This program will install "
             "Desktop Girvane  on your computer",
     .rect = {138, 23, 169, 26}},
    {.text = "Warning: this program is protected by law.",
     .rect = {111, 74, 196, 21}},
    {.text = "Unauthorised reproduction or distribution of this program is "
             "prosecuted.",
     .rect = {111, 106, 196, 35}},
    {.kind = ControlKind::kIcon,
     .rect = {111, 21, 20, 20},
     .resource = kInstallerIconPages},
    {.kind = ControlKind::kBitmap,
     .rect = {9, 16, 69, 129},
     .resource = kInstallerBitmap},
    {.kind = ControlKind::kFrame, .rect = {8, 11, 72, 136}},
    {.kind = ControlKind::kGroupBox, .rect = {7, 154, 316, 27}},
};

}  // namespace

const DialogTemplate kInstallerWelcomePage = {
    .number = 102,
    .caption = "Girvane Installer",
    .width = 330,
    .height = 188,
    .font = {.face = "MS Sans Serif", .points = 8},
    .style = kPopup | kVisible,
    .controls = kControls,
};

}  // namespace varnok::resources
