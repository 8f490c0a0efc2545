#include "worksheet/ui/worksheet_form.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <optional>

#include "platform/clock.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/girvane_message.h"
#include "platform/ui/print_dialog.h"
#include "resources/one_site_templates.h"
#include "resources/record_dialog_templates.h"
#include "worksheet/worksheet_page.h"

namespace varnok {
namespace {

using namespace varnok::resources;

// Enough for any name, rank, unit or date; the page shows one line of each.
constexpr int kMaxFieldLength = 100;

QString Today() {
  const platform::LocalTime now = platform::ReadLocalClock();
  return QString::fromStdString(WorksheetDate(now.year, now.month, now.day));
}

std::string Utf8(const QLineEdit* field) {
  return field->text().trimmed().toStdString();
}

}  // namespace

WorksheetForm::WorksheetForm(WorksheetData worksheet, QWidget* parent)
    : TemplateDialog(kWorksheetForm152, parent), data_(std::move(worksheet)) {
  for (QLineEdit* field :
       {NameField(), RankField(), UnitField(), DateField()}) {
    field->setMaxLength(kMaxFieldLength);
  }
  DateField()->setText(Today());
  connect(PrintButton(), &QPushButton::clicked, this, &WorksheetForm::Print);
  connect(SavePdfButton(), &QPushButton::clicked, this,
          &WorksheetForm::SaveAsPdf);
  connect(CancelButton(), &QPushButton::clicked, this, &QDialog::reject);
  NameField()->setFocus(Qt::OtherFocusReason);
}

QLineEdit* WorksheetForm::NameField() const {
  return ControlAs<QLineEdit>(kIdcWorksheetName);
}
QLineEdit* WorksheetForm::RankField() const {
  return ControlAs<QLineEdit>(kIdcWorksheetRank);
}
QLineEdit* WorksheetForm::UnitField() const {
  return ControlAs<QLineEdit>(kIdcWorksheetUnit);
}
QLineEdit* WorksheetForm::DateField() const {
  return ControlAs<QLineEdit>(kIdcWorksheetDate);
}
QPushButton* WorksheetForm::PrintButton() const {
  return ControlAs<QPushButton>(kIdcWorksheetPrint);
}
QPushButton* WorksheetForm::SavePdfButton() const {
  return ControlAs<QPushButton>(kIdcWorksheetSavePdf);
}
QPushButton* WorksheetForm::CancelButton() const {
  return ControlAs<QPushButton>(kIdCancel);
}

WorksheetData WorksheetForm::Data() const {
  WorksheetData filled = data_;
  filled.identity = {Utf8(NameField()), Utf8(RankField()), Utf8(UnitField()),
                     Utf8(DateField())};
  return filled;
}

void WorksheetForm::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(WorksheetPageLayout());
  printer.setDocName(QString::fromLatin1(kWorksheetTitle));
  printer.setCreator(QStringLiteral("Desktop Girvane"));
  if (!platform::RunPrintDialog(this, &printer, 1)) return;
  const QString where =
      printer.outputFileName().isEmpty()
          ? QStringLiteral("on %1").arg(printer.printerName())
          : QStringLiteral("to %1").arg(printer.outputFileName());
  const QString failed =
      QStringLiteral("The worksheet could not be printed %1.").arg(where);
  QPainter painter;
  if (!painter.begin(&printer)) {
    platform::ShowGirvaneMessage(this, failed);
    return;
  }
  PaintWorksheet(painter, QRectF(0, 0, printer.width(), printer.height()),
                 printer.resolution(), Data());
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    platform::ShowGirvaneMessage(this, failed);
    return;
  }
  accept();
}

void WorksheetForm::SaveAsPdf() {
  QString name = DateField()->text().trimmed();
  name.replace(QLatin1Char('/'), QLatin1Char('-'));
  const std::optional<QString> path = platform::ChooseFileToSave(
      {.owner = this,
       .title = QStringLiteral("Save Worksheet as PDF"),
       .start = QDir::homePath() + QStringLiteral("/Body fat worksheet ") +
                name + QStringLiteral(".pdf"),
       .filter = QStringLiteral("PDF files (*.pdf)"),
       .suffix = QStringLiteral("pdf")});
  if (!path) return;
  std::string error;
  if (!WriteWorksheetPdf(Data(), path->toStdString(), &error)) {
    platform::ShowGirvaneMessage(this, error);
    return;
  }
  accept();
}

}  // namespace varnok
