// The application's own message box, shared by the calculator's pages, its
// flows and windows: the text, caption "Girvane", an OK button and the
// exclamation icon. Deciding what to say is the caller's job.
#ifndef VARNOK_PLATFORM_UI_GIRVANE_MESSAGE_H_
#define VARNOK_PLATFORM_UI_GIRVANE_MESSAGE_H_

#include <QString>
#include <string_view>

class QWidget;

namespace varnok::platform {

void ShowGirvaneMessage(QWidget* owner, const QString& text);
void ShowGirvaneMessage(QWidget* owner, std::string_view utf8);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_GIRVANE_MESSAGE_H_
