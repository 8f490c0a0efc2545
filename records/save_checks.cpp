#include "records/save_checks.h"

#include "engine/estimate.h"
#include "engine/field_text.h"
#include "engine/limit_messages.h"

namespace varnok {
namespace {

bool Fail(std::string* message, const char* text) {
  *message = text;
  return false;
}

}  // namespace

bool CheckMaleSaveInputs(const MaleFieldTexts& fields, std::int16_t heightUnit,
                         std::int16_t /*weightUnit*/, std::string* message) {
  double abdomen = ParseFieldText(fields.abdomen);
  double neck = ParseFieldText(fields.neck);
  double height = ParseFieldText(fields.height);
  const double age = ParseFieldText(fields.age);
  const double weight = ParseFieldText(fields.weight);
  if (heightUnit == 1) {
    abdomen *= kInchesPerCentimetre;
    neck *= kInchesPerCentimetre;
    height *= kInchesPerCentimetre;
  }
  if (!WithinLimits(abdomen - neck, 5, 40)) {
    return Fail(message, kDifferenceLimits.For(heightUnit));
  }
  if (!WithinLimits(height, 60, 84)) {
    return Fail(message, kMaleHeightLimits.For(heightUnit));
  }
  if (!(age >= 17)) return Fail(message, "Age must be Grater than 16");
  if (!(weight > 0)) {
    return Fail(message, "Weight, Enter correct Weight.");
  }
  return true;
}

bool CheckFemaleSaveInputs(const FemaleFieldTexts& fields,
                           std::int16_t heightUnit, std::int16_t weightUnit,
                           int standard, std::string* message) {
  double neck = ParseFieldText(fields.neck);
  double height = ParseFieldText(fields.height);
  double hips = ParseFieldText(fields.hips);
  double forearm = ParseFieldText(fields.forearm);
  double wrist = ParseFieldText(fields.wrist);
  double weight = ParseFieldText(fields.weight);
  const double age = ParseFieldText(fields.age);
  if (heightUnit == 1) {
    neck *= kInchesPerCentimetre;
    height *= kInchesPerCentimetre;
    hips *= kInchesPerCentimetre;
    forearm *= kInchesPerCentimetre;
    wrist *= kInchesPerCentimetre;
  }
  if (weightUnit == 1) weight *= kPoundsPerKilogram;

  if (!WithinLimits(neck, 5, 15)) {
    return Fail(message, kNeckLimits.For(heightUnit));
  }
  if (!WithinLimits(weight, 89.99, 270)) {
    return Fail(message, kWeightLimits.For(weightUnit));
  }
  if (!WithinLimits(hips, 30, 53)) {
    return Fail(message, kHipsLimits.For(heightUnit));
  }
  if (standard == kStandard2006) {
    if (!WithinLimits(height, 57.99, 77.5)) {
      return Fail(message, kHeight2006Limits.For(heightUnit));
    }
    return true;
  }
  if (!WithinLimits(height, 54.99, 84)) {
    return Fail(message, kFemaleHeightLimits.For(heightUnit));
  }
  if (!WithinLimits(wrist, 5, 15)) {
    return Fail(message, kWristLimits.For(heightUnit));
  }
  if (!WithinLimits(forearm, 5, 15)) {
    return Fail(message, kForearmLimits.For(heightUnit));
  }
  if (!(age >= 17)) return Fail(message, "Age must be Grater than 16");
  return true;
}

}  // namespace varnok
