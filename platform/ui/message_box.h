// The one message-box function of the programs, and the sink that lets tests
// record each box (text, caption, icon, buttons) and script its answer
// instead of showing a window.
#ifndef VARNOK_PLATFORM_UI_MESSAGE_BOX_H_
#define VARNOK_PLATFORM_UI_MESSAGE_BOX_H_

#include <QString>
#include <functional>

class QWidget;

namespace varnok::platform {

enum class MessageIcon { kNone, kExclamation, kInformation, kQuestion, kStop };
enum class MessageButtons { kOk, kYesNo };
enum class MessageAnswer { kOk, kYes, kNo };

struct MessageBoxRequest {
  QWidget* owner = nullptr;
  QString text;
  QString caption;
  MessageIcon icon = MessageIcon::kNone;
  MessageButtons buttons = MessageButtons::kOk;
};

using MessageBoxSink = std::function<MessageAnswer(const MessageBoxRequest&)>;

// MessageBox: shows the box modally over `owner`'s window (none when null)
// and returns the button pressed. Closing a box by Escape or its close box
// answers OK for kOk and No for kYesNo.
MessageAnswer ShowMessageBox(QWidget* owner, const QString& text,
                             const QString& caption, MessageIcon icon,
                             MessageButtons buttons = MessageButtons::kOk);

// Routes every later box to `sink` instead of the screen; an empty sink
// restores real boxes. Returns the sink it replaces.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_MESSAGE_BOX_H_
