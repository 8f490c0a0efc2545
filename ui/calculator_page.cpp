#include "ui/calculator_page.h"

#include <QByteArray>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <vector>

#include "engine/compute.h"
#include "engine/standards.h"
#include "platform/ui/girvane_message.h"
#include "settings/preferences.h"
#include "ui/focus_rules.h"
#include "ui/numeric_edit.h"
#include "ui/page_support.h"

namespace varnok {
namespace {

std::vector<platform::ControlBinding> Bindings(const PageTable& table) {
  std::vector<int> ids;
  for (const PageField& f : table.fields) ids.push_back(f.id);
  ids.push_back(table.result);
  return NumericEditBindings(ids);
}

}  // namespace

CalculatorPage::CalculatorPage(const PageTable& table, QWidget* parent)
    : TemplateDialog(*table.dialogTemplate, parent, Bindings(table)),
      table_(table) {
  SetEscapeConsumed(true);

  connect(LengthUnitBox(), &QComboBox::activated, this,
          &CalculatorPage::RefreshInstructions);
  connect(WeightUnitBox(), &QComboBox::activated, this,
          &CalculatorPage::RefreshInstructions);
  connect(ComputeButton(), &QPushButton::clicked, this,
          &CalculatorPage::Compute);
  connect(SaveButton(), &QPushButton::clicked, this,
          &CalculatorPage::saveRequested);
  connect(ClearButton(), &QPushButton::clicked, this, &CalculatorPage::Clear);
  connect(OpenButton(), &QPushButton::clicked, this,
          &CalculatorPage::openRequested);
  connect(GraphButton(), &QPushButton::clicked, this,
          &CalculatorPage::graphRequested);
  for (const PageField& f : table_.fields) {
    NumericEdit* field = ControlAs<NumericEdit>(f.id);
    if (f.selectsOnFocus) SelectTextOnFocus(field);
    connect(field, &QLineEdit::textChanged, this,
            &CalculatorPage::UpdateComputeButtons);
  }

  FillUnitBoxes(LengthUnitBox(), WeightUnitBox());
  ComputeButton()->setEnabled(false);
  SaveButton()->setEnabled(false);
}

NumericEdit* CalculatorPage::FieldFor(Field field) const {
  for (const PageField& f : table_.fields) {
    if (f.field == field) return ControlAs<NumericEdit>(f.id);
  }
  return nullptr;
}

NumericEdit* CalculatorPage::ResultField() const {
  return ControlAs<NumericEdit>(table_.result);
}
QComboBox* CalculatorPage::LengthUnitBox() const {
  return ControlAs<QComboBox>(table_.lengthUnit);
}
QComboBox* CalculatorPage::WeightUnitBox() const {
  return ControlAs<QComboBox>(table_.weightUnit);
}
QPushButton* CalculatorPage::ComputeButton() const {
  return ControlAs<QPushButton>(table_.compute);
}
QPushButton* CalculatorPage::SaveButton() const {
  return ControlAs<QPushButton>(table_.save);
}
QPushButton* CalculatorPage::ClearButton() const {
  return ControlAs<QPushButton>(table_.clear);
}
QPushButton* CalculatorPage::OpenButton() const {
  return ControlAs<QPushButton>(table_.open);
}
QPushButton* CalculatorPage::GraphButton() const {
  return ControlAs<QPushButton>(table_.graph);
}
QListWidget* CalculatorPage::InstructionsList() const {
  return ControlAs<QListWidget>(table_.instructions);
}

void CalculatorPage::OnShowWindow(bool) { ApplyPreferences(); }

void CalculatorPage::ApplyPreferences() {
  LengthUnitBox()->setCurrentIndex(IndexOf(ReadDefaultLengthUnit()));
  WeightUnitBox()->setCurrentIndex(IndexOf(ReadDefaultWeightUnit()));
  OnPreferencesApplied();
}

void CalculatorPage::UpdateComputeButtons() {
  int filled = 0;
  for (const PageField& f : table_.fields) {
    if (!ControlAs<NumericEdit>(f.id)->text().isEmpty()) ++filled;
  }
  const bool enough = filled >= RequiredFields();
  ComputeButton()->setEnabled(enough);
  SaveButton()->setEnabled(enough);
}

PageInputs CalculatorPage::Inputs() {
  PageInputs inputs;
  for (std::size_t i = 0; i < std::size(kMeasurementRows); ++i) {
    if (const NumericEdit* field = FieldFor(kMeasurementRows[i].field)) {
      inputs.texts[i] = field->text().toUtf8();
    }
  }
  inputs.units = {.length = LengthUnitOfIndex(LengthUnitBox()->currentIndex()),
                  .weight = WeightUnitOfIndex(WeightUnitBox()->currentIndex())};
  return inputs;
}

void CalculatorPage::Compute() {
  const PageInputs inputs = Inputs();
  const ComputeOutcome outcome =
      varnok::Compute(table_.sex, inputs.Texts(), inputs.units, ReadStandard());
  const QString shown = QString::fromUtf8(outcome.text);
  if (outcome.accepted) {
    ResultField()->setText(shown);
    return;
  }
  platform::ShowGirvaneMessage(this, shown);
  FocusFieldFor(outcome.field);
}

void CalculatorPage::FocusFieldFor(Field field) {
  if (NumericEdit* target =
          FieldFor(FocusTarget(kComputeFocus, field, table_.sex))) {
    target->setFocus(Qt::OtherFocusReason);
  }
}

void CalculatorPage::Clear() {
  for (const PageField& f : table_.fields)
    ControlAs<NumericEdit>(f.id)->setText({});
  ResultField()->setText({});
  LengthUnitBox()->setCurrentIndex(0);
  WeightUnitBox()->setCurrentIndex(0);
  OnCleared();
}

void CalculatorPage::Fill(const OpenedRecord& record) {
  for (const PageField& f : table_.fields) {
    ControlAs<NumericEdit>(f.id)->setText(
        QString::fromStdString(record.TextOf(f.field)));
  }
  // By index, as the boxes are set from code: the unit-change handling,
  // which runs only on the user's choice, does not run.
  LengthUnitBox()->setCurrentIndex(record.lengthUnit);
  WeightUnitBox()->setCurrentIndex(record.weightUnit);
}

void CalculatorPage::ClearResult() { ResultField()->clear(); }

int CalculatorPage::RequiredFields() const {
  return FieldsOf(ReadStandard(), table_.sex).Count();
}

}  // namespace varnok
