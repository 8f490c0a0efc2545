#include "platform/ui/edit.h"

#include <QFocusEvent>
#include <algorithm>

namespace varnok::platform {

Edit::Edit(QWidget* parent) : QLineEdit(parent) {}

void Edit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A context menu takes the focus only while it is open; on Windows the
  // edit never loses it, so its return is no new EN_SETFOCUS.
  if (event->reason() != Qt::PopupFocusReason) emit focusGained();
}

void SetEditSelection(QLineEdit* edit, int anchor, int caret) {
  const int length = static_cast<int>(edit->text().size());
  anchor = std::clamp(anchor, 0, length);
  caret = std::clamp(caret, 0, length);
  if (anchor == caret) {
    edit->setCursorPosition(caret);
  } else {
    // A negative length selects backwards and leaves the cursor at its end.
    edit->setSelection(anchor, caret - anchor);
  }
}

}  // namespace varnok::platform
