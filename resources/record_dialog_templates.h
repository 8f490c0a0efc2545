// The templates and control ids of the saved-calculation dialogs: Save
// Calculation (139) and Open Saved Calculations for men (141) and women
// (142). The dialog classes in records/ wire them.
#ifndef VARNOK_RESOURCES_RECORD_DIALOG_TEMPLATES_H_
#define VARNOK_RESOURCES_RECORD_DIALOG_TEMPLATES_H_

#include "platform/ui/dialog_template.h"

namespace varnok::resources {

// IDCANCEL: the Cancel button of a modal dialog.
inline constexpr int kIdCancel = 2;

// Template 139, Save Calculation.
inline constexpr int kIdcSaveDate = 1001;
inline constexpr int kIdcSaveTime = 1002;
inline constexpr int kIdcSaveDescription = 1003;

// Templates 141 and 142, Open Saved Calculations; Open is the OK button.
inline constexpr int kIdcOpenHeading = 1050;
inline constexpr int kIdcOpenList = 1051;
inline constexpr int kIdcOpenDelete = 1052;

extern const platform::DialogTemplate kSaveCalculationDialog139;
extern const platform::DialogTemplate kOpenMaleCalculationsDialog141;
extern const platform::DialogTemplate kOpenFemaleCalculationsDialog142;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_RECORD_DIALOG_TEMPLATES_H_
