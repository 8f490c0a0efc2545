// The calculator's domain values: sex, standard, units, the measurement set
// and the field a rejection names, each with the one mapping to the numbers
// that files, preferences and unit boxes store. Computing with them is
// estimate.h's, verdict.h's and compute.h's job.
#ifndef VARNOK_ENGINE_TYPES_H_
#define VARNOK_ENGINE_TYPES_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace varnok {

enum class Sex { kMale, kFemale };

// The sex codes the Graph window is opened with (also the home-screen
// preference's codes): 333 the men's, 444 the women's; any code but 333
// reads as the women's.
inline constexpr int kMaleCode = 333;
inline constexpr int kFemaleCode = 444;
constexpr Sex SexOfCode(int code) {
  return code == kMaleCode ? Sex::kMale : Sex::kFemale;
}
constexpr int CodeOf(Sex sex) {
  return sex == Sex::kMale ? kMaleCode : kFemaleCode;
}

// The classic standards (AR 600-9 of 10 June 1987, AR 600-9 of 1 Sep 2006,
// the chart method and the default, and AR 40-501) and the one-site tape
// test of 2023. What each is, its code and names, are standards.h's.
enum class Standard { k1987, k2006, kAr40501, kOneSite2023 };

// The units of height and circumferences, and of weight. The values are the
// index a page's unit box selects and a record stores, which need not be one
// of the named ones: only kCentimetre and kKilogram convert, and only kInch
// and kPound give the inch and pound wording.
enum class LengthUnit : std::int16_t { kInch = 0, kCentimetre = 1 };
enum class WeightUnit : std::int16_t { kPound = 0, kKilogram = 1 };

constexpr LengthUnit LengthUnitOfIndex(int index) {
  return static_cast<LengthUnit>(index);
}
constexpr WeightUnit WeightUnitOfIndex(int index) {
  return static_cast<WeightUnit>(index);
}
constexpr std::int16_t IndexOf(LengthUnit unit) {
  return static_cast<std::int16_t>(unit);
}
constexpr std::int16_t IndexOf(WeightUnit unit) {
  return static_cast<std::int16_t>(unit);
}

struct Units {
  LengthUnit length = LengthUnit::kInch;
  WeightUnit weight = WeightUnit::kPound;
};

// The fields of the two pages, and kDifference for the abdomen-minus-neck
// check, which names no single field.
enum class Field {
  kNone,
  kAge,
  kHeight,
  kWeight,
  kAbdomen,
  kNeck,
  kHips,
  kForearm,
  kWrist,
  kDifference,
};

// A measurement set in the page's units. Men use age, height, weight,
// abdomen and neck; women all but (under a factor standard) the abdomen.
struct Measurements {
  double age = 0;
  double height = 0;
  double weight = 0;
  double abdomen = 0;
  double neck = 0;
  double hips = 0;
  double forearm = 0;
  double wrist = 0;
};

// The same as the fields' texts, before they are read as numbers. The
// one-site test may take the abdomen three times; the pages take it once.
struct MeasurementTexts {
  std::string_view age = {};
  std::string_view height = {};
  std::string_view weight = {};
  std::string_view abdomen = {};
  std::string_view neck = {};
  std::string_view hips = {};
  std::string_view forearm = {};
  std::string_view wrist = {};
  std::string_view abdomen2 = {};
  std::string_view abdomen3 = {};
};

// The measurements, one row each, keyed by their field: where each is held
// in a measurement set and its texts, and its name in the command line's
// CSV columns. Code that handles every measurement walks this list, so
// adding one is one row here (and one in the record file's list).
struct MeasurementRow {
  Field field;
  double Measurements::*value;
  std::string_view MeasurementTexts::*text;
  std::string_view name;
};
inline constexpr MeasurementRow kMeasurementRows[] = {
    {Field::kAge, &Measurements::age, &MeasurementTexts::age, "age"},
    {Field::kHeight, &Measurements::height, &MeasurementTexts::height,
     "height"},
    {Field::kWeight, &Measurements::weight, &MeasurementTexts::weight,
     "weight"},
    {Field::kAbdomen, &Measurements::abdomen, &MeasurementTexts::abdomen,
     "abdomen"},
    {Field::kNeck, &Measurements::neck, &MeasurementTexts::neck, "neck"},
    {Field::kHips, &Measurements::hips, &MeasurementTexts::hips, "hips"},
    {Field::kForearm, &Measurements::forearm, &MeasurementTexts::forearm,
     "forearm"},
    {Field::kWrist, &Measurements::wrist, &MeasurementTexts::wrist, "wrist"},
};

// The row of a measurement field; nullptr for kNone and kDifference.
constexpr const MeasurementRow* RowOf(Field field) {
  for (const MeasurementRow& row : kMeasurementRows) {
    if (row.field == field) return &row;
  }
  return nullptr;
}

}  // namespace varnok

#endif  // VARNOK_ENGINE_TYPES_H_
