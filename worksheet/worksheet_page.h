// Lays a worksheet (worksheet.h, whtr_worksheet.h) out on one US Letter page
// of our own design, on any paint device: a printer, a PDF file or a
// picture. Choosing the printer is the caller's. Needs a QGuiApplication for
// its fonts; the offscreen platform will do, so no display is needed.
#ifndef VARNOK_WORKSHEET_WORKSHEET_PAGE_H_
#define VARNOK_WORKSHEET_WORKSHEET_PAGE_H_

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <string>

#include "worksheet/whtr_worksheet.h"
#include "worksheet/worksheet.h"

class QPainter;

namespace varnok {

// The title the page and its PDF file carry.
inline constexpr char kWorksheetTitle[] = "Body fat content worksheet";

// US Letter, portrait, three-quarter-inch margins.
QPageLayout WorksheetPageLayout();

// Paints the page's content into `area` (the paintable part of the page
// inside its margins, in the painter's device pixels) at `dotsPerInch`.
// False when it ran into the footer: more text than a page holds.
bool PaintWorksheet(QPainter& painter, const QRectF& area, double dotsPerInch,
                    const WorksheetData& data);

// The whole page, margins included, as a picture at `dotsPerInch`.
QImage RenderWorksheet(const WorksheetData& data, int dotsPerInch);

// The page as a one-page PDF, in memory, for the caller to write where it
// will; empty when the PDF could not be made.
QByteArray WorksheetPdf(const WorksheetData& data);

// Writes the page to `path` as a one-page PDF, replacing the file whole or
// leaving it as it was; false, with `error` naming the path and the reason,
// when it cannot.
bool WriteWorksheetPdf(const WorksheetData& data, const std::string& path,
                       std::string* error);

// The same four for the waist-to-height ratio worksheet, titled
// kWhtrWorksheetTitle.
bool PaintWorksheet(QPainter& painter, const QRectF& area, double dotsPerInch,
                    const WhtrWorksheetData& data);
QImage RenderWorksheet(const WhtrWorksheetData& data, int dotsPerInch);
QByteArray WorksheetPdf(const WhtrWorksheetData& data);
bool WriteWorksheetPdf(const WhtrWorksheetData& data, const std::string& path,
                       std::string* error);

}  // namespace varnok

#endif  // VARNOK_WORKSHEET_WORKSHEET_PAGE_H_
