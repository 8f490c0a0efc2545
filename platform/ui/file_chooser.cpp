#include "platform/ui/file_chooser.h"

#include <QFileDialog>
#include <utility>

namespace varnok::platform {
namespace {

SaveFileSink& Sink() {
  static SaveFileSink sink;
  return sink;
}

}  // namespace

std::optional<QString> ChooseFileToSave(const SaveFileRequest& request) {
  if (Sink()) return Sink()(request);
  QFileDialog dialog(request.owner, request.title, request.start,
                     request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(request.suffix);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return chosen.first();
}

SaveFileSink SetSaveFileSink(SaveFileSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

}  // namespace varnok::platform
