#include "platform/ui/menu.h"

#include <QAction>
#include <QMenu>

namespace varnok::platform {

QAction* AppendMenuItem(QMenu* menu, const QString& text, int commandId) {
  QAction* action = menu->addAction(text);
  action->setData(commandId);
  return action;
}

int CommandIdOf(const QAction* action) {
  return action ? action->data().toInt() : 0;
}

}  // namespace varnok::platform
