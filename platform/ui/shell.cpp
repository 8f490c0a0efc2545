#include "platform/ui/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <utility>

namespace varnok::platform {
namespace {

// xdg-mime answers from local files; a query that takes longer than this has
// hung and counts as no answer.
constexpr int kQueryMilliseconds = 5000;

ShellOpenSink& Sink() {
  static ShellOpenSink sink;
  return sink;
}

DefaultApplicationSink& ApplicationSink() {
  static DefaultApplicationSink sink;
  return sink;
}

}  // namespace

bool ShellOpen(const QString& path) {
  if (Sink()) return Sink()(path);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool ShellOpenUrl(const QUrl& url) {
  if (Sink()) return Sink()(url.toString());
  return QDesktopServices::openUrl(url);
}

ShellOpenSink SetShellOpenSink(ShellOpenSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

QString DefaultApplicationFor(const QString& mimeType) {
  if (ApplicationSink()) return ApplicationSink()(mimeType);
  QProcess query;
  query.setProcessChannelMode(QProcess::SeparateChannels);
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), mimeType});
  if (!query.waitForFinished(kQueryMilliseconds)) {
    query.kill();
    query.waitForFinished();
    return {};
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
    return {};
  }
  return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

DefaultApplicationSink SetDefaultApplicationSink(DefaultApplicationSink sink) {
  return std::exchange(ApplicationSink(), std::move(sink));
}

}  // namespace varnok::platform
