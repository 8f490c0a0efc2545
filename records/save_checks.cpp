#include "records/save_checks.h"

#include "engine/estimate.h"
#include "engine/field_text.h"

namespace varnok {
namespace {

// Bounds are inclusive; written so that a NaN is never within.
bool Within(double value, double low, double high) {
  return value >= low && value <= high;
}

bool Fail(std::string* message, std::int16_t unit, const char* first,
          const char* other) {
  *message = unit == 0 ? first : other;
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
  if (!Within(abdomen - neck, 5, 40)) {
    return Fail(message, heightUnit,
                "Difference between Abdominal and Neck must be in between 5 "
                "and 40 inches.",
                "Difference between Abdominal and Neck must be in between "
                "12.70 and 101.60 cm.");
  }
  if (!Within(height, 60, 84)) {
    return Fail(message, heightUnit,
                "Height must be in between 60 and 84 inches.",
                "Height must be in between 152.40 and 213.36 cm.");
  }
  if (!(age >= 17)) return Fail(message, 0, "Age must be Grater than 16", "");
  if (!(weight > 0)) {
    return Fail(message, 0, "Weight, Enter correct Weight.", "");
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

  if (!Within(neck, 5, 15)) {
    return Fail(message, heightUnit, "Neck must be in between 5 and 15 inches.",
                "Neck must be in between 12.70 and 38.10 cm.");
  }
  if (!Within(weight, 89.99, 270)) {
    return Fail(message, weightUnit,
                "Weight must be in between 90 and 270 lbs.",
                "Weight must be in between 40.73 and 122.20 kg.");
  }
  if (!Within(hips, 30, 53)) {
    return Fail(message, heightUnit,
                "Hips must be in between 30 and 53 inches.",
                "Hips must be in between 76.20 and 134.62 cm.");
  }
  if (standard == kStandard2006) {
    if (!Within(height, 57.99, 77.5)) {
      return Fail(message, heightUnit,
                  "Height must be in between 58 and 77.5 inches.",
                  "Height must be in between 147.32 and 196.85 cm.");
    }
    return true;
  }
  if (!Within(height, 54.99, 84)) {
    return Fail(message, heightUnit,
                "Height must be in between 55 and 84 inches.",
                "Height must be in between 139.70 and 213.36 cm.");
  }
  if (!Within(wrist, 5, 15)) {
    return Fail(message, heightUnit,
                "Wrist must be in between 5 and 15 inches.",
                "Wrist must be in between 12.70 and 38.10 cm.");
  }
  if (!Within(forearm, 5, 15)) {
    return Fail(message, heightUnit,
                "ForeArm must be in between 5 and 15 inches.",
                "ForeArm must be in between 12.70 and 38.10 cm.");
  }
  if (!(age >= 17)) return Fail(message, 0, "Age must be Grater than 16", "");
  return true;
}

}  // namespace varnok
