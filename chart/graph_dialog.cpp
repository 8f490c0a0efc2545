#include "chart/graph_dialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "chart/chart_ctrl.h"
#include "platform/ui/drawing.h"
#include "platform/ui/girvane_message.h"
#include "platform/ui/icons.h"
#include "records/recompute.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "settings/preferences.h"

namespace varnok {
namespace {

using namespace varnok::resources;

// The chart's class must be known before the template's controls are made.
const platform::DialogTemplate& WithChartClass(
    const platform::DialogTemplate& graphTemplate) {
  ChartCtrl::RegisterChartClass();
  return graphTemplate;
}

}  // namespace

std::string RecordChartLabel(const CalculationRecord& record) {
  const std::string key = RecordKeyText(record);
  const std::size_t date = key.find('_');
  return date == std::string::npos ? std::string() : key.substr(0, date);
}

void ChartRecords(ChartCtrl& chart, std::span<const CalculationRecord> records,
                  Sex sex, Standard standard) {
  for (const CalculationRecord& record : records) {
    chart.AddValue(RecomputeForChart(record, sex, standard),
                   RecordChartLabel(record), false);
  }
}

void SetCustomPalette(ChartCtrl& chart) {
  chart.RemoveAllBrushes();
  for (const Qt::BrushStyle style :
       {Qt::BDiagPattern, Qt::HorPattern, Qt::VerPattern, Qt::CrossPattern,
        Qt::DiagCrossPattern, Qt::FDiagPattern}) {
    chart.AddBrush(
        std::make_unique<QBrush>(platform::HatchBrush(style, Qt::black)));
  }
}

GraphDialog::GraphDialog(Sex sex, QWidget* parent)
    : TemplateDialog(WithChartClass(kGraphDialog149), parent),
      chart_(ControlAs<ChartCtrl>(kIdcGraphChart)),
      sex_(sex) {
  platform::SetWindowIcon(this, platform::LoadIconResource(kIconProgram));
  connect(ControlAs<QPushButton>(kIdOk), &QPushButton::clicked, this,
          &QDialog::accept);
  for (const int id : {kIdcGraphPie, kIdcGraphBar}) {
    connect(Radio(id), &QRadioButton::clicked, this,
            &GraphDialog::OnChartStyle);
  }
  for (const int id : {kIdcGraphGrayScale, kIdcGraphSimple, kIdcGraphCustom}) {
    connect(Radio(id), &QRadioButton::clicked, this,
            &GraphDialog::OnChartColors);
  }
  for (const int id : {kIdcGraphAll, kIdcGraphLast5, kIdcGraphBetweenDates}) {
    connect(Radio(id), &QRadioButton::clicked, this, &GraphDialog::OnRange);
  }
  OnInitDialog();
}

QRadioButton* GraphDialog::Radio(int id) const {
  return ControlAs<QRadioButton>(id);
}

void GraphDialog::OnInitDialog() {
  chart_->SetPalette(kPaletteSimple);
  LoadRecentRecords();
  Radio(kIdcGraphLast5)->setChecked(true);
  Radio(kIdcGraphBar)->setChecked(true);
  Radio(kIdcGraphSimple)->setChecked(true);
  OnChartStyle();
}

void GraphDialog::LoadRecentRecords() {
  chart_->RemoveAllValues();
  const Sex sex = sex_;
  RecentRecords recent;
  std::string error;
  if (!ReadRecentRecords(sex, kRecentCalculations, &recent, &error)) {
    // The chart says there is nothing to show; the box says why.
    platform::ShowGirvaneMessage(parentWidget() ? parentWidget() : this, error);
    return;
  }
  if (recent.total > static_cast<long long>(kRecentCalculations)) {
    setWindowTitle(QString::fromLatin1(kRecentCaption));
  }
  if (recent.records.empty()) return;
  ChartRecords(*chart_, recent.records, sex, ReadStandard());
}

void GraphDialog::OnChartStyle() {
  chart_->SetChartStyle(Radio(kIdcGraphPie)->isChecked() ? kChartStylePie
                                                         : kChartStyleBar);
}

void GraphDialog::OnChartColors() {
  if (Radio(kIdcGraphGrayScale)->isChecked()) {
    chart_->SetPalette(kPaletteGrayScale);
  } else if (Radio(kIdcGraphSimple)->isChecked()) {
    chart_->SetPalette(kPaletteSimple);
  } else if (Radio(kIdcGraphCustom)->isChecked()) {
    SetCustomPalette(*chart_);
  }
  chart_->update();
}

void GraphDialog::OnRange() {
  // "All" and "Between Dates" were never made to do anything.
  if (Radio(kIdcGraphLast5)->isChecked()) LoadRecentRecords();
}

}  // namespace varnok
