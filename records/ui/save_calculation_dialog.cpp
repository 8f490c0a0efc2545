#include "records/ui/save_calculation_dialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "platform/clock.h"
#include "platform/ui/icons.h"
#include "records/calculation_record.h"
#include "resources/save_calculation_dialog.h"

namespace varnok {
namespace {

using resources::kIdcSaveDate;
using resources::kIdcSaveDescription;
using resources::kIdcSaveTime;

const platform::ControlBinding kBindings[] = {
    {kIdcSaveDescription,
     [](QWidget* parent) { return new DescriptionEdit(parent); }},
};

}  // namespace

DescriptionEdit::DescriptionEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void DescriptionEdit::keyPressEvent(QKeyEvent* event) {
  const bool enter =
      event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & Qt::ControlModifier)) {
    textCursor().insertText(QStringLiteral("\n"));
    return;
  }
  if (enter) {
    // Passed up to the dialog, which presses its default button.
    event->ignore();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

SaveCalculationDialog::SaveCalculationDialog(QWidget* parent)
    : TemplateDialog(resources::kSaveCalculationDialog, parent, kBindings) {
  platform::SetWindowIcon(this,
                          platform::LoadIconResource(resources::kIconProgram));
  const platform::LocalTime now = platform::ReadLocalClock();
  DateField()->setText(QString::fromStdString(RecordDateText(now)));
  TimeField()->setText(QString::fromStdString(ClockTimeText(now)));
  QPalette black = TimeField()->palette();
  for (const auto group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    black.setColor(group, QPalette::Text, Qt::black);
  }
  TimeField()->setPalette(black);
  connect(OkButton(), &QPushButton::clicked, this,
          &SaveCalculationDialog::accept);
  connect(CancelButton(), &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* SaveCalculationDialog::DateField() const {
  return ControlAs<QLineEdit>(kIdcSaveDate);
}

QLineEdit* SaveCalculationDialog::TimeField() const {
  return ControlAs<QLineEdit>(kIdcSaveTime);
}

DescriptionEdit* SaveCalculationDialog::DescriptionField() const {
  return ControlAs<DescriptionEdit>(kIdcSaveDescription);
}

QPushButton* SaveCalculationDialog::OkButton() const {
  return ControlAs<QPushButton>(resources::kIdOk);
}

QPushButton* SaveCalculationDialog::CancelButton() const {
  return ControlAs<QPushButton>(resources::kIdCancel);
}

void SaveCalculationDialog::accept() {
  description_ = DescriptionField()->toPlainText();
  TemplateDialog::accept();
}

void SaveCalculationDialog::showEvent(QShowEvent* event) {
  TemplateDialog::showEvent(event);
  DescriptionField()->setFocus(Qt::OtherFocusReason);
}

}  // namespace varnok
