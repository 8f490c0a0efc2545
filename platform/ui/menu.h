// Menus built at run time: plain string items carrying the command id that
// their owner dispatches on.
#ifndef VARNOK_PLATFORM_UI_MENU_H_
#define VARNOK_PLATFORM_UI_MENU_H_

#include <QString>

class QAction;
class QMenu;

namespace varnok::platform {

// AppendMenu(MF_STRING): "&" in `text` marks the mnemonic.
QAction* AppendMenuItem(QMenu* menu, const QString& text, int commandId);

// The command id of an item made by AppendMenuItem, or 0.
int CommandIdOf(const QAction* action);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_MENU_H_
