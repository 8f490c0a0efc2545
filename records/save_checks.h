// The range checks a page's inputs must pass before they are saved, over the
// field texts and unit box indexes; showing the message and moving the focus
// is the save flow's job.
#ifndef VARNOK_RECORDS_SAVE_CHECKS_H_
#define VARNOK_RECORDS_SAVE_CHECKS_H_

#include <optional>

#include "engine/types.h"

namespace varnok {

// Why inputs may not be saved: the message for the user and the field it
// names.
struct SaveRefusal {
  const char* message = nullptr;
  Field field = Field::kNone;
};

// Nothing when the inputs may be saved. Texts are read as the fields are
// (the leading number, 0 when there is none); a value that is not a number
// (such as a pasted "nan") fails every range it is tested against. Men's
// inputs are checked alike under every standard; under the 2006 standard a
// woman's height is tested against its own limits, and her wrist, forearm
// and age are not tested.
std::optional<SaveRefusal> CheckSaveInputs(Sex sex,
                                           const MeasurementTexts& texts,
                                           Units units, Standard standard);

}  // namespace varnok

#endif  // VARNOK_RECORDS_SAVE_CHECKS_H_
