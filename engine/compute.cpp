#include "engine/compute.h"

#include <algorithm>
#include <cstring>

#include "engine/estimate.h"
#include "engine/field_text.h"
#include "engine/one_site.h"
#include "engine/verdict.h"

namespace varnok {

Measurements MeasurementsOf(Sex sex, const MeasurementTexts& texts) {
  const bool male = sex == Sex::kMale;
  return {
      .age = ParseFieldText(texts.age),
      .height = ParseFieldText(texts.height),
      .weight = ParseFieldText(texts.weight),
      .abdomen = ParseFieldText(texts.abdomen),
      .neck = ParseFieldText(texts.neck),
      .hips = male ? 0 : ParseFieldText(texts.hips),
      .forearm = male ? 0 : ParseFieldText(texts.forearm),
      .wrist = male ? 0 : ParseFieldText(texts.wrist),
  };
}

ComputeOutcome Compute(Sex sex, const MeasurementTexts& texts, Units units,
                       Standard standard) {
  if (standard == Standard::kOneSite2023) {
    const std::string_view readings[] = {texts.abdomen, texts.abdomen2,
                                         texts.abdomen3};
    const OneSiteOutcome oneSite = ComputeOneSite(
        sex, texts.age, texts.weight, readings, units, /*acftExempt=*/false);
    ComputeOutcome outcome;
    outcome.accepted = oneSite.accepted;
    outcome.bfp = oneSite.accepted ? oneSite.estimate.percent : kRejected;
    outcome.field = oneSite.estimate.field;
    std::memcpy(outcome.text, oneSite.text, sizeof outcome.text);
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
  char verdict[kVerdictCapacity + 9] = {};
  FormVerdict(standard, estimate.bfp, m.age, m.weight, units.weight, verdict,
              sex);
  char* const last = outcome.text + sizeof outcome.text - 1;
  char* end = FormatFixed2(outcome.text, last, estimate.bfp);
  if (end < last) *end++ = '%';
  if (end < last) *end++ = ' ';
  const std::size_t room = static_cast<std::size_t>(last - end);
  const std::size_t length = std::min(std::strlen(verdict), room);
  std::memcpy(end, verdict, length);
  end[length] = '\0';
  return outcome;
}

}  // namespace varnok
