// Writes a worksheet page of our own design from top to bottom in points:
// title, headings, form fields, caption and value pairs, tables, notes,
// signature lines and the footer, and puts the page on a picture or in a PDF
// file. What a worksheet says is the pages' own (worksheet_page.h).
#ifndef VARNOK_WORKSHEET_PAGE_WRITER_H_
#define VARNOK_WORKSHEET_PAGE_WRITER_H_

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QPainter;

namespace varnok {

QString Q(const std::string& text);

struct Cell {
  const char* caption;
  QString value;
  double width;  // share of the line
};

struct Column {
  QString title;
  double width;  // share of the line
};

class PageWriter {
 public:
  // `fieldLines` is the most lines a field's value may take.
  PageWriter(QPainter& painter, double width, std::size_t fieldLines);

  double y() const { return y_; }

  void Title(const QString& title, const QString& subtitle);
  void Heading(const QString& text);
  // Captions over values written on lines, as a form's boxes; an empty value
  // leaves its line to write on. A long value wraps and, past two lines,
  // shrinks; only a value past the line budget is cut, with an ellipsis.
  void Fields(std::initializer_list<Cell> cells);
  // A caption on the left, its value wrapped beside it.
  void Pair(const QString& caption, const QString& value, bool bold = false);
  void Note(const QString& text);
  void Table(const std::vector<Column>& columns,
             const std::vector<std::vector<QString>>& rows);
  // A line to sign on with its caption beneath, and one for the date.
  void Signature(const QString& caption);
  // Returns where the footer starts.
  double Footer(const QString& text, double pageHeight);

 private:
  double Measure(double width, const QString& text, const QFont& font) const;
  double Text(double x, double y, double width, const QString& text,
              const QFont& font, const QColor& color = Qt::black);
  double FieldValue(double x, double y, double width, const QString& text);
  void Rule(double x1, double x2, double y, double thickness);

  QPainter& painter_;
  double width_;
  std::size_t fieldLines_;
  double y_ = 0;
};

// Writes one page's content into `area` (the paintable part of the page in
// the painter's device pixels) at `dotsPerInch`, with `write` laying it out
// in points; `write` gets the area's height in points and returns false when
// its content ran into the footer.
using PageContent = std::function<bool(PageWriter& page, double height)>;
bool PaintPage(QPainter& painter, const QRectF& area, double dotsPerInch,
               const PageContent& write);

// The whole Letter page, margins included, as a picture at `dotsPerInch`.
QImage RenderPage(int dotsPerInch, const PageContent& write);

// Writes the page to `path` as a one-page PDF titled `title`, replacing the
// file whole or leaving it as it was; false, with `error` naming the path
// and the reason, when it cannot.
// The page as the bytes of a one-page PDF titled `title`; empty when it
// could not be made.
QByteArray PagePdf(const QString& title, const PageContent& write);
bool WritePagePdf(const QString& title, const std::string& path,
                  std::string* error, const PageContent& write);

}  // namespace varnok

#endif  // VARNOK_WORKSHEET_PAGE_WRITER_H_
