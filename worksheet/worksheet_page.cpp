#include "worksheet/worksheet_page.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace varnok {
namespace {

// Everything is laid out in points (1/72 inch) and scaled to the device.
constexpr double kPointsPerInch = 72;
constexpr double kMargin = 54;
constexpr int kTitleSize = 18;
constexpr int kHeadingSize = 11;
constexpr int kTextSize = 10;
constexpr int kSmallSize = 8;
constexpr double kLinePen = 0.6;
const QColor kCaptionColor(90, 90, 90);
const QColor kHeaderFill(230, 230, 230);

QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

struct Cell {
  const char* caption;
  QString value;
  double width;  // share of the line
};

struct Column {
  QString title;
  double width;  // share of the line
};

// Writes the page from top to bottom: `y` is where the next block starts.
class PageWriter {
 public:
  PageWriter(QPainter& painter, double width)
      : painter_(painter), width_(width) {}

  double y() const { return y_; }

  void Title(const QString& title, const QString& subtitle) {
    y_ += Text(0, y_, width_, title, PageFont(kTitleSize, true));
    y_ += 2;
    y_ += Text(0, y_, width_, subtitle, PageFont(kTextSize));
    y_ += 6;
  }

  void Heading(const QString& text) {
    y_ += 10;
    y_ += Text(0, y_, width_, text, PageFont(kHeadingSize, true));
    y_ += 2;
    Rule(0, width_, y_, 1.0);
    y_ += 5;
  }

  // Captions over values written on lines, as a form's boxes; an empty value
  // leaves its line to write on.
  void Fields(std::initializer_list<Cell> cells) {
    double x = 0;
    double height = 0;
    for (const Cell& cell : cells) {
      const double w = cell.width * width_;
      const double caption = Text(x, y_, w - 8, QString::fromUtf8(cell.caption),
                                  PageFont(kSmallSize), kCaptionColor);
      // One line each, however long the text typed: the page must hold.
      const QFont font = PageFont(kTextSize);
      const QString line = QFontMetricsF(font).elidedText(
          cell.value.simplified(), Qt::ElideRight, w - 8);
      const double value = Text(x, y_ + caption + 1, w - 8, line, font);
      const double bottom = caption + 1 + std::max(value, 12.0) + 1;
      Rule(x, x + w - 8, y_ + bottom, kLinePen);
      height = std::max(height, bottom);
      x += w;
    }
    y_ += height + 7;
  }

  // A caption on the left, its value wrapped beside it.
  void Pair(const QString& caption, const QString& value, bool bold = false) {
    constexpr double kCaptionWidth = 175;
    const double a = Text(0, y_, kCaptionWidth - 6, caption,
                          PageFont(kTextSize), kCaptionColor);
    const double b = Text(kCaptionWidth, y_, width_ - kCaptionWidth, value,
                          PageFont(kTextSize, bold));
    y_ += std::max(a, b) + 4;
  }

  void Note(const QString& text) {
    y_ += 2;
    y_ += Text(0, y_, width_, text, PageFont(kSmallSize, false, true),
               kCaptionColor);
    y_ += 2;
  }

  void Table(const std::vector<Column>& columns,
             const std::vector<std::vector<QString>>& rows) {
    const auto row = [&](const std::vector<QString>& cells, const QFont& font,
                         bool header) {
      double height = 0;
      double x = 0;
      std::vector<double> widths;
      for (const Column& c : columns) widths.push_back(c.width * width_);
      for (std::size_t i = 0; i < cells.size(); ++i) {
        height = std::max(height, Measure(widths[i] - 8, cells[i], font));
      }
      height += 6;
      if (header) painter_.fillRect(QRectF(0, y_, width_, height), kHeaderFill);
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

  // A line to sign on with its caption beneath, and one for the date.
  void Signature(const QString& caption) {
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

  // Returns where the footer starts.
  double Footer(const QString& text, double pageHeight) {
    const QFont font = PageFont(kSmallSize);
    const double top = pageHeight - Measure(width_, text, font);
    Text(0, top, width_, text, font, kCaptionColor);
    return top;
  }

 private:
  double Measure(double width, const QString& text, const QFont& font) const {
    if (text.isEmpty()) return QFontMetricsF(font).height();
    return QFontMetricsF(font)
        .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text)
        .height();
  }

  // Draws wrapped text at (x, y) within `width`; returns its height.
  double Text(double x, double y, double width, const QString& text,
              const QFont& font, const QColor& color = Qt::black) {
    const double height = Measure(width, text, font);
    painter_.setFont(font);
    painter_.setPen(color);
    painter_.drawText(QRectF(x, y, width, height),
                      Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return height;
  }

  void Rule(double x1, double x2, double y, double thickness) {
    painter_.setPen(QPen(Qt::black, thickness));
    painter_.drawLine(QPointF(x1, y), QPointF(x2, y));
  }

  QPainter& painter_;
  double width_;
  double y_ = 0;
};

}  // namespace

QPageLayout WorksheetPageLayout() {
  return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                     QMarginsF(kMargin, kMargin, kMargin, kMargin),
                     QPageLayout::Point);
}

bool PaintWorksheet(QPainter& painter, const QRectF& area, double dotsPerInch,
                    const WorksheetData& data) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const double scale = dotsPerInch / kPointsPerInch;
  painter.translate(area.topLeft());
  painter.scale(scale, scale);
  const double width = area.width() / scale;
  PageWriter page(painter, width);

