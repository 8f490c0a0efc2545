#include "platform/ui/shell.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

namespace varnok::platform {
namespace {

ShellOpenSink& Sink() {
  static ShellOpenSink sink;
  return sink;
}

}  // namespace

bool ShellOpen(const QString& path) {
  if (Sink()) return Sink()(path);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

ShellOpenSink SetShellOpenSink(ShellOpenSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

}  // namespace varnok::platform
