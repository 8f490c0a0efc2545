// The female calculator page's template (130) and control ids; the page
// class in ui/ wires them.
#ifndef VARNOK_RESOURCES_FEMALE_PAGE_H_
#define VARNOK_RESOURCES_FEMALE_PAGE_H_

#include "platform/ui/dialog_template.h"

namespace varnok::resources {

inline constexpr int kIdcFemaleHips = 1007;
inline constexpr int kIdcFemaleWrist = 1009;
inline constexpr int kIdcFemaleForeArm = 1010;
inline constexpr int kIdcFemaleCompute = 1012;
inline constexpr int kIdcFemaleSave = 1013;
inline constexpr int kIdcFemaleClear = 1014;
inline constexpr int kIdcFemaleInstructions = 1015;
inline constexpr int kIdcFemaleResult = 1016;
inline constexpr int kIdcFemaleOpen = 1017;
inline constexpr int kIdcFemaleAbdomen = 1018;
inline constexpr int kIdcFemaleLengthUnit = 1026;
inline constexpr int kIdcFemaleWeightUnit = 1027;
inline constexpr int kIdcFemaleNeck = 1028;
inline constexpr int kIdcFemaleWeight = 1029;
inline constexpr int kIdcFemaleHeight = 1030;
inline constexpr int kIdcFemaleAge = 1031;
inline constexpr int kIdcFemaleGraph = 1061;
inline constexpr int kIdcFemaleForeArmLabel = 1075;
inline constexpr int kIdcFemaleWristLabel = 1076;
inline constexpr int kIdcFemaleAbdomenLabel = 1077;
inline constexpr int kIdcFemaleWaistLabel = 1078;

extern const platform::DialogTemplate kFemalePage;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_FEMALE_PAGE_H_
