// The range checks a page's inputs must pass before they are saved, over the
// field texts and unit box indexes; showing the message and moving the focus
// is the save flow's job.
#ifndef VARNOK_RECORDS_SAVE_CHECKS_H_
#define VARNOK_RECORDS_SAVE_CHECKS_H_

#include <cstdint>
#include <string>

#include "engine/compute.h"

namespace varnok {

// True when the inputs may be saved; otherwise false with the message for
// the user in `message`. Texts are read as the fields are (the leading
// number, 0 when there is none); a value that is not a number (such as a
// pasted "nan") fails every range it is tested against.
bool CheckMaleSaveInputs(const MaleFieldTexts& fields, std::int16_t heightUnit,
                         std::int16_t weightUnit, std::string* message);

// `standard` is the stored standard code: 222 tests the height against the
// 2006 limits and skips wrist, forearm and age.
bool CheckFemaleSaveInputs(const FemaleFieldTexts& fields,
                           std::int16_t heightUnit, std::int16_t weightUnit,
                           int standard, std::string* message);

}  // namespace varnok

#endif  // VARNOK_RECORDS_SAVE_CHECKS_H_
