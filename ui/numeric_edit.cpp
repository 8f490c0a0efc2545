#include "ui/numeric_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace varnok {

NumericEdit::NumericEdit(QWidget* parent) : platform::Edit(parent) {
  setInputMethodHints(Qt::ImhPreferNumbers);
}

bool NumericEdit::IsTypable(QChar c) {
  return (c >= u'0' && c <= u'9') || c == u'.';
}

bool NumericEdit::RefusesKey(const QKeyEvent& event) {
  // On Windows a Ctrl combination arrives as a control character and is
  // dropped like any other; a Linux user expects Ctrl+V to paste, and pasted
  // text is not filtered, so shortcuts pass to the field.
  if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
    return false;
  }
  for (const QChar c : event.text()) {
    // Control characters come with keys that edit or navigate (backspace,
    // Delete, Tab, Enter, Escape); the field or the page handles those.
    if (c.isPrint() && !IsTypable(c)) return true;
  }
  return false;
}

void NumericEdit::keyPressEvent(QKeyEvent* event) {
  if (RefusesKey(*event)) {
    event->accept();
    return;
  }
  platform::Edit::keyPressEvent(event);
}

void NumericEdit::inputMethodEvent(QInputMethodEvent* event) {
  // An input method types too: its committed text is filtered like keys,
  // and nothing is composed in the field meanwhile.
  QString typed;
  for (const QChar c : event->commitString()) {
    if (IsTypable(c)) typed += c;
  }
  if (typed == event->commitString() && event->preeditString().isEmpty()) {
    platform::Edit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent filtered;
  filtered.setCommitString(typed, event->replacementStart(),
                           event->replacementLength());
  platform::Edit::inputMethodEvent(&filtered);
  event->accept();
}

}  // namespace varnok
