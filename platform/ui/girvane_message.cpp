#include "platform/ui/girvane_message.h"

#include "platform/ui/message_box.h"

namespace varnok::platform {

void ShowGirvaneMessage(QWidget* owner, const QString& text) {
  ShowMessageBox(owner, text, QStringLiteral("Girvane"),
                 MessageIcon::kExclamation);
}

void ShowGirvaneMessage(QWidget* owner, std::string_view utf8) {
  ShowGirvaneMessage(
      owner,
      QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

}  // namespace varnok::platform
