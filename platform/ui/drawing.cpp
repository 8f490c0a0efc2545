#include "platform/ui/drawing.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace varnok::platform {
namespace {

// Far beyond any window, small enough that sums of a few coordinates and
// Qt's own fixed-point arithmetic cannot overflow.
constexpr int kPixelLimit = 1 << 20;

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

// The normalised rectangle of the pixels inside `rect`, or an empty one.
QRect Inside(const GdiRect& rect) {
  const int left = std::min(rect.left, rect.right);
  const int right = std::max(rect.left, rect.right);
  const int top = std::min(rect.top, rect.bottom);
  const int bottom = std::max(rect.top, rect.bottom);
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QPen OutlinePen() {
  QPen pen(kBlack, 0);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

}  // namespace

int TruncToPixel(double value) {
  if (std::isnan(value)) return 0;
  value = std::clamp(value, -static_cast<double>(kPixelLimit),
                     static_cast<double>(kPixelLimit));
  return static_cast<int>(value);
}

void ResetGdiState(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setPen(OutlinePen());
  painter.setBrush(kWhite);
  // A device context draws the gaps of hatched brushes in its background
  // colour, white.
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(kWhite);
  painter.setBrushOrigin(0, 0);
}

void DrawGdiLine(QPainter& painter, QPoint from, QPoint to) {
  // Bresenham from the first point; the last point is not part of the line,
  // whichever way it runs.
  const int dx = std::abs(to.x() - from.x());
  const int dy = -std::abs(to.y() - from.y());
  const int sx = from.x() < to.x() ? 1 : -1;
  const int sy = from.y() < to.y() ? 1 : -1;
  long long error = static_cast<long long>(dx) + dy;
  int x = from.x();
  int y = from.y();
  QPolygon points;
  points.reserve(std::max(dx, -dy));
  while (x != to.x() || y != to.y()) {
    points.append(QPoint(x, y));
    const long long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
  if (points.isEmpty()) return;
  painter.save();
  painter.setPen(OutlinePen());
  painter.drawPoints(points);
  painter.restore();
}

void DrawGdiRectangle(QPainter& painter, const GdiRect& rect,
                      const QBrush& fill) {
  const QRect inside = Inside(rect);
  if (inside.isEmpty()) return;
  painter.save();
  painter.setPen(OutlinePen());
  painter.setBrush(fill);
  // With a one-pixel pen Qt outlines width + 1 pixels.
  painter.drawRect(inside.adjusted(0, 0, -1, -1));
  painter.restore();
}

void DrawGdiEllipse(QPainter& painter, const GdiRect& rect,
                    const QBrush& fill) {
  const QRect inside = Inside(rect);
  if (inside.isEmpty()) return;
  // The pixels whose centres lie in the ellipse inscribed in the box, row by
  // row; those with a side neighbour outside make the outline, which is
  // therefore closed for a fill that moves in four directions.
  const double a = inside.width() / 2.0;
  const double b = inside.height() / 2.0;
  const double cx = inside.left() + a;
  const double cy = inside.top() + b;
  struct Row {
    int first = 0, last = -1;  // empty when last < first
    bool Has(int x) const { return x >= first && x <= last; }
  };
  const std::size_t height = static_cast<std::size_t>(inside.height());
  std::vector<Row> rows(height);
  for (std::size_t i = 0; i < height; ++i) {
    const double dy = (inside.top() + static_cast<double>(i) + 0.5 - cy) / b;
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const double dx = (x + 0.5 - cx) / a;
      if (dx * dx + dy * dy > 1) continue;
      if (rows[i].last < rows[i].first) rows[i].first = x;
      rows[i].last = x;
    }
  }
  QPolygon outline;
  painter.save();
  for (std::size_t i = 0; i < height; ++i) {
    const Row& row = rows[i];
    const Row above = i > 0 ? rows[i - 1] : Row{};
    const Row below = i + 1 < height ? rows[i + 1] : Row{};
    const int y = inside.top() + static_cast<int>(i);
    int runStart = -1;
    for (int x = row.first; x <= row.last + 1; ++x) {
      const bool interior =
          x > row.first && x < row.last && above.Has(x) && below.Has(x);
      if (x <= row.last && !interior) outline.append(QPoint(x, y));
      if (interior && runStart < 0) runStart = x;
      if (!interior && runStart >= 0) {
        painter.fillRect(QRect(runStart, y, x - runStart, 1), fill);
        runStart = -1;
      }
    }
  }
  painter.setPen(OutlinePen());
  painter.drawPoints(outline);
  painter.restore();
}

void DrawGdiText(QPainter& painter, const QFont& font, const QString& text,
                 const GdiRect& rect, unsigned format) {
  const QFontMetrics metrics(font);
  const int lineHeight = metrics.height();
  const QStringList lines =
      format & kTextSingleLine ? QStringList{QString(text).replace(u'\n', u' ')}
                               : QString(text).remove(u'\r').split(u'\n');
  const int boxHeight = rect.bottom - rect.top;
  int y = rect.top;
  if (format & kTextSingleLine) {
    if (format & kTextVCenter) {
      y = rect.top + (boxHeight - lineHeight) / 2;
    } else if (format & kTextBottom) {
      y = rect.bottom - lineHeight;
    }
  }

  painter.save();
  if (!(format & kTextNoClip)) {
    painter.setClipRect(Inside(rect), Qt::IntersectClip);
  }
  painter.setFont(font);
  // The background is filled here, behind each line's own extent; Qt's
  // opaque mode would fill boxes of its own.
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setPen(kBlack);
  const int boxWidth = rect.right - rect.left;
  for (const QString& line : lines) {
    const int width = metrics.horizontalAdvance(line);
    int x = rect.left;
    if (format & kTextCenter) {
      x = rect.left + (boxWidth - width) / 2;
    } else if (format & kTextRight) {
      x = rect.right - width;
    }
    if (width > 0) {
      painter.fillRect(QRect(x, y, width, lineHeight), kWhite);
      painter.drawText(QPoint(x, y + metrics.ascent()), line);
    }
    y += lineHeight;
  }
  painter.restore();
}

namespace {

// GetPixel: the colour at `point`, nothing outside the image.
std::optional<QRgb> GdiPixel(const QImage& image, QPoint point) {
  if (!image.rect().contains(point)) return std::nullopt;
  return image.pixel(point);
}

// The colour that bounds a flood fill.
bool IsBlack(QRgb colour) { return (colour & 0x00FFFFFF) == 0; }

}  // namespace

bool GdiFloodFill(QPainter& painter, const QImage& image, QPoint seed,
                  const QBrush& brush) {
  const std::optional<QRgb> start = GdiPixel(image, seed);
  if (!start || IsBlack(*start)) return false;

  // The region is found first on a mask of the pixels as they stand, so
  // that what the brush paints (the black lines of a hatch) cannot cut the
  // region short. Scanline by scanline: each span is widened to its black
  // ends, and the rows above and below are searched for new spans.
  const int width = image.width();
  const int height = image.height();
  const auto blocked = [&](int x, int y) { return IsBlack(image.pixel(x, y)); };
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(width) *
                                 static_cast<std::size_t>(height));
  const auto mark = [&](int x, int y) -> std::uint8_t& {
    return seen[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  };
  struct Span {
    int left, right, y;
  };
  std::vector<Span> spans;
  std::vector<QPoint> pending{seed};
  while (!pending.empty()) {
    const QPoint p = pending.back();
    pending.pop_back();
    if (mark(p.x(), p.y()) || blocked(p.x(), p.y())) continue;
    int left = p.x();
    int right = p.x();
    while (left > 0 && !mark(left - 1, p.y()) && !blocked(left - 1, p.y())) {
      --left;
    }
    while (right + 1 < width && !mark(right + 1, p.y()) &&
           !blocked(right + 1, p.y())) {
      ++right;
    }
    for (int x = left; x <= right; ++x) mark(x, p.y()) = 1;
    spans.push_back({left, right, p.y()});
    for (const int row : {p.y() - 1, p.y() + 1}) {
      if (row < 0 || row >= height) continue;
      bool inRun = false;
      for (int x = left; x <= right; ++x) {
        const bool open = !mark(x, row) && !blocked(x, row);
        if (open && !inRun) pending.push_back(QPoint(x, row));
        inRun = open;
      }
    }
  }

  painter.save();
  for (const Span& span : spans) {
    painter.fillRect(QRect(span.left, span.y, span.right - span.left + 1, 1),
                     brush);
  }
  painter.restore();
  return true;
}

QBrush HatchBrush(Qt::BrushStyle style, const QColor& colour) {
  return QBrush(colour, style);
}

}  // namespace varnok::platform
