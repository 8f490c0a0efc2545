// Turns a positive estimate into the result line's verdict: the limit of the
// person's sex, age group and standard, and the pounds of body fat to lose.
#ifndef VARNOK_ENGINE_VERDICT_H_
#define VARNOK_ENGINE_VERDICT_H_

#include <cstdint>
#include <span>

namespace varnok {

// Writes the verdict over the start of `text` (cut to fit, terminated). Ages
// between two whole-year groups belong to the lower group; an age or weight
// that is not a finite number gets the age or the weight complaint. Reads the
// stored standard once per call.
void FormVerdict(double bfp, double age, double weight, std::int16_t weightUnit,
                 std::span<char> text, bool female);

// The same under a given standard; unknown codes count as 222.
void FormVerdictUnder(int standard, double bfp, double age, double weight,
                      std::int16_t weightUnit, std::span<char> text,
                      bool female);

// Appends "   Decrease your body fat by %g lbs." for the amount above
// `limit`; appends nothing when `text` holds no terminator.
void AppendWeightToLose(double bfp, int limit, double weightInPounds,
                        std::span<char> text);

// The maximum body fat allowed, in whole percent.
int BfpLimit(int standard, bool female, double age);

}  // namespace varnok

#endif  // VARNOK_ENGINE_VERDICT_H_
