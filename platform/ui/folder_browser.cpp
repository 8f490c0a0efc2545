#include "platform/ui/folder_browser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <utility>

namespace varnok::platform {
namespace {

FolderBrowserSink& Sink() {
  static FolderBrowserSink sink;
  return sink;
}

}  // namespace

std::optional<QString> BrowseForFolder(QWidget* owner, const QString& title,
                                       const QString& start) {
  if (Sink()) return Sink()({owner, title, start});
  const QString from = QFileInfo(start).isDir() ? start : QDir::homePath();
  const QString chosen = QFileDialog::getExistingDirectory(
      owner, title, from, QFileDialog::ShowDirsOnly);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

FolderBrowserSink SetFolderBrowserSink(FolderBrowserSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

}  // namespace varnok::platform
