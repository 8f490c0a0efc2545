#include "platform/ui/message_box.h"

#include <QMessageBox>
#include <utility>

namespace varnok::platform {
namespace {

MessageBoxSink& Sink() {
  static MessageBoxSink sink;
  return sink;
}

QMessageBox::Icon ToQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kExclamation:
      return QMessageBox::Warning;
    case MessageIcon::kInformation:
      return QMessageBox::Information;
    case MessageIcon::kQuestion:
      return QMessageBox::Question;
    case MessageIcon::kStop:
      return QMessageBox::Critical;
    case MessageIcon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

MessageAnswer ShowMessageBox(QWidget* owner, const QString& text,
                             const QString& caption, MessageIcon icon,
                             MessageButtons buttons) {
  if (Sink()) return Sink()({owner, text, caption, icon, buttons});

  const bool yesNo = buttons == MessageButtons::kYesNo;
  QMessageBox box(ToQt(icon), caption, text,
                  yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                  owner ? owner->window() : nullptr);
  box.setTextFormat(Qt::PlainText);
  if (yesNo) {
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
  }
  const int answer = box.exec();
  if (!yesNo) return MessageAnswer::kOk;
  return answer == QMessageBox::Yes ? MessageAnswer::kYes : MessageAnswer::kNo;
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

}  // namespace varnok::platform
