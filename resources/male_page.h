// The male calculator page's template (129) and control ids; the page class
// in ui/ wires them.
#ifndef VARNOK_RESOURCES_MALE_PAGE_H_
#define VARNOK_RESOURCES_MALE_PAGE_H_

#include "platform/ui/dialog_template.h"

namespace varnok::resources {

inline constexpr int kIdcMaleAbdomen = 1017;
inline constexpr int kIdcMaleNeck = 1018;
inline constexpr int kIdcMaleWeight = 1019;
inline constexpr int kIdcMaleHeight = 1020;
inline constexpr int kIdcMaleAge = 1021;
inline constexpr int kIdcMaleCompute = 1022;
inline constexpr int kIdcMaleSave = 1023;
inline constexpr int kIdcMaleClear = 1024;
inline constexpr int kIdcMaleInstructions = 1025;
inline constexpr int kIdcMaleResult = 1026;
inline constexpr int kIdcMaleOpen = 1027;
inline constexpr int kIdcMaleLengthUnit = 1010;
inline constexpr int kIdcMaleWeightUnit = 1011;
inline constexpr int kIdcMaleGraph = 1061;

extern const platform::DialogTemplate kMalePage;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_MALE_PAGE_H_
