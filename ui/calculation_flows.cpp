#include "ui/calculation_flows.h"

#include <QComboBox>
#include <QLineEdit>

#include "engine/field_text.h"
#include "platform/clock.h"
#include "records/record_file.h"
#include "records/save_checks.h"
#include "records/ui/girvane_message.h"
#include "records/ui/open_calculations_dialog.h"
#include "records/ui/save_calculation_dialog.h"
#include "settings/preferences.h"
#include "ui/focus_rules.h"
#include "ui/page_support.h"

namespace varnok {
namespace {

std::int16_t UnitIndex(const QComboBox* box) {
  return static_cast<std::int16_t>(box->currentIndex());
}

double Value(const QLineEdit* field) {
  return field ? ParseFieldText(field->text().toStdString()) : 0.0;
}

void SetValue(QLineEdit* field, double value) {
  if (field) field->setText(QString::fromStdString(FieldTextOf(value)));
}

std::optional<SaveRefusal> CheckPage(const PageControls& page,
                                     Standard standard) {
  const PageInputs inputs = page.Inputs();
  return CheckSaveInputs(page.sex, inputs.Texts(), inputs.units, standard);
}

CalculationRecord RecordFromPage(const PageControls& page, Standard standard) {
  CalculationRecord record;
  record.heightUnit = UnitIndex(page.lengthUnit);
  record.weightUnit = UnitIndex(page.weightUnit);
  record.age = Value(page.age);
  record.height = Value(page.height);
  record.neck = Value(page.neck);
  record.weight = Value(page.weight);
  if (page.sex == Sex::kMale) {
    record.abdomen = Value(page.abdomen);
  } else {
    record.forearm = Value(page.forearm);
    record.hips = Value(page.hips);
    record.wrist = Value(page.wrist);
    // The factor standards have no abdomen field on the page.
    record.abdomen = standard == Standard::k2006 ? Value(page.abdomen) : 0.0;
  }
  return record;
}

QString DuplicateKeyMessage(const std::string& key) {
  return QStringLiteral("\"%1\" already exists, try with some other name.")
      .arg(QString::fromStdString(key));
}

void FillPage(const PageControls& page, const CalculationRecord& record) {
  SetValue(page.abdomen, record.abdomen);
  SetValue(page.age, record.age);
  SetValue(page.height, record.height);
  SetValue(page.neck, record.neck);
  SetValue(page.weight, record.weight);
  SetValue(page.forearm, record.forearm);
  SetValue(page.hips, record.hips);
  SetValue(page.wrist, record.wrist);
  // By index, as the boxes are set from code: the unit-change handling,
  // which runs only on the user's choice, does not run.
  page.lengthUnit->setCurrentIndex(UnitIndexAfterOpen(record.heightUnit));
  page.weightUnit->setCurrentIndex(UnitIndexAfterOpen(record.weightUnit));
}

}  // namespace

MeasurementTexts PageInputs::Texts() const {
  return {.age = ViewOf(age),
          .height = ViewOf(height),
          .weight = ViewOf(weight),
          .abdomen = ViewOf(abdomen),
          .neck = ViewOf(neck),
          .hips = ViewOf(hips),
          .forearm = ViewOf(forearm),
          .wrist = ViewOf(wrist)};
}

PageInputs PageControls::Inputs() const {
  const auto text = [](const QLineEdit* field) {
    return field ? field->text().toUtf8() : QByteArray();
  };
  return {.age = text(age),
          .height = text(height),
          .weight = text(weight),
          .abdomen = text(abdomen),
          .neck = text(neck),
          .hips = text(hips),
          .forearm = text(forearm),
          .wrist = text(wrist),
          .units = {.length = LengthUnitOfIndex(lengthUnit->currentIndex()),
                    .weight = WeightUnitOfIndex(weightUnit->currentIndex())}};
}

QLineEdit* PageControls::FieldFor(Field field) const {
  switch (field) {
    case Field::kAge:
      return age;
    case Field::kHeight:
      return height;
    case Field::kWeight:
      return weight;
    case Field::kAbdomen:
      return abdomen;
    case Field::kNeck:
      return neck;
    case Field::kHips:
      return hips;
    case Field::kForearm:
      return forearm;
    case Field::kWrist:
      return wrist;
    case Field::kNone:
    case Field::kDifference:
      break;
  }
  return nullptr;
}

void RunSaveFlow(const PageControls& page) {
  const Sex sex = page.sex;
  const Standard standard = ReadStandard();
  // The female page reads the clock before its check, the male page after;
  // either way the reading precedes the dialog.
  platform::LocalTime savedAt;
  if (sex == Sex::kFemale) savedAt = platform::ReadLocalClock();
  if (const auto refusal = CheckPage(page, standard)) {
    ShowGirvaneMessage(page.page, std::string_view(refusal->message));
    const Field focused = FocusTarget(kSaveFocus, refusal->field, sex);
    if (QLineEdit* field = page.FieldFor(focused)) {
      field->setFocus(Qt::OtherFocusReason);
    }
    return;
  }
  if (sex == Sex::kMale) savedAt = platform::ReadLocalClock();

  SaveCalculationDialog dialog(page.page ? page.page->window() : nullptr);
  if (dialog.exec() != QDialog::Accepted) return;

  const std::string key = FormatRecordKey(savedAt);
  if (KeyExists(key, sex)) {
    ShowGirvaneMessage(page.page, DuplicateKeyMessage(key));
    return;
  }
  CalculationRecord record = RecordFromPage(page, standard);
  SetRecordKey(record, key);
  record.savedAt = savedAt;
  SetRecordDescription(record, dialog.Description().toStdString());

  std::string error;
  switch (AppendRecord(sex, record, &error)) {
    case AppendResult::kAppended:
      break;
    case AppendResult::kDuplicateKey:
      // Another window saved under the same second meanwhile.
      ShowGirvaneMessage(page.page, DuplicateKeyMessage(key));
      break;
    case AppendResult::kFailed:
      ShowGirvaneMessage(page.page, error);
      break;
  }
}

void RunOpenFlow(const PageControls& page) {
  const Sex sex = page.sex;
  const auto endOnOpenButton = [&] {
    if (sex == Sex::kMale && page.openButton) {
      page.openButton->setFocus(Qt::OtherFocusReason);
    }
  };
  OpenCalculationsDialog dialog(sex, page.page ? page.page->window() : nullptr);
  if (dialog.exec() != QDialog::Accepted) {
    endOnOpenButton();
    return;
  }
  if (const int row = dialog.CurrentRow(); row != -1) {
    CalculationRecord record;
    std::string error;
    if (!ReadRecordAt(sex, row, &record, &error)) {
      ShowGirvaneMessage(page.page, error);
      endOnOpenButton();
      return;
    }
    if (RecordKeyText(record) != RecordKeyText(dialog.ListedRecord(row))) {
      ShowGirvaneMessage(
          page.page,
          QStringLiteral("The saved calculations were changed by another "
                         "window; nothing was opened. Open the list again."));
      endOnOpenButton();
      return;
    }
    FillPage(page, record);
  }
  (sex == Sex::kMale ? page.abdomen : page.neck)
      ->setFocus(Qt::OtherFocusReason);
  page.result->clear();
  page.compute();
  endOnOpenButton();
}

}  // namespace varnok
