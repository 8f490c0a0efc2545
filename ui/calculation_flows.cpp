#include "ui/calculation_flows.h"

#include <QComboBox>
#include <QLineEdit>

#include "engine/field_text.h"
#include "engine/standards.h"
#include "platform/clock.h"
#include "platform/ui/girvane_message.h"
#include "records/record_file.h"
#include "records/save_checks.h"
#include "records/ui/open_calculations_dialog.h"
#include "records/ui/save_calculation_dialog.h"
#include "settings/preferences.h"
#include "ui/focus_rules.h"
#include "ui/page_support.h"

namespace varnok {
namespace {

std::optional<SaveRefusal> CheckPage(PageControls& page, Standard standard) {
  const PageInputs inputs = page.Inputs();
  return CheckSaveInputs(page.PageSex(), inputs.Texts(), inputs.units,
                         standard);
}

CalculationRecord RecordFromPage(PageControls& page, Standard standard) {
  const PageInputs inputs = page.Inputs();
  const FieldSet fields = FieldsOf(standard, page.PageSex());
  CalculationRecord record;
  record.heightUnit = IndexOf(inputs.units.length);
  record.weightUnit = IndexOf(inputs.units.weight);
  for (std::size_t i = 0; i < std::size(kRecordRows); ++i) {
    const Field field = kRecordRows[i].field;
    // A woman's abdomen field is on the page only under the chart standard;
    // the men's page keeps every field it has.
    const bool kept = page.PageSex() == Sex::kMale
                          ? kMalePageFields.Has(field)
                          : field != Field::kAbdomen || fields.Has(field);
    if (kept) {
      record.*kRecordRows[i].value =
          ParseFieldText(inputs.texts[i].toStdString());
    }
  }
  return record;
}

QString DuplicateKeyMessage(const std::string& key) {
  return QStringLiteral("\"%1\" already exists, try with some other name.")
      .arg(QString::fromStdString(key));
}

}  // namespace

MeasurementTexts PageInputs::Texts() const {
  MeasurementTexts result;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    result.*kMeasurementRows[i].text = std::string_view(
        texts[i].constData(), static_cast<std::size_t>(texts[i].size()));
  }
  return result;
}

void RunSaveFlow(PageControls& page) {
  const Sex sex = page.PageSex();
  const Standard standard = ReadStandard();
  // The female page reads the clock before its check, the male page after;
  // either way the reading precedes the dialog.
  platform::LocalTime savedAt;
  if (sex == Sex::kFemale) savedAt = platform::ReadLocalClock();
  if (const auto refusal = CheckPage(page, standard)) {
    platform::ShowGirvaneMessage(page.Owner(),
                                 std::string_view(refusal->message));
    const Field focused = FocusTarget(kSaveFocus, refusal->field, sex);
    if (QLineEdit* field = page.FieldFor(focused)) {
      field->setFocus(Qt::OtherFocusReason);
    }
    return;
  }
  if (sex == Sex::kMale) savedAt = platform::ReadLocalClock();

  SaveCalculationDialog dialog(page.Owner() ? page.Owner()->window() : nullptr);
  if (dialog.exec() != QDialog::Accepted) return;

  const std::string key = FormatRecordKey(savedAt);
  if (KeyExists(key, sex)) {
    platform::ShowGirvaneMessage(page.Owner(), DuplicateKeyMessage(key));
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
      platform::ShowGirvaneMessage(page.Owner(), DuplicateKeyMessage(key));
      break;
    case AppendResult::kFailed:
      platform::ShowGirvaneMessage(page.Owner(), error);
      break;
  }
}

void RunOpenFlow(PageControls& page) {
  const Sex sex = page.PageSex();
  const auto endOnOpenButton = [&] {
    if (sex == Sex::kMale && page.OpenButton()) {
      page.OpenButton()->setFocus(Qt::OtherFocusReason);
    }
  };
  OpenCalculationsDialog dialog(
      sex, page.Owner() ? page.Owner()->window() : nullptr);
  if (dialog.exec() != QDialog::Accepted) {
    endOnOpenButton();
    return;
  }
  if (const int row = dialog.CurrentRow(); row != -1) {
    CalculationRecord record;
    std::string error;
    if (!ReadRecordAt(sex, row, &record, &error)) {
      platform::ShowGirvaneMessage(page.Owner(), error);
      endOnOpenButton();
      return;
    }
    if (RecordKeyText(record) != RecordKeyText(dialog.ListedRecord(row))) {
      platform::ShowGirvaneMessage(
          page.Owner(),
          QStringLiteral("The saved calculations were changed by another "
                         "window; nothing was opened. Open the list again."));
      endOnOpenButton();
      return;
    }
    page.Fill(OpenRecord(record, sex));
  }
  if (QLineEdit* first =
          page.FieldFor(sex == Sex::kMale ? Field::kAbdomen : Field::kNeck)) {
    first->setFocus(Qt::OtherFocusReason);
  }
  page.ClearResult();
  page.Compute();
  endOnOpenButton();
}

}  // namespace varnok
