// The shell's "open" verb: hands a file to the desktop's default application
// for its type. Tests replace the launcher with a sink that records the path.
#ifndef VARNOK_PLATFORM_UI_SHELL_H_
#define VARNOK_PLATFORM_UI_SHELL_H_

#include <QString>
#include <functional>

namespace varnok::platform {

// Asks the desktop to open `path` (xdg-open); true when it took the request.
// Nothing is shown when it fails.
bool ShellOpen(const QString& path);

using ShellOpenSink = std::function<bool(const QString& path)>;

// Routes every later ShellOpen to `sink`; an empty sink restores the desktop.
// Returns the sink it replaces.
ShellOpenSink SetShellOpenSink(ShellOpenSink sink);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_SHELL_H_
