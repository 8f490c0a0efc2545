// The message box of the save and open flows: the text, caption "Girvane",
// an OK button and the exclamation icon. Deciding what to say is the
// caller's job.
#ifndef VARNOK_RECORDS_UI_GIRVANE_MESSAGE_H_
#define VARNOK_RECORDS_UI_GIRVANE_MESSAGE_H_

#include <QString>
#include <string_view>

class QWidget;

namespace varnok {

void ShowGirvaneMessage(QWidget* owner, const QString& text);
void ShowGirvaneMessage(QWidget* owner, std::string_view utf8);

}  // namespace varnok

#endif  // VARNOK_RECORDS_UI_GIRVANE_MESSAGE_H_
