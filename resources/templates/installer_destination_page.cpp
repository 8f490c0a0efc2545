// Template 142 of GirvaneInstaller: the destination page of the wizard.
#include "resources/installer_destination_page.h"

namespace varnok::resources {
namespace {

using namespace varnok::platform;

constexpr ControlTemplate kControls[] = {
    {.id = kIdcWizardOk,
     .kind = ControlKind::kPushButton,
     .text = "&Finish >",
     .rect = {197, 163, 50, 14},
     .style = kDefaultButton | kTabStop},
    {.id = kIdcInstallFolder,
     .kind = ControlKind::kEdit,
     .rect = {117, 130, 158, 15},
     .style = kReadOnly | kAutoHScroll | kBorder | kTabStop,
     .accessible_name = "Destination Folder"},
    {.id = kIdcBrowse,
     .kind = ControlKind::kPushButton,
     .text = "B&rowse",
     .rect = {277, 130, 37, 14},
     .style = kTabStop},
    {.id = kIdcWizardBack,
     .kind = ControlKind::kPushButton,
     .text = "< &Back",
     .rect = {147, 163, 50, 14},
     .style = kTabStop},
    {.id = kIdcWizardCancel,
     .kind = ControlKind::kPushButton,
     .text = "&Cancel",
     .rect = {256, 163, 50, 14},
     .style = kTabStop},
    {.kind = ControlKind::kGroupBox,
     .text = "Destination Folder",
     .rect = {110, 119, 208, 32}},
    {.text = "Setup will install Desktop Girvane in following folder.",
     .rect = {117, 104, 194, 8}},
    {.text = "Varnok Body Fat % Calculator Installer",
     .rect = {166, 43, 119, 8},
     .style = kNoPrefix},
    {.kind = ControlKind::kIcon,
     .rect = {128, 37, 20, 20},
     .resource = kInstallerIconPages},
    {.kind = ControlKind::kBitmap,
     .rect = {9, 16, 69, 129},
     .resource = kInstallerBitmap},
    {.kind = ControlKind::kFrame, .rect = {8, 11, 72, 136}},
};

}  // namespace

const DialogTemplate kInstallerDestinationPage = {
    .number = 142,
    .caption = "Girvane Installer",
    .width = 330,
    .height = 188,
    .font = {.face = "MS Sans Serif", .points = 8},
    .style = kPopup | kVisible,
    .controls = kControls,
};

}  // namespace varnok::resources
