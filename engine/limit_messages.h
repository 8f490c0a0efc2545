// The texts that name a measurement's limits, in inch (or pound) and
// centimetre (or kilogram) wording, shared by the estimation and the save
// checks; which check uses which text is theirs.
#ifndef VARNOK_ENGINE_LIMIT_MESSAGES_H_
#define VARNOK_ENGINE_LIMIT_MESSAGES_H_

#include <cstdint>

namespace varnok {

struct LimitMessage {
  const char* inch;   // also the pound wording of the weight message
  const char* other;  // centimetres, or kilograms for the weight
  // A unit flag of 0 picks the first wording, any other the second.
  const char* For(std::int16_t unit) const { return unit != 0 ? other : inch; }
};

inline constexpr LimitMessage kDifferenceLimits{
    "Difference between Abdominal and Neck must be in between 5 and 40 "
    "inches.",
    "Difference between Abdominal and Neck must be in between 12.70 and "
    "101.60 cm."};
inline constexpr LimitMessage kMaleHeightLimits{
    "Height must be in between 60 and 84 inches.",
    "Height must be in between 152.40 and 213.36 cm."};
inline constexpr LimitMessage kNeckLimits{
    "Neck must be in between 5 and 15 inches.",
    "Neck must be in between 12.70 and 38.10 cm."};
inline constexpr LimitMessage kWeightLimits{
    "Weight must be in between 90 and 270 lbs.",
    "Weight must be in between 40.73 and 122.20 kg."};
inline constexpr LimitMessage kHipsLimits{
    "Hips must be in between 30 and 53 inches.",
    "Hips must be in between 76.20 and 134.62 cm."};
inline constexpr LimitMessage kHeight2006Limits{
    "Height must be in between 58 and 77.5 inches.",
    "Height must be in between 147.32 and 196.85 cm."};
inline constexpr LimitMessage kFemaleHeightLimits{
    "Height must be in between 55 and 84 inches.",
    "Height must be in between 139.70 and 213.36 cm."};
inline constexpr LimitMessage kAbdomenLimits{"Abdomen must not 0.",
                                             "Abdomen must not 0"};
inline constexpr LimitMessage kWristLimits{
    "Wrist must be in between 5 and 15 inches.",
    "Wrist must be in between 12.70 and 38.10 cm."};
inline constexpr LimitMessage kForearmLimits{
    "ForeArm must be in between 5 and 15 inches.",
    "ForeArm must be in between 12.70 and 38.10 cm."};

// Bounds are inclusive; a NaN is never within them.
inline bool WithinLimits(double value, double low, double high) {
  return value >= low && value <= high;
}

}  // namespace varnok

#endif  // VARNOK_ENGINE_LIMIT_MESSAGES_H_
