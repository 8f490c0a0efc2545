// The dialog templates of DesktopVarnok, one constant table per dialog in
// templates/, each named with its template number. To add a dialog, add its
// table file there, declare it here and list the file in CMakeLists.txt.
#ifndef VARNOK_RESOURCES_DIALOG_TEMPLATES_H_
#define VARNOK_RESOURCES_DIALOG_TEMPLATES_H_

#include "platform/ui/dialog_template.h"

namespace varnok::resources {

extern const platform::DialogTemplate kAboutDialog100;
extern const platform::DialogTemplate kMainDialog102;
extern const platform::DialogTemplate kMalePage129;
extern const platform::DialogTemplate kFemalePage130;
extern const platform::DialogTemplate kGraphDialog149;
extern const platform::DialogTemplate kPreferencesDialog150;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_DIALOG_TEMPLATES_H_
