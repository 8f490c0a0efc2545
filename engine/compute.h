// What a calculator page's Compute shows for its field texts and unit boxes:
// the result line, or the text of the rejection message box. Shared by the
// pages, the open flow and the command line so they cannot drift apart.
#ifndef VARNOK_ENGINE_COMPUTE_H_
#define VARNOK_ENGINE_COMPUTE_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace varnok {

struct MaleFieldTexts {
  std::string_view age, abdomen, neck, weight, height;
};

struct FemaleFieldTexts {
  std::string_view age, forearm, height, hips, neck, weight, wrist, abdomen;
};

struct ComputeOutcome {
  // True when the page writes `text` into its result field; false when it
  // shows `text` in a message box and leaves the result field alone.
  bool accepted = false;
  // What the estimation returned.
  double bfp = 0;
  // The page's result area: the result line or the message.
  char text[200] = {};
};

// The text shown for a rejection that comes without a message.
inline constexpr char kInputsAreInvalid[] = "Inputs are Invalid";

// Without a standard the stored one is read, as the page does; with one, it
// is used instead.
ComputeOutcome ComputeMale(const MaleFieldTexts& fields,
                           std::int16_t heightUnit, std::int16_t weightUnit,
                           std::optional<int> standard = std::nullopt);
ComputeOutcome ComputeFemale(const FemaleFieldTexts& fields,
                             std::int16_t heightUnit, std::int16_t weightUnit,
                             std::optional<int> standard = std::nullopt);

}  // namespace varnok

#endif  // VARNOK_ENGINE_COMPUTE_H_
