// Numbers more than one dialog of DesktopVarnok uses: the standard button
// ids and the icons; each dialog's own ids live in its header beside its
// template.
#ifndef VARNOK_RESOURCES_SHARED_IDS_H_
#define VARNOK_RESOURCES_SHARED_IDS_H_

namespace varnok::resources {

// IDOK and IDCANCEL: the OK and Cancel buttons of a modal dialog.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Icons.
inline constexpr int kIconProgram = 128;  // the program file's icon
inline constexpr int kIconWindow = 138;   // main window and About box

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_SHARED_IDS_H_