  page.Title(QString::fromLatin1(kWorksheetTitle), Q(data.standard));

  page.Heading(QStringLiteral("Soldier"));
  const WorksheetIdentity& who = data.identity;
  page.Fields({{"Name", Q(who.name), 0.40},
               {"Rank", Q(who.rank), 0.16},
               {"Unit", Q(who.unit), 0.26},
               {"Date", Q(who.date), 0.18}});
  page.Fields({{"Sex", Q(data.sex), 0.16},
               {"Age", Q(data.age), 0.16},
               {"Height", Q(data.height), 0.34},
               {"Weight", Q(data.weight), 0.34}});

  page.Heading(QStringLiteral("Method"));
  page.Pair(QStringLiteral("Standard"), Q(data.standard));
  page.Pair(QStringLiteral("How the body fat is found"), Q(data.method));

  page.Heading(QStringLiteral("Measurements"));
  const bool converted =
      std::any_of(data.rows.begin(), data.rows.end(),
                  [](const WorksheetRow& r) { return !r.converted.empty(); });
  std::vector<Column> columns;
  std::vector<std::vector<QString>> rows;
  if (converted) {
    columns = {{QStringLiteral("Measurement"), 0.31},
               {QStringLiteral("As taken"), 0.21},
               {QStringLiteral("In inches and pounds"), 0.24},
               {QStringLiteral("As the method reads it"), 0.24}};
  } else {
    columns = {{QStringLiteral("Measurement"), 0.36},
               {QStringLiteral("As taken"), 0.30},
               {QStringLiteral("As the method reads it"), 0.34}};
  }
  for (const WorksheetRow& r : data.rows) {
    std::vector<QString> cells = {Q(r.measurement), Q(r.taken)};
    if (converted) cells.push_back(Q(r.converted));
    cells.push_back(r.read.empty() ? QStringLiteral("not in the estimate")
                                   : Q(r.read));
    rows.push_back(std::move(cells));
  }
  page.Table(columns, rows);
  page.Note(Q(data.readingRule));

  page.Heading(QStringLiteral("Result"));
  QString bodyFat = Q(data.bodyFat);
  if (!data.equation.empty()) {
    bodyFat +=
        QStringLiteral("   (the equation gives %1)").arg(Q(data.equation));
  }
  page.Pair(QStringLiteral("Body fat"), bodyFat);
  if (!data.limit.empty()) {
    page.Pair(QStringLiteral("Maximum allowed for the age group"),
              Q(data.limit));
  }
  page.Pair(QStringLiteral("Standard met"), Q(data.complianceText), true);
  if (!data.toLose.empty()) {
    page.Pair(QStringLiteral("Body fat to lose"), Q(data.toLose));
  }
  page.Pair(QStringLiteral("The calculator's result"), Q(data.resultLine));

  page.Heading(QStringLiteral("Signatures"));
  page.Signature(QStringLiteral("Prepared by (name, rank and signature)"));
  page.Signature(QStringLiteral("Approved by (name, rank and signature)"));
  page.Signature(QStringLiteral("Soldier's signature"));

  const double footer = page.Footer(
      QStringLiteral("Prepared with Desktop Girvane. A worksheet of its own "
                     "layout, not an official form."),
      area.height() / scale);
  painter.restore();
  return page.y() <= footer;
}

QImage RenderWorksheet(const WorksheetData& data, int dotsPerInch) {
  const QPageLayout layout = WorksheetPageLayout();
  QImage image(layout.fullRectPixels(dotsPerInch).size(), QImage::Format_RGB32);
  const int dotsPerMetre = qRound(dotsPerInch / 0.0254);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintWorksheet(painter, layout.paintRectPixels(dotsPerInch), dotsPerInch,
                 data);
  return image;
}

QByteArray WorksheetPdf(const WorksheetData& data) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(WorksheetPageLayout());
    writer.setTitle(QString::fromLatin1(kWorksheetTitle));
    writer.setCreator(QStringLiteral("Desktop Girvane"));
    QPainter painter;
    if (!painter.begin(&writer)) return {};
    // A page that overflows is still the best record there is; the fields
    // that could overflow are kept to one line.
    PaintWorksheet(painter, QRectF(0, 0, writer.width(), writer.height()),
                   writer.resolution(), data);
    if (!painter.end()) return {};
  }
  return bytes;
}

bool WriteWorksheetPdf(const WorksheetData& data, const std::string& path,
                       std::string* error) {
  const QString name = QString::fromStdString(path);
  const auto fail = [&](const QString& reason) {
    if (error) *error = "Cannot write " + path + ": " + reason.toStdString();
    return false;
  };
  const QByteArray pdf = WorksheetPdf(data);
  if (pdf.isEmpty()) return fail(QStringLiteral("the PDF could not be made"));
  QSaveFile file(name);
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
