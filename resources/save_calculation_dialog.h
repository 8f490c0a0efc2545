// The Save Calculation dialog's template (139) and control ids; OK and
// Cancel are kIdOk and kIdCancel. The dialog in records/ui/ wires them.
#ifndef VARNOK_RESOURCES_SAVE_CALCULATION_DIALOG_H_
#define VARNOK_RESOURCES_SAVE_CALCULATION_DIALOG_H_

#include "platform/ui/dialog_template.h"
#include "resources/shared_ids.h"

namespace varnok::resources {

inline constexpr int kIdcSaveDate = 1001;
inline constexpr int kIdcSaveTime = 1002;
inline constexpr int kIdcSaveDescription = 1003;

extern const platform::DialogTemplate kSaveCalculationDialog;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_SAVE_CALCULATION_DIALOG_H_
