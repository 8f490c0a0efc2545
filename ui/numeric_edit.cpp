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
  // text is not filtered, so the editing shortcuts pass to the field. Any
  // other key is judged by the text it would type, whatever the modifiers:
  // Meta and Ctrl+Alt (AltGr) can type letters.
  for (const QKeySequence::StandardKey shortcut :
       {QKeySequence::Paste, QKeySequence::Copy, QKeySequence::Cut,
        QKeySequence::SelectAll, QKeySequence::Undo}) {
    if (event.matches(shortcut)) return false;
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
