#include "worksheet/page_writer.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSaveFile>
#include <QTextLayout>
#include <algorithm>
#include <iterator>

#include "worksheet/worksheet_page.h"

namespace varnok {
namespace {

// Everything is laid out in points (1/72 inch) and scaled to the device.
constexpr double kPointsPerInch = 72;
constexpr int kTitleSize = 18;
constexpr int kHeadingSize = 11;
constexpr int kTextSize = 10;
constexpr int kSmallSize = 8;
// A field's value shrinks down to this size before it takes more lines.
constexpr int kSmallestFieldSize = 6;
constexpr std::size_t kFieldLinesBeforeShrinking = 2;
// The most lines a field's value may take: as many as the longest value a
// form accepts needs in the narrowest box, then fewer when the page would
// not hold them all. Only then is a value cut, with an ellipsis.
constexpr std::size_t kFieldLineBudgets[] = {8, 4, 2};
constexpr double kLinePen = 0.6;
const QColor kCaptionColor(90, 90, 90);
const QColor kHeaderFill(230, 230, 230);

// A pixel size under the painter's scale is a size in points, the same on
// every device; hinting for a screen's pixels would distort it.
QFont PageFont(int points, bool bold = false, bool italic = false) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(points);
  font.setBold(bold);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// `text` in lines of `width`, broken between words where they fit and
// inside a word only where it does not.
struct Wrapped {
  std::vector<QString> lines;
  double lineHeight = 0;
};
Wrapped Wrap(const QString& text, const QFont& font, double width) {
  Wrapped wrapped;
  wrapped.lineHeight = QFontMetricsF(font).height();
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid();
       line = layout.createLine()) {
    line.setLineWidth(width);
    wrapped.lines.push_back(
        text.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return wrapped;
}

}  // namespace

QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

PageWriter::PageWriter(QPainter& painter, double width, std::size_t fieldLines)
    : painter_(painter), width_(width), fieldLines_(fieldLines) {}

void PageWriter::Title(const QString& title, const QString& subtitle) {
  y_ += Text(0, y_, width_, title, PageFont(kTitleSize, true));
  y_ += 2;
  y_ += Text(0, y_, width_, subtitle, PageFont(kTextSize));
  y_ += 6;
}

void PageWriter::Heading(const QString& text) {
  y_ += 10;
  y_ += Text(0, y_, width_, text, PageFont(kHeadingSize, true));
  y_ += 2;
  Rule(0, width_, y_, 1.0);
  y_ += 5;
}

void PageWriter::Fields(std::initializer_list<Cell> cells) {
  double x = 0;
  double height = 0;
  for (const Cell& cell : cells) {
    const double w = cell.width * width_;
    const double caption = Text(x, y_, w - 8, QString::fromUtf8(cell.caption),
                                PageFont(kSmallSize), kCaptionColor);
    const double value = FieldValue(x, y_ + caption + 1, w - 8, cell.value);
    const double bottom = caption + 1 + std::max(value, 12.0) + 1;
    Rule(x, x + w - 8, y_ + bottom, kLinePen);
    height = std::max(height, bottom);
    x += w;
  }
  y_ += height + 7;
}

// The value whole, on as few lines as it takes at the largest size that
// keeps it to two, down to the smallest; returns its height.
double PageWriter::FieldValue(double x, double y, double width,
                              const QString& value) {
  const QString text = value.simplified();
  if (text.isEmpty()) return 0;
  QFont font;
  Wrapped wrapped;
  for (int size = kTextSize; size >= kSmallestFieldSize; --size) {
    font = PageFont(size);
    wrapped = Wrap(text, font, width);
    if (wrapped.lines.size() <= kFieldLinesBeforeShrinking) break;
  }
  if (wrapped.lines.size() > fieldLines_) {
    // The cut is shown, not hidden.
    QString rest;
    for (std::size_t i = fieldLines_ - 1; i < wrapped.lines.size(); ++i) {
      rest += wrapped.lines[i] + QLatin1Char(' ');
    }
    wrapped.lines.resize(fieldLines_);
    wrapped.lines.back() =
        QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
  }
  painter_.setFont(font);
  painter_.setPen(Qt::black);
  double top = y;
  for (const QString& line : wrapped.lines) {
    painter_.drawText(QRectF(x, top, width, wrapped.lineHeight),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
    top += wrapped.lineHeight;
  }
  return top - y;
}

void PageWriter::Pair(const QString& caption, const QString& value, bool bold) {
  constexpr double kCaptionWidth = 175;
  const double a = Text(0, y_, kCaptionWidth - 6, caption, PageFont(kTextSize),
                        kCaptionColor);
  const double b = Text(kCaptionWidth, y_, width_ - kCaptionWidth, value,
                        PageFont(kTextSize, bold));
  y_ += std::max(a, b) + 4;
}

void PageWriter::Note(const QString& text) {
  y_ += 2;
  y_ += Text(0, y_, width_, text, PageFont(kSmallSize, false, true),
             kCaptionColor);
  y_ += 2;
}

void PageWriter::Table(const std::vector<Column>& columns,
                       const std::vector<std::vector<QString>>& rows) {
  std::vector<double> widths;
  for (const Column& c : columns) widths.push_back(c.width * width_);
  const auto row = [&](const std::vector<QString>& cells, const QFont& font,
                       bool header) {
    double height = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      height = std::max(height, Measure(widths[i] - 8, cells[i], font));
    }
    height += 6;
    if (header) painter_.fillRect(QRectF(0, y_, width_, height), kHeaderFill);
    double x = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      Text(x + 4, y_ + 3, widths[i] - 8, cells[i], font);
      x += widths[i];
    }
    y_ += height;
    Rule(0, width_, y_, kLinePen);
  };
  Rule(0, width_, y_, kLinePen);
  std::vector<QString> titles;
  for (const Column& c : columns) titles.push_back(c.title);
  row(titles, PageFont(kTextSize, true), true);
  for (const auto& cells : rows) row(cells, PageFont(kTextSize), false);
}

void PageWriter::Signature(const QString& caption) {
  y_ += 22;
  const double dateStart = width_ * 0.72;
  Rule(0, dateStart - 14, y_, kLinePen);
  Rule(dateStart, width_, y_, kLinePen);
  const double a = Text(0, y_ + 2, dateStart - 14, caption,
                        PageFont(kSmallSize), kCaptionColor);
  Text(dateStart, y_ + 2, width_ - dateStart, QStringLiteral("Date"),
       PageFont(kSmallSize), kCaptionColor);
  y_ += a + 4;
}

double PageWriter::Footer(const QString& text, double pageHeight) {
  const QFont font = PageFont(kSmallSize);
  const double top = pageHeight - Measure(width_, text, font);
  Text(0, top, width_, text, font, kCaptionColor);
  return top;
}

double PageWriter::Measure(double width, const QString& text,
                           const QFont& font) const {
  if (text.isEmpty()) return QFontMetricsF(font).height();
  return QFontMetricsF(font)
      .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text)
      .height();
}

