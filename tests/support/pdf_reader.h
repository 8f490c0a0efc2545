// Reads a PDF back for the tests that write one: its text (pdftotext) and its
// pages and page size (pdfinfo), from Debian's poppler-utils.
#ifndef VARNOK_TESTS_SUPPORT_PDF_READER_H_
#define VARNOK_TESTS_SUPPORT_PDF_READER_H_

#include <QString>

namespace varnok::testing {

struct PdfInfo {
  int pages = 0;
  // "612 x 792 pts (letter)"
  QString pageSize;
};

// The text of the file in reading order, every run of blanks and line ends
// made one blank; empty when it cannot be read.
QString PdfText(const QString& path);

// Pages 0 when the file is not a PDF.
PdfInfo ReadPdfInfo(const QString& path);

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_SUPPORT_PDF_READER_H_
