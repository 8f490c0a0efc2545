#include "records/recompute.h"

#include "engine/estimate.h"
#include "engine/field_text.h"
#include "engine/standards.h"

namespace varnok {
namespace {

std::size_t IndexOf(Field field) {
  return static_cast<std::size_t>(RowOf(field) - kMeasurementRows);
}

// A stored measurement as a field would show it and read it back.
double AsShown(double value) { return ParseFieldText(FieldTextOf(value)); }

}  // namespace

const std::string& OpenedRecord::TextOf(Field field) const {
  return texts[IndexOf(field)];
}

MeasurementTexts OpenedRecord::Texts() const {
  MeasurementTexts result;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    result.*kMeasurementRows[i].text = texts[i];
  }
  return result;
}

Units OpenedRecord::UnitsOf() const {
  return {.length = LengthUnitOfIndex(lengthUnit),
          .weight = WeightUnitOfIndex(weightUnit)};
}

OpenedRecord OpenRecord(const CalculationRecord& record, Sex sex) {
  OpenedRecord opened;
  for (const RecordRow& row : kRecordRows) {
    if (sex == Sex::kMale && !kMalePageFields.Has(row.field)) continue;
    opened.texts[IndexOf(row.field)] = FieldTextOf(record.*row.value);
  }
  opened.lengthUnit = UnitIndexAfterOpen(record.heightUnit);
  opened.weightUnit = UnitIndexAfterOpen(record.weightUnit);
  return opened;
}

ComputeOutcome RecomputeOpened(const CalculationRecord& record, Sex sex,
                               Standard standard) {
  const OpenedRecord opened = OpenRecord(record, sex);
  return Compute(sex, opened.Texts(), opened.UnitsOf(), standard);
}

double RecomputeForChart(const CalculationRecord& record, Sex sex,
                         Standard standard) {
  Measurements m;
  for (const RecordRow& row : kRecordRows) {
    if (row.field == Field::kAge) continue;
    m.*RowOf(row.field)->value = AsShown(record.*row.value);
  }
  // The message a rejection leaves is not shown.
  const Estimate estimate =
      EstimateBfp(sex, standard, m,
                  {.length = LengthUnitOfIndex(record.heightUnit),
                   .weight = WeightUnitOfIndex(record.weightUnit)});
  return estimate.bfp > 0 ? estimate.bfp : -1;
}

}  // namespace varnok
