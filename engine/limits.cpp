#include "engine/limits.h"

#include "engine/estimate.h"

namespace varnok {

const char* MaleLimitFailure(double difference, double height,
                             std::int16_t heightUnit) {
  if (!WithinLimits(difference, 5, 40)) {
    return kDifferenceLimits.For(heightUnit);
  }
  if (!WithinLimits(height, 60, 84)) return kMaleHeightLimits.For(heightUnit);
  return nullptr;
}

const char* FemaleLimitFailure(int standard, double neck, double weight,
                               double hips, double height, double wrist,
                               double forearm, std::int16_t heightUnit,
                               std::int16_t weightUnit) {
  if (!WithinLimits(neck, 5, 15)) return kNeckLimits.For(heightUnit);
  if (!WithinLimits(weight, 89.99, 270)) return kWeightLimits.For(weightUnit);
  if (!WithinLimits(hips, 30, 53)) return kHipsLimits.For(heightUnit);
  if (standard == kStandard2006) {
    if (!WithinLimits(height, 57.99, 77.5)) {
      return kHeight2006Limits.For(heightUnit);
    }
    return nullptr;
  }
  if (!WithinLimits(height, 54.99, 84)) {
    return kFemaleHeightLimits.For(heightUnit);
  }
  if (!WithinLimits(wrist, 5, 15)) return kWristLimits.For(heightUnit);
  if (!WithinLimits(forearm, 5, 15)) return kForearmLimits.For(heightUnit);
  return nullptr;
}

}  // namespace varnok
