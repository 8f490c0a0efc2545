#include "help/help_opener.h"

#include <QFile>
#include <QFileInfo>

#include "help/chm_file.h"
#include "help/help_window.h"
#include "platform/package_layout.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shell.h"

namespace varnok::help {
namespace {

void Tell(QWidget* owner, const QString& text) {
  platform::ShowMessageBox(owner, text, QStringLiteral("Girvane"),
                           platform::MessageIcon::kExclamation);
}

}  // namespace

HelpOpened OpenHelpFile(QWidget* owner, const QString& path,
                        HelpWindow** window) {
  if (window != nullptr) *window = nullptr;
  if (!QFileInfo::exists(path)) {
    Tell(owner, QStringLiteral("The help file \"%1\" does not exist. Install "
                               "Desktop Girvane again with GirvaneInstaller "
                               "to restore it.")
                    .arg(path));
    return HelpOpened::kMissing;
  }
  if (!platform::DefaultApplicationFor(QString::fromLatin1(kHelpMimeType))
           .isEmpty() &&
      platform::ShellOpen(path)) {
    return HelpOpened::kByDesktop;
  }

  QWidget* above = owner ? owner->window() : nullptr;
  if (above) {
    for (HelpWindow* open : above->findChildren<HelpWindow*>()) {
      if (open->Path() == path) {
        open->show();
        open->raise();
        open->activateWindow();
        if (window != nullptr) *window = open;
        return HelpOpened::kInWindow;
      }
    }
  }
  std::string error;
  std::unique_ptr<ChmFile> file =
      ChmFile::Open(QFile::encodeName(path).toStdString(), &error);
  if (!file) {
    Tell(owner, QStringLiteral("The help file \"%1\" cannot be read: %2")
                    .arg(path, QString::fromStdString(error)));
    return HelpOpened::kUnreadable;
  }
  // A child of the owner's window, so that window's modal loop lets it take
  // input; a window of its own all the same.
  auto* shown = new HelpWindow(std::move(file), path, above);
  shown->setAttribute(Qt::WA_DeleteOnClose);
  shown->show();
  shown->raise();
  shown->activateWindow();
  if (window != nullptr) *window = shown;
  return HelpOpened::kInWindow;
}

QString PackagedHelpFile() {
  const std::filesystem::path folder = platform::PackageDataFolder();
  if (folder.empty()) return {};
  return QFile::decodeName(QByteArray::fromStdString(folder.string())) +
         QStringLiteral("/Girvane.chm");
}

}  // namespace varnok::help
