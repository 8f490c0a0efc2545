// The edit field control: a single-line QLineEdit that also reports gaining
// the focus (EN_SETFOCUS), plus the selection call of edit controls. What is
// typed into it is left to subclasses.
#ifndef VARNOK_PLATFORM_UI_EDIT_H_
#define VARNOK_PLATFORM_UI_EDIT_H_

#include <QLineEdit>

namespace varnok::platform {

class Edit : public QLineEdit {
  Q_OBJECT

 public:
  explicit Edit(QWidget* parent = nullptr);

 signals:
  // The field received the keyboard focus, from the keyboard, the mouse or
  // the program. A popup menu of its own closing is not a new focus.
  void focusGained();

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

// EM_SETSEL: selects from `anchor` to `caret` (either may be the larger),
// each clamped to the text, and leaves the caret at `caret`, scrolled into
// view.
void SetEditSelection(QLineEdit* edit, int anchor, int caret);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_EDIT_H_
