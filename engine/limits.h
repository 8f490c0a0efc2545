// The measurement limits that the estimation and the save checks share, with
// the texts that name them; the checks each adds of its own are its business.
#ifndef VARNOK_ENGINE_LIMITS_H_
#define VARNOK_ENGINE_LIMITS_H_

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

// The message of the first limit the values break, or nullptr. Lengths are in
// inches and the weight in pounds, already converted; the unit flags pick the
// wording.
const char* MaleLimitFailure(double difference, double height,
                             std::int16_t heightUnit);
// Neck, weight and hips, then the height of `standard` and, unless it is
// 222, the wrist and the forearm.
const char* FemaleLimitFailure(int standard, double neck, double weight,
                               double hips, double height, double wrist,
                               double forearm, std::int16_t heightUnit,
                               std::int16_t weightUnit);

}  // namespace varnok

#endif  // VARNOK_ENGINE_LIMITS_H_
