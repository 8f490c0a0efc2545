// SHBrowseForFolder: the desktop's folder chooser, folders only. Tests
// replace it with a sink that answers for the user; what to do with the
// folder chosen is the caller's.
#ifndef VARNOK_PLATFORM_UI_FOLDER_BROWSER_H_
#define VARNOK_PLATFORM_UI_FOLDER_BROWSER_H_

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace varnok::platform {

// Runs the chooser modally over `owner` with `title`, starting in `start`
// when that folder exists. Nothing when the user cancels.
std::optional<QString> BrowseForFolder(QWidget* owner, const QString& title,
                                       const QString& start);

struct FolderBrowserRequest {
  QWidget* owner = nullptr;
  QString title;
  QString start;
};

using FolderBrowserSink =
    std::function<std::optional<QString>(const FolderBrowserRequest&)>;

// Routes every later BrowseForFolder to `sink`; an empty sink restores the
// chooser. Returns the sink it replaces.
FolderBrowserSink SetFolderBrowserSink(FolderBrowserSink sink);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_FOLDER_BROWSER_H_
