#include "records/save_checks.h"

#include "engine/estimate.h"
#include "engine/field_text.h"
#include "engine/limits.h"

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
  if (const char* failure =
          MaleLimitFailure(abdomen - neck, height, heightUnit)) {
    return Fail(message, failure);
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

  if (const char* failure =
          FemaleLimitFailure(standard, neck, weight, hips, height, wrist,
                             forearm, heightUnit, weightUnit)) {
    return Fail(message, failure);
  }
  // Under the 2006 standard wrist, forearm and age are not checked.
  if (standard == kStandard2006) return true;
  if (!(age >= 17)) return Fail(message, "Age must be Grater than 16");
  return true;
}

}  // namespace varnok
