// The Preferences dialog's template (150) and control ids; OK is kIdOk. The
// dialog in settings/ui/ wires them.
#ifndef VARNOK_RESOURCES_PREFERENCES_DIALOG_H_
#define VARNOK_RESOURCES_PREFERENCES_DIALOG_H_

#include "platform/ui/dialog_template.h"
#include "resources/shared_ids.h"

namespace varnok::resources {

inline constexpr int kIdcStandard2006 = 1040;
inline constexpr int kIdcStandard1987 = 1041;
inline constexpr int kIdcStandardAr40501 = 1042;
inline constexpr int kIdcHomeMale = 1043;
inline constexpr int kIdcHomeFemale = 1044;
inline constexpr int kIdcHeightInch = 1045;
inline constexpr int kIdcHeightCm = 1046;
inline constexpr int kIdcWeightLbs = 1047;
inline constexpr int kIdcWeightKg = 1048;
inline constexpr int kIdcHomeWaistToHeight = 1049;
inline constexpr int kIdcRescindedNote = 1050;

extern const platform::DialogTemplate kPreferencesDialog;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_PREFERENCES_DIALOG_H_
