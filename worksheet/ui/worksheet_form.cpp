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

QString Today() {
  const platform::LocalTime now = platform::ReadLocalClock();
  return QString::fromStdString(WorksheetDate(now.year, now.month, now.day));
}

std::string Utf8(const QLineEdit* field) {
  return field->text().trimmed().toStdString();
}

}  // namespace

WorksheetForm::WorksheetForm(WorksheetData worksheet, QWidget* parent)
    : WorksheetForm(Worksheet(std::move(worksheet)), parent) {}

WorksheetForm::WorksheetForm(WhtrWorksheetData worksheet, QWidget* parent)
    : WorksheetForm(Worksheet(std::move(worksheet)), parent) {}

WorksheetForm::WorksheetForm(Worksheet worksheet, QWidget* parent)
    : TemplateDialog(kWorksheetForm152, parent), data_(std::move(worksheet)) {
  for (QLineEdit* field :
       {NameField(), RankField(), UnitField(), DateField()}) {
    // Qt counts UTF-16 units: characters, but for the rare ones beyond the
    // basic plane, which count two.
    field->setMaxLength(static_cast<int>(kMaxIdentityCharacters));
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
  const Worksheet filled = Filled();
  const auto* held = std::get_if<WorksheetData>(&filled);
  return held != nullptr ? *held : WorksheetData();
}

WhtrWorksheetData WorksheetForm::WhtrData() const {
  const Worksheet filled = Filled();
  const auto* held = std::get_if<WhtrWorksheetData>(&filled);
  return held != nullptr ? *held : WhtrWorksheetData();
}

WorksheetForm::Worksheet WorksheetForm::Filled() const {
  Worksheet filled = data_;
  std::visit(
      [&](auto& worksheet) {
        worksheet.identity = {Utf8(NameField()), Utf8(RankField()),
                              Utf8(UnitField()), Utf8(DateField())};
      },
      filled);
  return filled;
}

QString WorksheetForm::Title() const {
  return QString::fromLatin1(std::holds_alternative<WorksheetData>(data_)
                                 ? kWorksheetTitle
                                 : kWhtrWorksheetTitle);
}

void WorksheetForm::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(WorksheetPageLayout());
  printer.setDocName(Title());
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
  std::visit(
      [&](const auto& worksheet) {
        PaintWorksheet(painter, QRectF(0, 0, printer.width(), printer.height()),
                       printer.resolution(), worksheet);
      },
      Filled());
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
       .start = QDir::homePath() +
                (std::holds_alternative<WorksheetData>(data_)
                     ? QStringLiteral("/Body fat worksheet ")
                     : QStringLiteral("/Waist-to-height worksheet ")) +
                name + QStringLiteral(".pdf"),
       .filter = QStringLiteral("PDF files (*.pdf)"),
       .suffix = QStringLiteral("pdf")});
  if (!path) return;
  std::string error;
  const bool written = std::visit(
      [&](const auto& worksheet) {
        return WriteWorksheetPdf(worksheet, path->toStdString(), &error);
      },
      Filled());
  if (!written) {
    platform::ShowGirvaneMessage(this, error);
    return;
  }
  accept();
}

}  // namespace varnok