// Draws wrapped text at (x, y) within `width`; returns its height.
double PageWriter::Text(double x, double y, double width, const QString& text,
                        const QFont& font, const QColor& color) {
  const double height = Measure(width, text, font);
  painter_.setFont(font);
  painter_.setPen(color);
  painter_.drawText(QRectF(x, y, width, height),
                    Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  return height;
}

void PageWriter::Rule(double x1, double x2, double y, double thickness) {
  painter_.setPen(QPen(Qt::black, thickness));
  painter_.drawLine(QPointF(x1, y), QPointF(x2, y));
}

bool PaintPage(QPainter& painter, const QRectF& area, double dotsPerInch,
               const PageContent& write) {
  const double scale = dotsPerInch / kPointsPerInch;
  const auto paint = [&](QPainter& on, std::size_t fieldLines) {
    on.save();
    on.setRenderHint(QPainter::Antialiasing);
    on.setRenderHint(QPainter::TextAntialiasing);
    on.translate(area.topLeft());
    on.scale(scale, scale);
    PageWriter page(on, area.width() / scale, fieldLines);
    const bool fits = write(page, area.height() / scale);
    on.restore();
    return fits;
  };
  // Laid out on a picture first, to learn how many lines the fields may
  // take and the page still hold.
  for (const std::size_t budget : kFieldLineBudgets) {
    QPicture trial;
    QPainter trialPainter(&trial);
    const bool fits = paint(trialPainter, budget);
    trialPainter.end();
    if (fits || budget == std::end(kFieldLineBudgets)[-1]) {
      return paint(painter, budget);
    }
  }
  return false;
}

QImage RenderPage(int dotsPerInch, const PageContent& write) {
  const QPageLayout layout = WorksheetPageLayout();
  QImage image(layout.fullRectPixels(dotsPerInch).size(), QImage::Format_RGB32);
  const int dotsPerMetre = qRound(dotsPerInch / 0.0254);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPage(painter, layout.paintRectPixels(dotsPerInch), dotsPerInch, write);
  return image;
}

QByteArray PagePdf(const QString& title, const PageContent& write) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(WorksheetPageLayout());
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Desktop Girvane"));
    QPainter painter;
    if (!painter.begin(&writer)) return {};
    // A page that overflows is still the best record there is; the fields
    // that could overflow are kept to a few lines.
    PaintPage(painter, QRectF(0, 0, writer.width(), writer.height()),
              writer.resolution(), write);
    if (!painter.end()) return {};
  }
  return bytes;
}

bool WritePagePdf(const QString& title, const std::string& path,
                  std::string* error, const PageContent& write) {
  const auto fail = [&](const QString& reason) {
    if (error) *error = "Cannot write " + path + ": " + reason.toStdString();
    return false;
  };
  const QByteArray pdf = PagePdf(title, write);
  if (pdf.isEmpty()) return fail(QStringLiteral("the PDF could not be made"));
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  if (file.write(pdf) != pdf.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return fail(reason);
  }
  if (!file.commit()) return fail(file.errorString());
  return true;
}

}  // namespace varnok
