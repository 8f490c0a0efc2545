#include "engine/compute.h"

#include <cstring>

#include "engine/estimate.h"
#include "engine/field_text.h"
#include "engine/verdict.h"

namespace varnok {
namespace {

// Fills `outcome` from an estimate whose message, if any, is already in
// outcome.text.
void Finish(ComputeOutcome& outcome, const std::optional<int>& standard,
            double age, double weight, std::int16_t weightUnit, bool female) {
  if (!(outcome.bfp > 0)) {
    // A rejection without a message (off the chart) reads like any other
    // invalid input rather than an empty box.
    if (outcome.bfp != kRejected || outcome.text[0] == '\0') {
      CopyText(outcome.text, kInputsAreInvalid);
    }
    return;
  }
  outcome.accepted = true;
  char verdict[kVerdictCapacity + 9] = {};
  if (standard) {
    FormVerdictUnder(*standard, outcome.bfp, age, weight, weightUnit, verdict,
                     female);
  } else {
    FormVerdict(outcome.bfp, age, weight, weightUnit, verdict, female);
  }
  char* const last = outcome.text + sizeof outcome.text - 1;
  char* end = FormatFixed2(outcome.text, last, outcome.bfp);
  if (end < last) *end++ = '%';
  if (end < last) *end++ = ' ';
  const std::size_t room = static_cast<std::size_t>(last - end);
  const std::size_t length = std::min(std::strlen(verdict), room);
  std::memcpy(end, verdict, length);
  end[length] = '\0';
}

}  // namespace

ComputeOutcome ComputeMale(const MaleFieldTexts& fields,
                           std::int16_t heightUnit, std::int16_t weightUnit,
                           std::optional<int> standard) {
  const double abdomen = ParseFieldText(fields.abdomen);
  const double age = ParseFieldText(fields.age);
  const double height = ParseFieldText(fields.height);
  const double neck = ParseFieldText(fields.neck);
  const double weight = ParseFieldText(fields.weight);
  ComputeOutcome outcome;
  outcome.bfp = standard ? EstimateMaleBfpUnder(*standard, height, abdomen,
                                                neck, heightUnit, outcome.text)
                         : EstimateMaleBfp(height, abdomen, neck, heightUnit,
                                           outcome.text);
  Finish(outcome, standard, age, weight, weightUnit, false);
  return outcome;
}

ComputeOutcome ComputeFemale(const FemaleFieldTexts& fields,
                             std::int16_t heightUnit, std::int16_t weightUnit,
                             std::optional<int> standard) {
  const double age = ParseFieldText(fields.age);
  const double forearm = ParseFieldText(fields.forearm);
  const double height = ParseFieldText(fields.height);
  const double hips = ParseFieldText(fields.hips);
  const double neck = ParseFieldText(fields.neck);
  const double weight = ParseFieldText(fields.weight);
  const double wrist = ParseFieldText(fields.wrist);
  const double abdomen = ParseFieldText(fields.abdomen);
  ComputeOutcome outcome;
  outcome.bfp =
      standard
          ? EstimateFemaleBfpUnder(*standard, height, weight, hips, forearm,
                                   neck, wrist, heightUnit, weightUnit,
                                   outcome.text, abdomen)
          : EstimateFemaleBfp(height, weight, hips, forearm, neck, wrist,
                              heightUnit, weightUnit, outcome.text, abdomen);
  Finish(outcome, standard, age, weight, weightUnit, true);
  return outcome;
}

}  // namespace varnok
