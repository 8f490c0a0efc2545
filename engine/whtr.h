// The waist-to-height ratio (Army Directive 2026-13): the height and up to
// three waist readings read exactly as decimals, rounded as the directive
// says, the ratio, whether it meets the standard, the largest waist that
// would, and which of a first estimate and its confirmation is the result
// of record. Showing, printing and storing the result are the callers'.
//
// The rules:
// - the height to the nearest half inch, a quarter inch going up;
// - each waist reading at the navel to the half inch below it; readings
//   more than an inch apart (after rounding) are all taken again;
// - their average recorded to three decimals, a half going up;
// - the ratio, recorded average / recorded height, to three decimals by
//   dropping the further digits;
// - the standard is met below 0.550, whatever the age or sex;
// - a first ratio of 0.550 or more is confirmed the same duty day by a
//   second team (new readings, the same height), whose result is the result
//   of record.
// Centimetres are converted exactly (2.54 cm to the inch) before rounding.
// Everything is integer arithmetic in half inches and thousandths.
#ifndef VARNOK_ENGINE_WHTR_H_
#define VARNOK_ENGINE_WHTR_H_

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/types.h"

namespace varnok {

inline constexpr std::size_t kMaxWaistReadings = 3;

// Accepted ranges, in half inches, bounds included: 48 to 96 inches of
// height, 20 to 70 inches for each waist reading.
inline constexpr int kWhtrMinHeightHalfInches = 96;
inline constexpr int kWhtrMaxHeightHalfInches = 192;
inline constexpr int kWhtrMinWaistHalfInches = 40;
inline constexpr int kWhtrMaxWaistHalfInches = 140;
// Readings further apart than this (one inch) are taken again.
inline constexpr int kWhtrMaxSpreadHalfInches = 2;
// A ratio meets the standard below this many thousandths.
inline constexpr int kWhtrLimitThousandths = 550;
// Longer texts are refused with their field's message: no measurement needs
// more characters, and the exact arithmetic stays far inside its integers.
inline constexpr std::size_t kWhtrMaxTextLength = 20;

// What a refusal names: the height, one waist reading (with its index), or
// the readings together (none given, too many, or too far apart).
enum class WhtrField { kNone, kHeight, kWaist, kSpread };

// One assessment. When `message` is set it was refused, and only what was
// read before the failed check is filled in.
struct WhtrEstimate {
  const char* message = nullptr;
  WhtrField field = WhtrField::kNone;
  // For kWaist, the refused reading as an index into the texts or values
  // given (empty texts counted); -1 otherwise.
  int reading = -1;
  int heightHalfInches = 0;
  std::array<int, kMaxWaistReadings> readingHalfInches{};
  std::size_t readingCount = 0;
  int averageThousandths = 0;  // inches
  int ratioThousandths = 0;
  bool meets = false;
  // The largest half inch of waist that meets the standard at this height.
  int largestWaistHalfInches = 0;

  bool accepted() const { return message == nullptr; }
};

// The estimate from the texts of the height and the waist readings, in
// `unit` (only kCentimetre converts; any other unit reads inches). A text is
// digits with at most one "." and nothing else; empty readings are left
// out. Checks, in order: the height, each reading, their number, their
// spread.
WhtrEstimate EstimateWhtr(std::string_view height,
                          std::span<const std::string_view> waist,
                          LengthUnit unit);

// The same from values already recorded in half inches.
WhtrEstimate EstimateWhtrHalfInches(int heightHalfInches,
                                    std::span<const int> readingHalfInches);

// The confirmation of `first` by a second team: new readings at the first
// estimate's recorded height.
WhtrEstimate ConfirmWhtr(const WhtrEstimate& first,
                         std::span<const std::string_view> waist,
                         LengthUnit unit);

// Whether `first` must be confirmed: it was accepted and did not meet the
// standard.
bool NeedsConfirmation(const WhtrEstimate& first);

// The result of record: the first estimate when it meets the standard or was
// refused, else the confirmation when one was accepted; nothing (a first
// estimate still to be confirmed) otherwise.
const WhtrEstimate* ResultOfRecord(const WhtrEstimate& first,
                                   const WhtrEstimate* confirmation);

// "0.547 Meets the standard", "0.550 Does not meet the standard"; a refused
// estimate's message.
std::string WhtrResultLine(const WhtrEstimate& estimate);
// The same over the start of `text`, cut to fit and terminated; its length.
std::size_t WriteWhtrResultLine(const WhtrEstimate& estimate,
                                std::span<char> text);

// "Largest waist meeting the standard at 70.0 in: 38.0 in", or in
// centimetres "... at 177.80 cm: 96.52 cm".
std::string LargestWaistLine(const WhtrEstimate& estimate, LengthUnit unit);

// A text's exact length in thousandths of an inch, the further digits
// dropped, read as EstimateWhtr reads it: "88.8999999999" cm is 34999; -1
// for a text EstimateWhtr refuses as no number, or a length of 1000 inches
// or more.
int ThousandthsOfInch(std::string_view text, LengthUnit unit);

// "38.5 in", or its exact value in centimetres, "97.79 cm".
std::string HalfInchesText(int halfInches, LengthUnit unit);
// "0.547", "37.833".
std::string ThousandthsText(int thousandths);

}  // namespace varnok

#endif  // VARNOK_ENGINE_WHTR_H_
