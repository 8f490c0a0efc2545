// The Waist-to-Height calculator page's template (131) and control ids; the
// page class in ui/ wires them.
#ifndef VARNOK_RESOURCES_WHTR_PAGE_H_
#define VARNOK_RESOURCES_WHTR_PAGE_H_

#include "platform/ui/dialog_template.h"

namespace varnok::resources {

inline constexpr int kIdcWhtrHeight = 1101;
inline constexpr int kIdcWhtrWaist1 = 1102;
inline constexpr int kIdcWhtrWaist2 = 1103;
inline constexpr int kIdcWhtrWaist3 = 1104;
inline constexpr int kIdcWhtrFirstTeam = 1105;
inline constexpr int kIdcWhtrLengthUnit = 1106;
inline constexpr int kIdcWhtrConfirm1 = 1107;
inline constexpr int kIdcWhtrConfirm2 = 1108;
inline constexpr int kIdcWhtrConfirm3 = 1109;
inline constexpr int kIdcWhtrSecondTeam = 1110;
inline constexpr int kIdcWhtrConfirmGroup = 1111;
inline constexpr int kIdcWhtrCompute = 1112;
inline constexpr int kIdcWhtrClear = 1113;
inline constexpr int kIdcWhtrPrint = 1114;
inline constexpr int kIdcWhtrInstructions = 1115;
inline constexpr int kIdcWhtrResult = 1116;
inline constexpr int kIdcWhtrLargestWaist = 1117;
inline constexpr int kIdcWhtrConfirmLabel = 1118;
inline constexpr int kIdcWhtrSecondTeamLabel = 1119;

extern const platform::DialogTemplate kWhtrPage;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_WHTR_PAGE_H_
