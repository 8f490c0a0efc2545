// The Graph window's template (149) and control ids; Close is kIdOk. The
// dialog in chart/ and the graph command in cli/ wire them.
#ifndef VARNOK_RESOURCES_GRAPH_WINDOW_H_
#define VARNOK_RESOURCES_GRAPH_WINDOW_H_

#include "platform/ui/dialog_template.h"
#include "resources/shared_ids.h"

namespace varnok::resources {

inline constexpr int kIdcGraphChart = 1055;
inline constexpr int kIdcGraphPie = 1056;
inline constexpr int kIdcGraphBar = 1057;
inline constexpr int kIdcGraphGrayScale = 1058;
inline constexpr int kIdcGraphSimple = 1059;
inline constexpr int kIdcGraphCustom = 1060;
inline constexpr int kIdcGraphAll = 1062;
inline constexpr int kIdcGraphRecent = 1063;  // "&Last 5": the recent records
inline constexpr int kIdcGraphBetweenDates = 1064;

extern const platform::DialogTemplate kGraphWindow;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_GRAPH_WINDOW_H_
