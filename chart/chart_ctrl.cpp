#include "chart/chart_ctrl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "platform/ui/control_classes.h"
#include "platform/ui/drawing.h"
#include "platform/ui/template_dialog.h"
#include "platform/utf8.h"

namespace varnok {
namespace {

using platform::DrawGdiLine;
using platform::DrawGdiText;
using platform::GdiRect;
using platform::TruncToPixel;

// The angle of a full turn as the chart computes it; not full-precision 2π,
// so that slices and hit tests agree with each other to the last bit.
constexpr double kFullTurn = 6.283185307;
constexpr double kHalfTurn = 3.1415926535;

// The title's cell height in pixels, leading included.
constexpr int kTitleCellHeight = 15;
// Bytes of a label that a notification carries.
constexpr std::size_t kNotifyLabelBytes = 61;

const QColor kWhite(255, 255, 255);

// The item texts' boxes were sized for a narrower font than the desktop's:
// clipped to them, a date such as "11/10/2026" would lose its last digit.
constexpr unsigned kItemText = platform::kTextNoClip;

// printf("%.<precision>f") in the C locale, whatever the desktop's locale.
std::string Fixed(double value, int precision) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::fixed, precision);
  return std::string(buffer, result.ptr);
}

QString Percent(double value) {
  return QString::fromStdString(Fixed(value, 1) + "%");
}

// Text for people: grayscale edges only, so that a picture looks the same
// on every screen and in every file.
QFont ChartFont(QFont font) {
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  return font;
}

QFont TitleFontFrom(const QFont& base) {
  QFont font = base;
  font.setFamily(QStringLiteral("Arial"));
  font.setWeight(QFont::Bold);
  // The size is a cell height, leading included, as a positive font height
  // asks for; find the largest pixel size that fits it.
  int pixels = kTitleCellHeight;
  font.setPixelSize(pixels);
  while (pixels > 1 && QFontMetrics(font).height() > kTitleCellHeight) {
    font.setPixelSize(--pixels);
  }
  return font;
}

// The plot rectangle of the bar chart: the client area less 40 pixels at
// the left, 30 at the top and 20 at the right and bottom.
GdiRect PlotRect(int width, int height) {
  return {40, 30, width - 20, height - 20};
}

// The left and right edges of bar `i` of `n`: its share of the plot's width
// less two pixels on each side.
std::pair<int, int> BarEdges(const GdiRect& plot, int n, int i) {
  const int slot = (plot.right - plot.left) / n;
  const int left = plot.left + i * slot + 2;
  return {left, left + slot - 4};
}

// The pie's centre and radius in a control of that size.
struct Pie {
  int cx, cy, radius;
};
Pie PieIn(int width, int height) {
  return {width / 2, height / 2 + 15,
          std::min(width / 2 - 50, height / 2 - 40)};
}

class ChartAccessible : public QAccessibleWidget {
 public:
  explicit ChartAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Chart) {}
};

