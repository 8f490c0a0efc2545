// Icon resources by number, drawn from the SVG artwork that the programs
// embed as ":/icons/<number>.svg", and the window-icon call. Which icon a
// window shows is its class's choice.
#ifndef VARNOK_PLATFORM_UI_ICONS_H_
#define VARNOK_PLATFORM_UI_ICONS_H_

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

class QWidget;

namespace varnok::platform {

// LoadIcon: the icon, rendered at whatever size it is asked for; a null icon
// when the program embeds no such resource.
QIcon LoadIconResource(int number);
// The SVG text of that icon; empty when there is none.
QByteArray IconResourceData(int number);

// LoadBitmap for a static bitmap: the picture ":/bitmaps/<number>.svg"
// drawn at `size`; a null pixmap when the program embeds no such resource.
QPixmap LoadBitmapResource(int number, const QSize& size);

// WM_SETICON for both the large and the small icon: one icon serves both.
void SetWindowIcon(QWidget* window, const QIcon& icon);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_ICONS_H_
