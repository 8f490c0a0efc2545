// The Print Worksheet form's template (152) and control ids; Cancel is
// kIdCancel. The form in worksheet/ui/ wires them.
#ifndef VARNOK_RESOURCES_WORKSHEET_FORM_H_
#define VARNOK_RESOURCES_WORKSHEET_FORM_H_

#include "platform/ui/dialog_template.h"
#include "resources/shared_ids.h"

namespace varnok::resources {

inline constexpr int kIdcWorksheetName = 1120;
inline constexpr int kIdcWorksheetRank = 1121;
inline constexpr int kIdcWorksheetUnit = 1122;
inline constexpr int kIdcWorksheetDate = 1123;
inline constexpr int kIdcWorksheetPrint = 1124;
inline constexpr int kIdcWorksheetSavePdf = 1125;

extern const platform::DialogTemplate kWorksheetForm;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_WORKSHEET_FORM_H_
