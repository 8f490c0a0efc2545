// GetSaveFileName: the desktop's file chooser for a file to write, which asks
// before it replaces an existing one. Tests replace it with a sink that
// answers for the user; writing the file is the caller's.
#ifndef VARNOK_PLATFORM_UI_FILE_CHOOSER_H_
#define VARNOK_PLATFORM_UI_FILE_CHOOSER_H_

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace varnok::platform {

struct SaveFileRequest {
  QWidget* owner = nullptr;
  QString title;
  // The file proposed: a folder and a name.
  QString start;
  // "PDF files (*.pdf)" and the like.
  QString filter;
  // Added to a name typed without one, as "pdf".
  QString suffix;
};

// Runs the chooser modally over `request.owner`. Nothing when the user
// cancels.
std::optional<QString> ChooseFileToSave(const SaveFileRequest& request);

using SaveFileSink =
    std::function<std::optional<QString>(const SaveFileRequest&)>;

// Routes every later ChooseFileToSave to `sink`; an empty sink restores the
// chooser. Returns the sink it replaces.
SaveFileSink SetSaveFileSink(SaveFileSink sink);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_FILE_CHOOSER_H_
