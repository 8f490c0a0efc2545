// Turns a positive estimate into the result line's verdict: the limit of the
// person's sex, age group and standard, and the pounds of body fat to lose.
// Which standard applies is the caller's to say.
#ifndef VARNOK_ENGINE_VERDICT_H_
#define VARNOK_ENGINE_VERDICT_H_

#include <span>
#include <string_view>

#include "engine/types.h"

namespace varnok {

// What a verdict says before it is worded: the estimate is invalid, the age
// or the weight cannot be judged, or the estimate is within the limit of the
// age group or above it, with the pounds of body fat to lose.
enum class VerdictKind { kInvalid, kBadAge, kBadWeight, kMet, kNotMet };
struct Judgement {
  VerdictKind kind = VerdictKind::kInvalid;
  int limit = 0;            // kMet, kNotMet
  double poundsToLose = 0;  // kNotMet
};
Judgement JudgeBfp(Standard standard, double bfp, double age, double weight,
                   WeightUnit weightUnit, Sex sex);

// Writes the verdict over the start of `text` (cut to fit, terminated). Ages
// between two whole-year groups belong to the lower group; an age or weight
// that is not a finite number gets the age or the weight complaint.
void FormVerdict(Standard standard, double bfp, double age, double weight,
                 WeightUnit weightUnit, std::span<char> text, Sex sex);

// The same for a verdict already judged, of a person of `age`.
void WordVerdict(const Judgement& judgement, double age, Sex sex,
                 std::span<char> text);

// The result line over the start of `text`, cut to fit and terminated:
// `number` (the estimate as shown), "% " and the verdict.
void FormResultLine(std::string_view number, const char* verdict,
                    std::span<char> text);

// Appends "   Decrease your body fat by %g lbs." for the amount above
// `limit`; appends nothing when `text` holds no terminator.
void AppendWeightToLose(double bfp, int limit, double weightInPounds,
                        std::span<char> text);

// The pounds of body fat above `limit`.
double WeightToLose(double bfp, int limit, double weightInPounds);

// The maximum body fat allowed, in whole percent.
int BfpLimit(Standard standard, Sex sex, double age);

}  // namespace varnok

#endif  // VARNOK_ENGINE_VERDICT_H_