QAccessibleInterface* ChartAccessibleFactory(const QString& className,
                                             QObject* object) {
  if (className == QLatin1String("varnok::ChartCtrl") &&
      object->isWidgetType()) {
    return new ChartAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

}  // namespace

ChartCtrl::ChartCtrl(QWidget* parent) : QWidget(parent) {
  RegisterChartClass();
  static const bool accessible =
      (QAccessible::installFactory(ChartAccessibleFactory), true);
  (void)accessible;

  labelFont_ = ChartFont(platform::DefaultGuiFont());
  boldLabelFont_ = labelFont_;
  boldLabelFont_.setWeight(QFont::Bold);
  titleFont_ = TitleFontFrom(labelFont_);

  // Every pixel comes from the paint handler: nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
  UpdateAccessibleText();
}

ChartCtrl::~ChartCtrl() = default;

bool ChartCtrl::RegisterChartClass() {
  return platform::RegisterControlClass(
      kChartClassName, [](QWidget* parent) { return new ChartCtrl(parent); });
}

bool ChartCtrl::AddValue(double value, std::string_view label, bool redraw) {
  // NaN and infinity would make every coordinate meaningless.
  if (!(value > 0) || !std::isfinite(value)) return false;
  try {
    // Labels come from record keys, which files written elsewhere hold in
    // the records' single-byte code page, as they hold descriptions.
    values_.push_back(std::make_unique<ChartItem>(
        ChartItem{value, platform::StoredTextAsUtf8(label)}));
  } catch (const std::bad_alloc&) {
    return false;
  }
  total_ += value;
  if (value > maxValue_) maxValue_ = value;
  if (redraw) update();
  selectedIndex_ = -1;
  UpdateAccessibleText();
  return true;
}

void ChartCtrl::RemoveAllValues() {
  values_.clear();
  total_ = 0;
  maxValue_ = 0;
  UpdateAccessibleText();
}

void ChartCtrl::SetPalette(int mode) {
  QColor colour;
  switch (mode) {
    case kPaletteNone:
      RemoveAllBrushes();
      return;
    case kPaletteGrayScale:
      colour = QColor(221, 221, 221);
      break;
    case kPaletteSimple:
      colour = QColor(0, 0, 255);
      break;
    default:
      return;
  }
  RemoveAllBrushes();
  AddSolidBrush(colour);
  AddSolidBrush(colour);
}

bool ChartCtrl::AddSolidBrush(const QColor& colour) {
  try {
    return AddBrush(std::make_unique<QBrush>(colour));
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool ChartCtrl::AddBrush(std::unique_ptr<QBrush> brush) {
  if (!brush) return false;
  try {
    brushes_.push_back(std::move(brush));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void ChartCtrl::RemoveAllBrushes() { brushes_.clear(); }

void ChartCtrl::SetChartStyle(int style) {
  style_ = style;
  update();
}

double ChartCtrl::ScaleMaximum() const {
  if (maxValue_ < 1.0) return 1.0;
  // One more than the first digit of the rounded value, at its place.
  const std::string digits = Fixed(maxValue_, 0);
  const int first = digits.front() - '0';
  const double candidate =
      (first + 1) * std::pow(10.0, static_cast<double>(digits.size() - 1));
  return maxValue_ < candidate ? candidate : maxValue_;
}

int ChartCtrl::HitTest(QPoint point) const {
  if (!(total_ > 0)) return -1;
  const int n = ValueCount();
  const int x = point.x();
  const int y = point.y();

  if (style_ & kChartStyleBar) {
    const double scale = ScaleMaximum();
    const GdiRect plot = PlotRect(width(), height());
    const int base = plot.bottom + 1;
    // The hit area reaches from the plot's top, above the drawn bars' 10
    // pixels of headroom.
    const int reach = base - plot.top;
    for (int i = 0; i < n; ++i) {
      const auto [left, right] = BarEdges(plot, n, i);
      const int top = base - TruncToPixel(reach * Item(i).value / scale);
      if (x >= left && x < right && y >= top && y < base) return i;
    }
  }

  if (style_ & kChartStylePie) {
    const auto [cx, cy, radius] = PieIn(width(), height());
    const double dx = x - cx;
    const double dy = y - cy;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance == 0 || !(distance < radius)) return -1;
    double angle = x >= cx ? -std::asin(dy / distance)
                           : kHalfTurn + std::asin(dy / distance);
    if (angle < 0) angle += kFullTurn;
    double start = 0;
    for (int i = 0; i < n; ++i) {
      const double end = start + Item(i).value * kFullTurn / total_;
      if (start <= angle && angle <= end) return i;
      start = end;
    }
  }
  return -1;
}

QImage ChartCtrl::Snapshot() {
  QImage image(size(), QImage::Format_RGB32);
  if (image.isNull()) return image;
  QPainter painter(&image);
  Paint(painter);
  return image;
}

void ChartCtrl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter);
}

void ChartCtrl::Paint(QPainter& screen) {
  platform::ResetGdiState(screen);
  if (values_.empty()) {
    PaintMessage(screen, kNoValuesText);
    return;
  }
  if (brushes_.size() < 2) {
    PaintMessage(screen, kTooFewColoursText);
    return;
  }
  if (offscreen_.isNull()) {
    if (width() <= 0 || height() <= 0) return;
    // Made once, at the size of the first paint, and kept.
    offscreen_ = QImage(size(), QImage::Format_RGB32);
  }
  {
    QPainter dc(&offscreen_);
    platform::ResetGdiState(dc);
    dc.fillRect(rect(), kWhite);
    if (style_ & kChartStyleBar) DrawBarChart(dc);
    if (style_ & kChartStylePie) DrawPieChart(dc);
    DrawGdiText(dc, titleFont_, windowTitle(), {0, 0, width(), height()},
                platform::kTextCenter);
  }
  screen.drawImage(0, 0, offscreen_);
  // A control grown since the buffer was made is white beyond it.
  const QRegion outside = QRegion(rect()) - QRegion(offscreen_.rect());
  for (const QRect& part : outside) screen.fillRect(part, kWhite);
}

void ChartCtrl::PaintMessage(QPainter& screen, const char* text) {
  screen.fillRect(rect(), kWhite);
  DrawGdiText(screen, labelFont_, QString::fromLatin1(text),
              {0, kChartMessageTop, width(), height()},
              platform::kTextCenter | platform::kTextVCenter);
}

void ChartCtrl::DrawBarChart(QPainter& dc) {
  const int n = ValueCount();
  const int nb = BrushCount();
  const double scale = ScaleMaximum();
  const GdiRect plot = PlotRect(width(), height());
  const int h = plot.bottom - plot.top;

  const auto tick = [&](int y, int half) {
    DrawGdiLine(dc, {plot.left - half, y}, {plot.left + half, y});
  };
  tick(plot.top, 7);
  tick(plot.top + h / 2, 7);
  tick(plot.top + h / 4, 5);
  tick(plot.top + (3 * h) / 4, 5);

  DrawGdiText(dc, labelFont_, QString::fromStdString(Fixed(scale, 0)),
              {5, 25, 30, 40}, platform::kTextRight);
  DrawGdiText(dc, labelFont_, QString::fromStdString(Fixed(scale * 0.5, 0)),
              {5, plot.top + h / 2, 30, plot.top + h / 2 + 15},
              platform::kTextRight);

  DrawGdiLine(dc, {plot.left - 15, plot.bottom},
              {plot.right + 15, plot.bottom});
  DrawGdiLine(dc, {plot.left, plot.top - 15}, {plot.left, plot.bottom + 15});

  // Ten pixels of headroom under the top tick.
  const int barArea = plot.bottom - (plot.top + 10);
  for (int i = 0; i < n; ++i) {
    const ChartItem& item = Item(i);
    const auto [left, right] = BarEdges(plot, n, i);
    const int bottom = plot.bottom + 1;
    const int top = bottom - TruncToPixel(barArea * item.value / scale);
    platform::DrawGdiRectangle(dc, {left, top, right, bottom}, Brush(i % nb));
    DrawGdiText(dc, i == selectedIndex_ ? boldLabelFont_ : labelFont_,
                Percent(item.value), {left, top - 16, right, top - 1},
                platform::kTextCenter | platform::kTextBottom | kItemText);
    DrawGdiText(dc, labelFont_, QString::fromStdString(item.label),
                {left, bottom + 2, right, bottom + 17},
                platform::kTextCenter | kItemText);
  }
}

void ChartCtrl::DrawPieChart(QPainter& dc) {
  const int nb = BrushCount();
  const auto [cx, cy, radius] = PieIn(width(), height());

  platform::DrawGdiEllipse(
      dc, {cx - radius, cy - radius, cx + radius, cy + radius}, kWhite);
  DrawGdiLine(dc, {cx, cy}, {cx + radius, cy});

  const auto at = [&](double scale, double angle) {
    return QPoint(TruncToPixel(cx + scale * radius * std::cos(angle)),
                  TruncToPixel(cy - scale * radius * std::sin(angle)));
  };
  // The fills rely on the black outline: every label is drawn after them,
  // so that no label's white background can open a way out of a slice,
  // and a fill never leaves the circle's box (a circle of a few pixels has
  // no closed outline).
  const QRect disc(cx - radius, cy - radius, 2 * radius + 1, 2 * radius + 1);
  struct Label {
    QPoint elbow;
    int tailEnd;
  };
  std::vector<Label> labels;
  labels.reserve(values_.size());
  double angle = 0;
  for (int i = 0; i < ValueCount(); ++i) {
    const double sweep = Item(i).value * kFullTurn / total_;
    angle = angle + sweep;
    DrawGdiLine(dc, {cx, cy}, at(1, angle));

    const double middle = angle - sweep * 0.5;
    const QPoint rim = at(1, middle);
    const QPoint elbow = at(1.2, middle);
    const int tailEnd = elbow.x() > cx ? elbow.x() + 40 : elbow.x() - 40;
    DrawGdiLine(dc, rim, elbow);
    DrawGdiLine(dc, elbow, {tailEnd, elbow.y()});
    labels.push_back({elbow, tailEnd});

    // A slice so thin that this point is on a black line stays white: the
    // fill refuses a black seed.
    if (radius > 0) {
      dc.save();
      dc.setClipRect(disc);
      platform::GdiFloodFill(dc, offscreen_, at(0.8, middle), Brush(i % nb));
      dc.restore();
    }
  }

  for (int i = 0; i < ValueCount(); ++i) {
    const auto [elbow, tailEnd] = labels[static_cast<std::size_t>(i)];
    GdiRect box{tailEnd - 30, elbow.y() - 15, tailEnd + 30, elbow.y() + 15};
    const bool selected = i == selectedIndex_;
    if (selected) {
      box.left -= 2;
      box.right += 2;
    }
    DrawGdiText(
        dc, selected ? boldLabelFont_ : labelFont_,
        QString::fromStdString(Item(i).label) + u'\n' + Percent(Item(i).value),
        box, platform::kTextCenter | platform::kTextVCenter | kItemText);
  }
}

void ChartCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  selectedIndex_ = HitTest(event->position().toPoint());
  update();
  if (!parentWidget()) return;

  ChartNotify notification;
  notification.from = this;
  notification.id = platform::DialogControlId(this);
  notification.index = selectedIndex_;
  if (selectedIndex_ >= 0 && selectedIndex_ < ValueCount()) {
    const ChartItem& item = Item(selectedIndex_);
    std::size_t length = std::min(item.label.size(), kNotifyLabelBytes);
    // Never half a character: back up to the start of a UTF-8 sequence.
    if (length < item.label.size()) {
      while (length > 0 &&
             (static_cast<unsigned char>(item.label[length]) & 0xC0) == 0x80) {
        --length;
      }
    }
    std::memcpy(notification.label.data(), item.label.data(), length);
    notification.value = item.value;
  }
  emit notify(notification);
}

void ChartCtrl::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowTitleChange) UpdateAccessibleText();
  QWidget::changeEvent(event);
}

void ChartCtrl::UpdateAccessibleText() {
  // A screen reader gets the chart's facts as text: the title as the name,
  // one "label: value%" line per item as the description.
  setAccessibleName(windowTitle());
  QStringList lines;
  for (const auto& item : values_) {
    lines.append(QString::fromStdString(item->label) + QStringLiteral(": ") +
                 Percent(item->value));
  }
  // With nothing charted it hears what a sighted user reads there.
  setAccessibleDescription(lines.isEmpty() ? QString::fromLatin1(kNoValuesText)
                                           : lines.join(u'\n'));
}

}  // namespace varnok
