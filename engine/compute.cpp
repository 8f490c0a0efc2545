#include "engine/compute.h"

#include <cstring>

#include "engine/estimate.h"
#include "engine/field_text.h"
#include "engine/one_site.h"
#include "engine/standards.h"
#include "engine/verdict.h"

namespace varnok {

Measurements MeasurementsOf(Sex sex, const MeasurementTexts& texts) {
  Measurements m;
  for (const MeasurementRow& row : kMeasurementRows) {
    if (sex == Sex::kMale && !kMalePageFields.Has(row.field)) continue;
    m.*row.value = ParseFieldText(texts.*row.text);
  }
  return m;
}

namespace {

ComputeOutcome ComputeWhtr(const MeasurementTexts& texts, LengthUnit unit) {
  const std::string_view readings[] = {texts.abdomen, texts.abdomen2,
                                       texts.abdomen3};
  ComputeOutcome outcome;
  outcome.whtr = EstimateWhtr(texts.height, readings, unit);
  outcome.accepted = outcome.whtr.accepted();
  outcome.field = outcome.whtr.field == WhtrField::kHeight ? Field::kHeight
                  : outcome.accepted                       ? Field::kNone
                                                           : Field::kAbdomen;
  if (outcome.accepted) {
    outcome.judgement.kind =
        outcome.whtr.meets ? VerdictKind::kMet : VerdictKind::kNotMet;
  }
  WriteWhtrResultLine(outcome.whtr, outcome.text);
  return outcome;
}

}  // namespace

ComputeOutcome Compute(Sex sex, const MeasurementTexts& texts, Units units,
                       Standard standard, bool acftExempt) {
  const Method method = EntryOf(standard).method;
  if (method == Method::kWaistToHeight) return ComputeWhtr(texts, units.length);
  if (method == Method::kOneSite) {
    const std::string_view readings[] = {texts.abdomen, texts.abdomen2,
                                         texts.abdomen3};
    const OneSiteOutcome oneSite = ComputeOneSite(sex, texts.age, texts.weight,
                                                  readings, units, acftExempt);
    ComputeOutcome outcome;
    outcome.accepted = oneSite.accepted;
    outcome.bfp = oneSite.accepted ? oneSite.estimate.percent : kRejected;
    outcome.field = oneSite.estimate.field;
    std::memcpy(outcome.text, oneSite.text, sizeof outcome.text);
    outcome.judgement = oneSite.judgement;
    return outcome;
  }
  const Measurements m = MeasurementsOf(sex, texts);
  const Estimate estimate = EstimateBfp(sex, standard, m, units);
  ComputeOutcome outcome;
  outcome.bfp = estimate.bfp;
  if (!(estimate.bfp > 0)) {
    // A rejection without a message (off the chart) reads like any other
    // invalid input rather than an empty box.
    outcome.field = estimate.field;
    CopyText(outcome.text, estimate.message && estimate.bfp == kRejected
                               ? estimate.message
                               : kInputsAreInvalid);
    return outcome;
  }
  outcome.accepted = true;
  outcome.judgement =
      JudgeBfp(standard, estimate.bfp, m.age, m.weight, units.weight, sex);
  char verdict[kVerdictCapacity + 9] = {};
  WordVerdict(outcome.judgement, m.age, sex, verdict);
  char number[sizeof outcome.text];
  FormResultLine(
      std::string_view(
          number, FormatFixed2(number, number + sizeof number, estimate.bfp)),
      verdict, outcome.text);
  return outcome;
}

}  // namespace varnok
