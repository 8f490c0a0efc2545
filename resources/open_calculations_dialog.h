// The templates of Open Saved Calculations for men (141) and women (142) and
// their control ids; Open is kIdOk and Cancel kIdCancel. The dialog in
// records/ui/ wires them.
#ifndef VARNOK_RESOURCES_OPEN_CALCULATIONS_DIALOG_H_
#define VARNOK_RESOURCES_OPEN_CALCULATIONS_DIALOG_H_

#include "platform/ui/dialog_template.h"
#include "resources/shared_ids.h"

namespace varnok::resources {

inline constexpr int kIdcOpenHeading = 1050;
inline constexpr int kIdcOpenList = 1051;
inline constexpr int kIdcOpenDelete = 1052;

extern const platform::DialogTemplate kOpenMaleCalculationsDialog;
extern const platform::DialogTemplate kOpenFemaleCalculationsDialog;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_OPEN_CALCULATIONS_DIALOG_H_
