// Dialog layouts as constant data: one table per dialog with its number,
// caption, size in dialog units, font and style, and one row per control in
// tab order. Turning a table into widgets is template_dialog.h's job.
#ifndef VARNOK_PLATFORM_UI_DIALOG_TEMPLATE_H_
#define VARNOK_PLATFORM_UI_DIALOG_TEMPLATE_H_

#include <cstdint>
#include <span>

namespace varnok::platform {

// The id of controls the program never reaches by id (IDC_STATIC).
inline constexpr int kStaticId = -1;

// A rectangle in dialog units: 4 horizontal units are the average width of
// the dialog font's Latin letters, 8 vertical units its height.
struct DluRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

enum class ControlKind {
  kStatic,       // static text
  kIcon,         // static icon; `resource` names the icon
  kBitmap,       // static bitmap; `resource` names the picture, which is
                 // scaled to the control's rectangle
  kFrame,        // static etched frame (SS_ETCHEDFRAME); never takes input
  kGroupBox,     // frame with an optional title; never takes input
  kEdit,         // single-line edit field
  kPushButton,   // push button; kDefaultButton makes it the default one
  kRadioButton,  // automatic radio button; kGroup starts a new group
  kCheckBox,     // automatic check box
  kComboBox,     // drop-down list; the template height is the dropped list's
  kListBox,      // single-selection list box
  kTabControl,   // tab strip with a framed display area (tab_control.h)
  kCustom,       // a registered control class named by `class_name`
};

// Style flags, each standing for the Windows style named beside it.
enum ControlStyle : std::uint32_t {
  kTabStop = 1u << 0,            // WS_TABSTOP: reached with the Tab key
  kGroup = 1u << 1,              // WS_GROUP: starts a radio group
  kHidden = 1u << 2,             // created without WS_VISIBLE
  kDisabled = 1u << 3,           // WS_DISABLED
  kDefaultButton = 1u << 4,      // BS_DEFPUSHBUTTON
  kReadOnly = 1u << 5,           // ES_READONLY
  kCentered = 1u << 6,           // ES_CENTER, SS_CENTER
  kBorder = 1u << 7,             // WS_BORDER on an edit field
  kAutoHScroll = 1u << 8,        // ES_AUTOHSCROLL
  kNoPrefix = 1u << 9,           // SS_NOPREFIX: "&" is shown, not a mnemonic
  kNoIntegralHeight = 1u << 10,  // LBS_NOINTEGRALHEIGHT: a list box keeps
                                 // its height instead of showing whole lines
};

struct ControlTemplate {
  int id = kStaticId;
  ControlKind kind = ControlKind::kStatic;
  // UTF-8. "&" marks a mnemonic on buttons; on statics only when the static
  // has a buddy and no kNoPrefix.
  const char* text = "";
  DluRect rect = {};
  std::uint32_t style = 0;
  // kIcon, kBitmap: the icon or bitmap resource number.
  int resource = 0;
  // kCustom: the registered class. For any other kind: when set, the dialog
  // must supply a factory for this control's id (the way a dialog class binds
  // a template control to a member of a derived control class), and the name
  // documents which class that is.
  const char* class_name = nullptr;
  // What assistive technology calls the control, when its own text is not it.
  const char* accessible_name = nullptr;
  // kStatic: the id of the control this label names (its buddy).
  int buddy = 0;
};

// Window styles of a dialog.
enum DialogStyle : std::uint32_t {
  kPopup = 1u << 0,    // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
  kChild = 1u << 1,    // WS_CHILD: a page placed inside another window
  kVisible = 1u << 2,  // WS_VISIBLE
};

struct DialogFont {
  const char* face = "MS Sans Serif";
  int points = 8;
};

struct DialogTemplate {
  int number = 0;
  const char* caption = "";
  // Size of the client area in dialog units.
  int width = 0;
  int height = 0;
  DialogFont font = {};
  std::uint32_t style = kPopup;
  std::span<const ControlTemplate> controls = {};
};

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_DIALOG_TEMPLATE_H_
