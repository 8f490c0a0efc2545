#include "records/calculation_flows.h"

#include <QComboBox>
#include <QLineEdit>

#include "engine/field_text.h"
#include "platform/clock.h"
#include "records/girvane_message.h"
#include "records/open_calculations_dialog.h"
#include "records/save_calculation_dialog.h"
#include "records/save_checks.h"
#include "settings/preferences.h"

namespace varnok {
namespace {

constexpr int kStandard2006 = 222;

std::int16_t UnitIndex(const QComboBox* box) {
  return static_cast<std::int16_t>(box->currentIndex());
}

double Value(const QLineEdit* field) {
  return field ? ParseFieldText(field->text().toStdString()) : 0.0;
}

void SetValue(QLineEdit* field, double value) {
  if (field) field->setText(QString::fromStdString(FieldTextOf(value)));
}

// After a failed save check: the field its message names, by the first four
// letters upper-cased. The male page has no hips, forearm or wrist, and
// neither page names a field for the difference message.
void FocusFieldForSaveMessage(const PageControls& page,
                              const std::string& message) {
  const QString key = QString::fromStdString(message).left(4).toUpper();
  QLineEdit* field = nullptr;
  if (key == u"NECK") {
    field = page.neck;
  } else if (key == u"WEIG") {
    field = page.weight;
  } else if (key == u"HEIG") {
    field = page.height;
  } else if (key == u"AGE ") {
    field = page.age;
  } else if (key == u"HIPS") {
    field = page.hips;
  } else if (key == u"WRIS") {
    field = page.wrist;
  } else if (key == u"FORE") {
    field = page.forearm;
  }
  if (field) field->setFocus(Qt::OtherFocusReason);
}

bool PassesSaveChecks(Sex sex, const PageControls& page, std::string* message) {
  const std::string age = page.age->text().toStdString();
  const std::string abdomen = page.abdomen->text().toStdString();
  const std::string neck = page.neck->text().toStdString();
  const std::string weight = page.weight->text().toStdString();
  const std::string height = page.height->text().toStdString();
  const std::int16_t heightUnit = UnitIndex(page.lengthUnit);
  const std::int16_t weightUnit = UnitIndex(page.weightUnit);
  if (sex == Sex::kMale) {
    return CheckMaleSaveInputs({age, abdomen, neck, weight, height}, heightUnit,
                               weightUnit, message);
  }
  const std::string hips = page.hips->text().toStdString();
  const std::string forearm = page.forearm->text().toStdString();
  const std::string wrist = page.wrist->text().toStdString();
  return CheckFemaleSaveInputs(
      {age, forearm, height, hips, neck, weight, wrist, abdomen}, heightUnit,
      weightUnit, ReadStandardPreference(), message);
}

CalculationRecord RecordFromPage(Sex sex, const PageControls& page) {
  CalculationRecord record;
  record.heightUnit = UnitIndex(page.lengthUnit);
  record.weightUnit = UnitIndex(page.weightUnit);
  record.age = Value(page.age);
  record.height = Value(page.height);
  record.neck = Value(page.neck);
  record.weight = Value(page.weight);
  if (sex == Sex::kMale) {
    record.abdomen = Value(page.abdomen);
  } else {
    record.forearm = Value(page.forearm);
    record.hips = Value(page.hips);
    record.wrist = Value(page.wrist);
    record.abdomen =
        ReadStandardPreference() == kStandard2006 ? Value(page.abdomen) : 0.0;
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

void RunSaveFlow(Sex sex, const PageControls& page) {
  // The female page reads the clock before its check, the male page after;
  // either way the reading precedes the dialog.
  platform::LocalTime savedAt;
  if (sex == Sex::kFemale) savedAt = platform::ReadLocalClock();
  std::string message;
  if (!PassesSaveChecks(sex, page, &message)) {
    ShowGirvaneMessage(page.page, message);
    FocusFieldForSaveMessage(page, message);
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
  CalculationRecord record = RecordFromPage(sex, page);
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

void RunOpenFlow(Sex sex, const PageControls& page) {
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
