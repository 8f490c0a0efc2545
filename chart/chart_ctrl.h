// A chart control: draws labelled positive values as a bar chart, a pie
// chart or both, under the title that is its window text, with a palette of
// brushes and click selection of one bar or slice. It knows nothing of body
// fat; what to chart, and in which style and palette, is its owner's choice.
#ifndef VARNOK_CHART_CHART_CTRL_H_
#define VARNOK_CHART_CHART_CTRL_H_

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QMetaType>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// The window class that dialog templates name for this control.
inline constexpr char kChartClassName[] = "MFC_QuelChartCtrl";

// Style bits.
inline constexpr int kChartStyleBar = 1;
inline constexpr int kChartStylePie = 2;

// SetPalette modes.
inline constexpr int kPaletteNone = 0;
inline constexpr int kPaletteGrayScale = 1;
inline constexpr int kPaletteSimple = 2;

// The code of the notification a click sends.
inline constexpr int kChartNotifySelection = 1;

// Where the two texts shown instead of a chart start below the top.
inline constexpr int kChartMessageTop = 50;
inline constexpr char kNoValuesText[] = "Values not available for graph";
inline constexpr char kTooFewColoursText[] = "Color count mus be > 1";

struct ChartItem {
  double value = 0;   // always greater than 0
  std::string label;  // UTF-8
};

// What a click tells the parent: the control, its id and code 1, and the
// item hit (index -1, an empty label and value 0 for none).
struct ChartNotify {
  QWidget* from = nullptr;
  int id = 0;
  int code = kChartNotifySelection;
  int index = -1;
  // At most 61 bytes of the label, zero-padded.
  std::array<char, 64> label{};
  double value = 0;
};

class ChartCtrl : public QWidget {
  Q_OBJECT

 public:
  // Registers the control class as a side effect, as every chart does.
  explicit ChartCtrl(QWidget* parent = nullptr);
  ~ChartCtrl() override;

  // Registers kChartClassName with the dialog layer; false when it already
  // is, which is harmless.
  static bool RegisterChartClass();

  // Appends an item; refuses a value that is not a finite number above 0.
  // The label is UTF-8, or else text in the records' single-byte code page,
  // and is kept as UTF-8. Repaints when `redraw` is set. Clears the
  // selection.
  bool AddValue(double value, std::string_view label, bool redraw);
  // Removes every item; no repaint.
  void RemoveAllValues();

  // Modes kPaletteNone, kPaletteGrayScale, kPaletteSimple: all brushes
  // removed, then two solid brushes of the mode's one colour. Any other mode
  // changes nothing. No repaint.
  void SetPalette(int mode);
  bool AddSolidBrush(const QColor& colour);
  // Takes ownership.
  bool AddBrush(std::unique_ptr<QBrush> brush);
  void RemoveAllBrushes();

  // kChartStyleBar and/or kChartStylePie; repaints.
  void SetChartStyle(int style);

  // The index of the bar or slice under `point` (client coordinates), or -1.
  int HitTest(QPoint point) const;

  // The largest value rounded up to the bar chart's top tick.
  double ScaleMaximum() const;

  // What a paint puts on the screen: the client area as one image. Creates
  // the back buffer as the first paint would.
  QImage Snapshot();

  int ValueCount() const { return static_cast<int>(values_.size()); }
  const ChartItem& Item(int index) const {
    return *values_[static_cast<std::size_t>(index)];
  }
  int BrushCount() const { return static_cast<int>(brushes_.size()); }
  const QBrush& Brush(int index) const {
    return *brushes_[static_cast<std::size_t>(index)];
  }
  int SelectedIndex() const { return selectedIndex_; }
  int ChartStyle() const { return style_; }
  double MaxValue() const { return maxValue_; }
  double Total() const { return total_; }
  // The back buffer; null before the first paint with something to chart.
  const QImage& BackBuffer() const { return offscreen_; }

  const QFont& LabelFont() const { return labelFont_; }
  const QFont& BoldLabelFont() const { return boldLabelFont_; }
  const QFont& TitleFont() const { return titleFont_; }

 signals:
  // Sent to the parent after every left click; not sent without a parent.
  void notify(const varnok::ChartNotify& notification);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Paint(QPainter& screen);
  void PaintMessage(QPainter& screen, const char* text);
  void DrawBarChart(QPainter& dc);
  void DrawPieChart(QPainter& dc);
  void UpdateAccessibleText();

  std::vector<std::unique_ptr<ChartItem>> values_;
  std::vector<std::unique_ptr<QBrush>> brushes_;
  QFont boldLabelFont_;
  int selectedIndex_ = -1;
  QFont titleFont_;
  double maxValue_ = 0;
  QFont labelFont_;
  double total_ = 0;
  int style_ = kChartStylePie;
  QImage offscreen_;
};

}  // namespace varnok

Q_DECLARE_METATYPE(varnok::ChartNotify)

#endif  // VARNOK_CHART_CHART_CTRL_H_
