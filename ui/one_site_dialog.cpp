#include "ui/one_site_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>
#include <string_view>

#include "engine/field_text.h"
#include "engine/one_site.h"
#include "platform/ui/girvane_message.h"
#include "resources/one_site_templates.h"
#include "resources/record_dialog_templates.h"
#include "settings/preferences.h"
#include "ui/numeric_edit.h"
#include "ui/page_support.h"
#include "worksheet/ui/worksheet_form.h"
#include "worksheet/worksheet.h"

namespace varnok {
namespace {

using namespace varnok::resources;

constexpr int kReadingIds[] = {kIdcOneSiteReading1, kIdcOneSiteReading2,
                               kIdcOneSiteReading3};
constexpr int kNumericIds[] = {kIdcOneSiteAge,      kIdcOneSiteWeight,
                               kIdcOneSiteReading1, kIdcOneSiteReading2,
                               kIdcOneSiteReading3, kIdcOneSiteAverage,
                               kIdcOneSiteResult};

}  // namespace

OneSiteDialog::OneSiteDialog(Sex sex, QWidget* parent)
    : TemplateDialog(kOneSiteDialog151, parent,
                     NumericEditBindings(kNumericIds)) {
  (sex == Sex::kMale ? MaleButton() : FemaleButton())->setChecked(true);
  FillUnitBoxes(LengthUnitBox(), WeightUnitBox());
  LengthUnitBox()->setCurrentIndex(IndexOf(ReadOneSiteLengthUnit()));
  WeightUnitBox()->setCurrentIndex(IndexOf(ReadOneSiteWeightUnit()));
  // Remembering the units is a convenience: without the program's key
  // (not installed) there is nowhere to keep them, and the dialog works
  // the same.
  connect(LengthUnitBox(), &QComboBox::activated, this, [this](int index) {
    WriteOneSiteLengthUnit(LengthUnitOfIndex(index));
  });
  connect(WeightUnitBox(), &QComboBox::activated, this, [this](int index) {
    WriteOneSiteWeightUnit(WeightUnitOfIndex(index));
  });
  for (NumericEdit* field : {AgeField(), WeightField(), ReadingField(0),
                             ReadingField(1), ReadingField(2)}) {
    SelectTextOnFocus(field);
  }
  // A result belongs to the inputs it was computed from: any change to them
  // takes it away, so that no average stands beside readings it is not of.
  for (NumericEdit* field : {AgeField(), WeightField(), ReadingField(0),
                             ReadingField(1), ReadingField(2)}) {
    connect(field, &QLineEdit::textChanged, this, &OneSiteDialog::ClearResult);
  }
  for (QComboBox* box : {LengthUnitBox(), WeightUnitBox()}) {
    connect(box, &QComboBox::currentIndexChanged, this,
            &OneSiteDialog::ClearResult);
  }
  for (QAbstractButton* button :
       std::initializer_list<QAbstractButton*>{MaleButton(), ExemptBox()}) {
    connect(button, &QAbstractButton::toggled, this,
            &OneSiteDialog::ClearResult);
  }
  connect(ComputeButton(), &QPushButton::clicked, this,
          &OneSiteDialog::Compute);
  connect(PrintButton(), &QPushButton::clicked, this,
          &OneSiteDialog::PrintWorksheet);
  connect(CloseButton(), &QPushButton::clicked, this, &QDialog::reject);
  AgeField()->setFocus(Qt::OtherFocusReason);
}

QRadioButton* OneSiteDialog::MaleButton() const {
  return ControlAs<QRadioButton>(kIdcOneSiteMale);
}
QRadioButton* OneSiteDialog::FemaleButton() const {
  return ControlAs<QRadioButton>(kIdcOneSiteFemale);
}
NumericEdit* OneSiteDialog::AgeField() const {
  return ControlAs<NumericEdit>(kIdcOneSiteAge);
}
NumericEdit* OneSiteDialog::WeightField() const {
  return ControlAs<NumericEdit>(kIdcOneSiteWeight);
}
QComboBox* OneSiteDialog::WeightUnitBox() const {
  return ControlAs<QComboBox>(kIdcOneSiteWeightUnit);
}
NumericEdit* OneSiteDialog::ReadingField(int index) const {
  return ControlAs<NumericEdit>(kReadingIds[index]);
}
QComboBox* OneSiteDialog::LengthUnitBox() const {
  return ControlAs<QComboBox>(kIdcOneSiteLengthUnit);
}
NumericEdit* OneSiteDialog::AverageField() const {
  return ControlAs<NumericEdit>(kIdcOneSiteAverage);
}
QCheckBox* OneSiteDialog::ExemptBox() const {
  return ControlAs<QCheckBox>(kIdcOneSiteExempt);
}
NumericEdit* OneSiteDialog::ResultField() const {
  return ControlAs<NumericEdit>(kIdcOneSiteResult);
}
QPushButton* OneSiteDialog::ComputeButton() const {
  return ControlAs<QPushButton>(kIdcOneSiteCompute);
}
QPushButton* OneSiteDialog::PrintButton() const {
  return ControlAs<QPushButton>(kIdcOneSitePrint);
}
QPushButton* OneSiteDialog::CloseButton() const {
  return ControlAs<QPushButton>(kIdCancel);
}

Sex OneSiteDialog::ChosenSex() const {
  return MaleButton()->isChecked() ? Sex::kMale : Sex::kFemale;
}

OneSiteDialog::Inputs OneSiteDialog::Read() const {
  return {
      .age = AgeField()->text().toUtf8(),
      .weight = WeightField()->text().toUtf8(),
      .readings = {ReadingField(0)->text().toUtf8(),
                   ReadingField(1)->text().toUtf8(),
                   ReadingField(2)->text().toUtf8()},
      .units = {.length = LengthUnitOfIndex(LengthUnitBox()->currentIndex()),
                .weight = WeightUnitOfIndex(WeightUnitBox()->currentIndex())},
      .exempt = ExemptBox()->isChecked()};
}

bool OneSiteDialog::Compute() {
  const Inputs in = Read();
  const std::string_view readings[] = {
      ViewOf(in.readings[0]), ViewOf(in.readings[1]), ViewOf(in.readings[2])};
  const OneSiteOutcome outcome =
      ComputeOneSite(ChosenSex(), ViewOf(in.age), ViewOf(in.weight), readings,
                     in.units, in.exempt);
  if (!outcome.accepted) {
    ClearResult();
    platform::ShowGirvaneMessage(this, QString::fromUtf8(outcome.text));
    FocusRejected(outcome.estimate.field, RejectedReading(outcome, readings));
    return false;
  }
  ResultField()->setText(QString::fromUtf8(outcome.text));
  // An exempt Soldier is not assessed: there is no average to show.
  AverageField()->setText(in.exempt ? QString()
                                    : QString::fromStdString(FieldTextOf(
                                          outcome.estimate.averageInches)));
  return true;
}

void OneSiteDialog::ClearResult() {
  ResultField()->clear();
  AverageField()->clear();
}

void OneSiteDialog::FocusRejected(Field field, int reading) {
  NumericEdit* target = nullptr;
  switch (field) {
    case Field::kAge:
      target = AgeField();
      break;
    case Field::kWeight:
      target = WeightField();
      break;
    case Field::kAbdomen:
      // The reading out of range, or the first when they failed together.
      target = ReadingField(reading >= 0 ? reading : 0);
      break;
    default:
      break;
  }
  if (target) target->setFocus(Qt::OtherFocusReason);
}

void OneSiteDialog::PrintWorksheet() {
  if (!Compute()) return;
  const Inputs in = Read();
  const WorksheetOutcome outcome =
      OneSiteWorksheet(ChosenSex(),
                       {.age = ViewOf(in.age),
                        .weight = ViewOf(in.weight),
                        .abdomen = ViewOf(in.readings[0]),
                        .abdomen2 = ViewOf(in.readings[1]),
                        .abdomen3 = ViewOf(in.readings[2])},
                       in.units, in.exempt);
  if (!outcome.accepted) {
    // Compute accepted these very inputs; nothing should get here.
    platform::ShowGirvaneMessage(this, QString::fromStdString(outcome.message));
    return;
  }
  WorksheetForm form(outcome.data, this);
  form.exec();
}

}  // namespace varnok
