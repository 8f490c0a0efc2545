#include "platform/ui/print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <utility>

namespace varnok::platform {
namespace {

PrintDialogSink& Sink() {
  static PrintDialogSink sink;
  return sink;
}

}  // namespace

bool RunPrintDialog(QWidget* owner, QPrinter* printer, int pageCount) {
  if (Sink()) return Sink()({owner, printer, pageCount});
  QPrintDialog dialog(printer, owner);
  const int pages = std::max(1, pageCount);
  dialog.setMinMax(1, pages);
  // There is no selection and, in a one-page document, no range to choose.
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, pages > 1);
  return dialog.exec() == QDialog::Accepted;
}

PrintDialogSink SetPrintDialogSink(PrintDialogSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

}  // namespace varnok::platform
