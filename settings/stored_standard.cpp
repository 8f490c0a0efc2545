#include "settings/stored_standard.h"

#include "engine/estimate.h"
#include "engine/verdict.h"
#include "settings/preferences.h"

namespace varnok {

double EstimateMaleBfp(double height, double abdomen, double neck,
                       std::int16_t heightUnit, std::span<char> message) {
  return EstimateMaleBfp(ReadStandard(), height, abdomen, neck,
                         LengthUnitOfIndex(heightUnit), message);
}

double EstimateFemaleBfp(double height, double weight, double hips,
                         double forearm, double neck, double wrist,
                         std::int16_t heightUnit, std::int16_t weightUnit,
                         std::span<char> message, double abdomen) {
  return EstimateFemaleBfp(ReadStandard(), height, weight, hips, forearm, neck,
                           wrist, LengthUnitOfIndex(heightUnit),
                           WeightUnitOfIndex(weightUnit), message, abdomen);
}

void FormVerdict(double bfp, double age, double weight, std::int16_t weightUnit,
                 std::span<char> text, bool female) {
  FormVerdict(ReadStandard(), bfp, age, weight, WeightUnitOfIndex(weightUnit),
              text, female ? Sex::kFemale : Sex::kMale);
}

}  // namespace varnok
