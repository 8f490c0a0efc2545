// The One-Site Tape Test dialog's template (151) and control ids; Close is
// kIdCancel. The dialog class in ui/ wires them.
#ifndef VARNOK_RESOURCES_ONE_SITE_DIALOG_H_
#define VARNOK_RESOURCES_ONE_SITE_DIALOG_H_

#include "platform/ui/dialog_template.h"
#include "resources/shared_ids.h"

namespace varnok::resources {

inline constexpr int kIdcOneSiteMale = 1100;
inline constexpr int kIdcOneSiteFemale = 1101;
inline constexpr int kIdcOneSiteAge = 1102;
inline constexpr int kIdcOneSiteWeight = 1103;
inline constexpr int kIdcOneSiteWeightUnit = 1104;
inline constexpr int kIdcOneSiteReading1 = 1105;
inline constexpr int kIdcOneSiteReading2 = 1106;
inline constexpr int kIdcOneSiteReading3 = 1107;
inline constexpr int kIdcOneSiteLengthUnit = 1108;
inline constexpr int kIdcOneSiteAverage = 1109;
inline constexpr int kIdcOneSiteExempt = 1110;
inline constexpr int kIdcOneSiteResult = 1111;
inline constexpr int kIdcOneSiteCompute = 1112;
inline constexpr int kIdcOneSitePrint = 1113;

extern const platform::DialogTemplate kOneSiteDialog;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_ONE_SITE_DIALOG_H_
