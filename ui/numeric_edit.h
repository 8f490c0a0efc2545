// NumericEdit, the edit field of every number on the calculator pages: typing
// inserts only the digits, "." and backspace; text that is pasted or set by
// the program is taken as it is. Reading the number is the page's business.
#ifndef VARNOK_UI_NUMERIC_EDIT_H_
#define VARNOK_UI_NUMERIC_EDIT_H_

#include "platform/ui/edit.h"

namespace varnok {

class NumericEdit : public platform::Edit {
  Q_OBJECT

 public:
  explicit NumericEdit(QWidget* parent = nullptr);

  // The characters typing may insert: "0" to "9" and ".".
  static bool IsTypable(QChar c);

  // Whether the key press types a character the field refuses. Keys that
  // type nothing (arrows, Home, End, Delete, Tab, Enter, Escape), backspace
  // and the editing shortcuts (paste, copy, cut, select all, undo) are not
  // typing; any other key may type only digits and ".", whatever the
  // modifiers held with it.
  static bool RefusesKey(const QKeyEvent& event);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
};

}  // namespace varnok

#endif  // VARNOK_UI_NUMERIC_EDIT_H_
