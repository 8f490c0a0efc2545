// The Preferences dialog: template 150 with a radio group for each
// of the four stored preferences. It checks the stored choices when it opens
// and writes each click to the store at once, reporting a failed write; it
// keeps no state of its own and has nothing to undo.
#ifndef VARNOK_SETTINGS_UI_PREFERENCES_DIALOG_H_
#define VARNOK_SETTINGS_UI_PREFERENCES_DIALOG_H_

#include "platform/ui/template_dialog.h"

class QRadioButton;

namespace varnok {

// The messages of failed writes, by group.
inline constexpr char kStandardWriteFailed[] =
    "Problem while setting preference";
inline constexpr char kHomeScreenWriteFailed[] =
    "Problem while setting Home screen preference";
inline constexpr char kHeightWriteFailed[] =
    "Problem while setting Height preference";
inline constexpr char kWeightWriteFailed[] =
    "Problem while setting Weight preference";

class PreferencesDialog : public platform::TemplateDialog {
  Q_OBJECT

 public:
  explicit PreferencesDialog(QWidget* parent = nullptr);

  QRadioButton* Choice(int id) const;

 private:
  void Connect(int id, int (*writer)(int), int code, const char* failure);
};

}  // namespace varnok

#endif  // VARNOK_SETTINGS_UI_PREFERENCES_DIALOG_H_
