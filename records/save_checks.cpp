#include "records/save_checks.h"

#include "engine/compute.h"
#include "engine/limits.h"
#include "engine/standards.h"

namespace varnok {
namespace {

constexpr SaveRefusal kAgeRefusal{"Age must be Grater than 16", Field::kAge};
constexpr SaveRefusal kWeightRefusal{"Weight, Enter correct Weight.",
                                     Field::kWeight};

}  // namespace

std::optional<SaveRefusal> CheckSaveInputs(Sex sex,
                                           const MeasurementTexts& texts,
                                           Units units, Standard standard) {
  const Measurements m = InInchesAndPounds(MeasurementsOf(sex, texts), units);
  if (sex == Sex::kMale) {
    if (const LimitFailure failure = MaleLimitFailure(m, units)) {
      return SaveRefusal{failure.message, failure.field};
    }
    if (!(m.age >= 17)) return kAgeRefusal;
    if (!(m.weight > 0)) return kWeightRefusal;
    return std::nullopt;
  }
  if (const LimitFailure failure = FemaleLimitFailure(standard, m, units)) {
    return SaveRefusal{failure.message, failure.field};
  }
  if (EntryOf(standard).femaleSaveChecksAge && !(m.age >= 17)) {
    return kAgeRefusal;
  }
  return std::nullopt;
}

}  // namespace varnok
