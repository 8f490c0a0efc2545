// The measurement limits that the estimation and the save checks share, with
// the texts that name them; the checks each adds of its own are its business.
#ifndef VARNOK_ENGINE_LIMITS_H_
#define VARNOK_ENGINE_LIMITS_H_

#include "engine/types.h"

namespace varnok {

struct LimitMessage {
  const char* inch;   // also the pound wording of the weight message
  const char* other;  // centimetres, or kilograms for the weight
  // Inches (pounds) pick the first wording; any other unit the second.
  const char* For(LengthUnit unit) const {
    return unit == LengthUnit::kInch ? inch : other;
  }
  const char* For(WeightUnit unit) const {
    return unit == WeightUnit::kPound ? inch : other;
  }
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

// The first limit a measurement set breaks: its message and the field it
// names; no message when none is broken.
struct LimitFailure {
  const char* message = nullptr;
  Field field = Field::kNone;
  explicit operator bool() const { return message != nullptr; }
};

// The lengths in inches and the weight in pounds: centimetres and kilograms
// are converted, any other unit is taken as it is.
Measurements InInchesAndPounds(Measurements m, Units units);

// The difference of abdomen and neck, then the height. The measurements are
// in inches (InInchesAndPounds); the units pick the wording.
LimitFailure MaleLimitFailure(const Measurements& inches, Units units);
// Neck, weight and hips, then the height of `standard` and, under the factor
// standards, the wrist and the forearm.
LimitFailure FemaleLimitFailure(Standard standard, const Measurements& inches,
                                Units units);

}  // namespace varnok

#endif  // VARNOK_ENGINE_LIMITS_H_
