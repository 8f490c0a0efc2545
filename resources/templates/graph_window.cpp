// Template 149: the Graph window. The "Chart Colors" and "Range" groups are
// built hidden; their handlers still run when their buttons are clicked.
#include "resources/graph_window.h"

namespace varnok::resources {
namespace {

using namespace varnok::platform;

constexpr ControlKind kRadio = ControlKind::kRadioButton;
constexpr ControlKind kGroupBox = ControlKind::kGroupBox;
constexpr std::uint32_t kFirstRadio = kGroup | kTabStop;

constexpr ControlTemplate kControls[] = {
    {.id = kIdOk,
     .kind = ControlKind::kPushButton,
     .text = "Close",
     .rect = {335, 284, 50, 14},
     .style = kDefaultButton | kTabStop},
    {.id = kIdcGraphChart,
     .kind = ControlKind::kCustom,
     .text = "Charting BFP",
     .rect = {5, 7, 388, 216},
     .style = kTabStop,
     .class_name = "MFC_QuelChartCtrl"},
    {.kind = kGroupBox, .text = "Chart Style", .rect = {231, 238, 88, 60}},
    {.id = kIdcGraphPie,
     .kind = kRadio,
     .text = "Pie Chart",
     .rect = {237, 253, 49, 15},
     .style = kFirstRadio},
    {.id = kIdcGraphBar,
     .kind = kRadio,
     .text = "Bar Chart",
     .rect = {237, 269, 52, 17}},
    {.kind = kGroupBox,
     .text = "Chart Colors",
     .rect = {99, 236, 79, 60},
     .style = kHidden},
    {.id = kIdcGraphGrayScale,
     .kind = kRadio,
     .text = "Gray Scale",
     .rect = {107, 251, 48, 13},
     .style = kFirstRadio | kHidden},
    {.id = kIdcGraphSimple,
     .kind = kRadio,
     .text = "Simple",
     .rect = {107, 268, 46, 11},
     .style = kHidden},
    {.id = kIdcGraphCustom,
     .kind = kRadio,
     .text = "Custom",
     .rect = {107, 283, 44, 12},
     .style = kHidden},
    {.kind = kGroupBox,
     .text = "Range",
     .rect = {15, 232, 73, 67},
     .style = kHidden},
    {.id = kIdcGraphAll,
     .kind = kRadio,
     .text = "&All",
     .rect = {22, 244, 33, 11},
     .style = kFirstRadio | kHidden},
    {.id = kIdcGraphRecent,
     .kind = kRadio,
     .text = "&Last 5",
     .rect = {22, 261, 72, 9},
     .style = kHidden},
    {.id = kIdcGraphBetweenDates,
     .kind = kRadio,
     .text = "Between &Dates",
     .rect = {22, 276, 82, 12},
     .style = kHidden},
};

}  // namespace

const DialogTemplate kGraphWindow = {
    .number = 149,
    .caption = "Graph",
    .width = 398,
    .height = 305,
    .font = {.face = "MS Sans Serif", .points = 8},
    .style = kPopup,
    .controls = kControls,
};

}  // namespace varnok::resources
