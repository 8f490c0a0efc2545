// Where the focus goes after a page's Compute or its Save checks rejected the
// inputs: to the field the rejection names, by the two tables below side by
// side, so that what differs between them shows as rows. A rejection
// without a row leaves the focus where it is.
#ifndef VARNOK_UI_FOCUS_RULES_H_
#define VARNOK_UI_FOCUS_RULES_H_

#include <span>

#include "engine/types.h"

namespace varnok {

struct FocusRule {
  Field named;    // the field the rejection names
  Field focused;  // the field that takes the focus
  bool malePageOnly = false;
};

// After Compute. Only the male page's Compute follows the abdomen and the
// abdomen-minus-neck difference (to the neck field).
inline constexpr FocusRule kComputeFocus[] = {
    {Field::kAbdomen, Field::kAbdomen, true},
    {Field::kDifference, Field::kNeck, true},
    {Field::kNeck, Field::kNeck},
    {Field::kWeight, Field::kWeight},
    {Field::kHeight, Field::kHeight},
    {Field::kAge, Field::kAge},
    {Field::kHips, Field::kHips},
    {Field::kWrist, Field::kWrist},
    {Field::kForearm, Field::kForearm},
};

// After the Save checks, on either page: the difference moves nothing.
inline constexpr FocusRule kSaveFocus[] = {
    {Field::kNeck, Field::kNeck},       {Field::kWeight, Field::kWeight},
    {Field::kHeight, Field::kHeight},   {Field::kAge, Field::kAge},
    {Field::kHips, Field::kHips},       {Field::kWrist, Field::kWrist},
    {Field::kForearm, Field::kForearm},
};

// The field that takes the focus on `sex`'s page, or kNone.
constexpr Field FocusTarget(std::span<const FocusRule> rules, Field named,
                            Sex sex) {
  for (const FocusRule& rule : rules) {
    if (rule.named == named && (!rule.malePageOnly || sex == Sex::kMale)) {
      return rule.focused;
    }
  }
  return Field::kNone;
}

}  // namespace varnok

#endif  // VARNOK_UI_FOCUS_RULES_H_
