// The Graph window: charts the body-fat percentage of the most recent saved
// calculations of one sex, recomputed under the standard selected now, as
// bars or a pie. Reading the record file and the arithmetic are the record
// file's and the engine's; drawing is the chart control's.
#ifndef VARNOK_CHART_GRAPH_DIALOG_H_
#define VARNOK_CHART_GRAPH_DIALOG_H_

#include <span>
#include <string>

#include "engine/types.h"
#include "platform/ui/template_dialog.h"
#include "records/calculation_record.h"
#include "records/record_file.h"

class QRadioButton;

namespace varnok {

class ChartCtrl;

// How many of the newest calculations are charted.
inline constexpr std::size_t kRecentCalculations = 7;

// The caption when the file holds more calculations than are charted.
inline constexpr char kRecentCaption[] = "Graph of recent 7 Calculations";

// The date part of a record's key (the text before its first "_"); empty
// for a key without one.
std::string RecordChartLabel(const CalculationRecord& record);

// Adds each record's recomputed value under its label, in file order; the
// chart refuses the records the engine rejects.
void ChartRecords(ChartCtrl& chart, std::span<const CalculationRecord> records,
                  Sex sex, Standard standard);

// The custom palette: six black hatched brushes.
void SetCustomPalette(ChartCtrl& chart);

class GraphDialog : public platform::TemplateDialog {
  Q_OBJECT

 public:
  // Charts the calculations of `sex`.
  explicit GraphDialog(Sex sex, QWidget* parent = nullptr);

  ChartCtrl* Chart() const { return chart_; }
  // The sex charted, as its code: 333 the men's, 444 the women's.
  int SexCode() const { return CodeOf(sex_); }

  // Fills the chart with the newest calculations of the file; no repaint.
  void LoadRecentRecords();

  // The handlers of the three radio groups.
  void OnChartStyle();
  void OnChartColors();
  void OnRange();

 private:
  void OnInitDialog();
  QRadioButton* Radio(int id) const;

  ChartCtrl* chart_;
  Sex sex_;
};

}  // namespace varnok

#endif  // VARNOK_CHART_GRAPH_DIALOG_H_
