#include "engine/limits.h"

#include "engine/estimate.h"

namespace varnok {

Measurements InInchesAndPounds(Measurements m, Units units) {
  if (units.length == LengthUnit::kCentimetre) {
    for (double* length :
         {&m.height, &m.abdomen, &m.neck, &m.hips, &m.forearm, &m.wrist}) {
      *length *= kInchesPerCentimetre;
    }
  }
  if (units.weight == WeightUnit::kKilogram) m.weight *= kPoundsPerKilogram;
  return m;
}

LimitFailure MaleLimitFailure(const Measurements& m, Units units) {
  if (!WithinLimits(m.abdomen - m.neck, 5, 40)) {
    return {kDifferenceLimits.For(units.length), Field::kDifference};
  }
  if (!WithinLimits(m.height, 60, 84)) {
    return {kMaleHeightLimits.For(units.length), Field::kHeight};
  }
  return {};
}

LimitFailure FemaleLimitFailure(Standard standard, const Measurements& m,
                                Units units) {
  if (!WithinLimits(m.neck, 5, 15)) {
    return {kNeckLimits.For(units.length), Field::kNeck};
  }
  if (!WithinLimits(m.weight, 89.99, 270)) {
    return {kWeightLimits.For(units.weight), Field::kWeight};
  }
  if (!WithinLimits(m.hips, 30, 53)) {
    return {kHipsLimits.For(units.length), Field::kHips};
  }
  if (standard == Standard::k2006) {
    if (!WithinLimits(m.height, 57.99, 77.5)) {
      return {kHeight2006Limits.For(units.length), Field::kHeight};
    }
    return {};
  }
  if (!WithinLimits(m.height, 54.99, 84)) {
    return {kFemaleHeightLimits.For(units.length), Field::kHeight};
  }
  if (!WithinLimits(m.wrist, 5, 15)) {
    return {kWristLimits.For(units.length), Field::kWrist};
  }
  if (!WithinLimits(m.forearm, 5, 15)) {
    return {kForearmLimits.For(units.length), Field::kForearm};
  }
  return {};
}

}  // namespace varnok
