// The platform's print dialog: the user picks a printer (through CUPS) or
// printing to a PDF file, with the page range of a document of known length.
// Tests replace it with a sink that answers for the user; painting the pages
// is the caller's.
#ifndef VARNOK_PLATFORM_UI_PRINT_DIALOG_H_
#define VARNOK_PLATFORM_UI_PRINT_DIALOG_H_

#include <functional>

class QPrinter;
class QWidget;

namespace varnok::platform {

// Runs the dialog modally over `owner` on `printer`, which it sets up as
// the user chooses, for a document of `pageCount` pages. False when the user
// cancels.
bool RunPrintDialog(QWidget* owner, QPrinter* printer, int pageCount);

struct PrintDialogRequest {
  QWidget* owner = nullptr;
  QPrinter* printer = nullptr;
  int pageCount = 0;
};

using PrintDialogSink = std::function<bool(const PrintDialogRequest&)>;

// Routes every later RunPrintDialog to `sink`; an empty sink restores the
// dialog. Returns the sink it replaces.
PrintDialogSink SetPrintDialogSink(PrintDialogSink sink);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_PRINT_DIALOG_H_
