// The templates and control ids of the one-site tape test (151) and of the
// form that prints its worksheet, or a calculator page's (152). The dialog
// classes in ui/ and worksheet/ui/ wire them.
#ifndef VARNOK_RESOURCES_ONE_SITE_TEMPLATES_H_
#define VARNOK_RESOURCES_ONE_SITE_TEMPLATES_H_

#include "platform/ui/dialog_template.h"

namespace varnok::resources {

// Template 151, One-Site Tape Test; Close is the Cancel button (2).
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

// Template 152, Print Worksheet; Cancel is 2.
inline constexpr int kIdcWorksheetName = 1120;
inline constexpr int kIdcWorksheetRank = 1121;
inline constexpr int kIdcWorksheetUnit = 1122;
inline constexpr int kIdcWorksheetDate = 1123;
inline constexpr int kIdcWorksheetPrint = 1124;
inline constexpr int kIdcWorksheetSavePdf = 1125;

extern const platform::DialogTemplate kOneSiteDialog151;
extern const platform::DialogTemplate kWorksheetForm152;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_ONE_SITE_TEMPLATES_H_
