// What a calculator page's Compute shows for its field texts and unit boxes
// under a standard: the result line, or the text of the rejection message
// box with the field it names. Shared by the pages, the open flow and the
// command line so they cannot drift apart; which standard applies is the
// caller's to say.
#ifndef VARNOK_ENGINE_COMPUTE_H_
#define VARNOK_ENGINE_COMPUTE_H_

#include "engine/types.h"
#include "engine/verdict.h"

namespace varnok {

struct ComputeOutcome {
  // True when the page writes `text` into its result field; false when it
  // shows `text` in a message box and leaves the result field alone.
  bool accepted = false;
  // What the estimation returned.
  double bfp = 0;
  // The verdict on it when accepted: met or not, the limit and the pounds
  // to lose, or the age or weight it could not judge (the result line then
  // carries that complaint). kInvalid for a rejection, or for an exempt
  // Soldier, who is not judged.
  Judgement judgement;
  // The field a rejection names, kNone when it names none.
  Field field = Field::kNone;
  // The page's result area: the result line or the message.
  char text[200] = {};
};

// The text shown for a rejection that comes without a message.
inline constexpr char kInputsAreInvalid[] = "Inputs are Invalid";

// The texts read as numbers as the page reads them (the leading number, 0
// when there is none); a man's page has no hips, forearm or wrist.
Measurements MeasurementsOf(Sex sex, const MeasurementTexts& texts);

// Reads the texts as the page does (the leading number, 0 when there is
// none) and computes: a man's age, height, weight, abdomen and neck, a
// woman's all eight fields; under the one-site test the age, the weight and
// up to three abdomen readings (one_site.h), with `acftExempt` counting only
// there.
ComputeOutcome Compute(Sex sex, const MeasurementTexts& texts, Units units,
                       Standard standard, bool acftExempt = false);

}  // namespace varnok

#endif  // VARNOK_ENGINE_COMPUTE_H_
