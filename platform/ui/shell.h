// The shell's "open" verb: hands a file or a link to the desktop's default
// application for its type, and tells which application that is. Tests
// replace the launcher and the query with sinks, so nothing is started.
#ifndef VARNOK_PLATFORM_UI_SHELL_H_
#define VARNOK_PLATFORM_UI_SHELL_H_

#include <QString>
#include <functional>

class QUrl;

namespace varnok::platform {

// Asks the desktop to open `path` (xdg-open); true when it took the request.
// Nothing is shown when it fails.
bool ShellOpen(const QString& path);

// The same for a link that is not a local file (a web page, a mail address).
bool ShellOpenUrl(const QUrl& url);

using ShellOpenSink = std::function<bool(const QString& pathOrUrl)>;

// Routes every later ShellOpen and ShellOpenUrl to `sink` (with the path, or
// the link as text); an empty sink restores the desktop. Returns the sink it
// replaces.
ShellOpenSink SetShellOpenSink(ShellOpenSink sink);

// The desktop file of the application the desktop opens `mimeType` with
// (`xdg-mime query default`), or empty text when there is none or xdg-mime
// cannot tell.
QString DefaultApplicationFor(const QString& mimeType);

using DefaultApplicationSink = std::function<QString(const QString& mimeType)>;

// Routes every later DefaultApplicationFor to `sink`; an empty sink restores
// xdg-mime. Returns the sink it replaces.
DefaultApplicationSink SetDefaultApplicationSink(DefaultApplicationSink sink);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_SHELL_H_
