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

// The three classic standards, AR 600-9 of 10 June 1987, AR 600-9 of 1 Sep
// 2006 (the chart method, and the default), AR 40-501, and the one-site tape
// test of 2023 (Army Directive 2023-11), which has a dialog of its own.
enum class Standard { k1987, k2006, kAr40501, kOneSite2023 };

// Their stored codes, 111, 222, 333 and 2023.
constexpr int CodeOf(Standard standard) {
  switch (standard) {
    case Standard::k1987:
      return 111;
    case Standard::kAr40501:
      return 333;
    case Standard::kOneSite2023:
      return 2023;
    case Standard::k2006:
      break;
  }
  return 222;
}
// The standard of a stored code; nothing for any other number.
constexpr std::optional<Standard> StandardOfCode(int code) {
  switch (code) {
    case 111:
      return Standard::k1987;
    case 222:
      return Standard::k2006;
    case 333:
      return Standard::kAr40501;
    case 2023:
      return Standard::kOneSite2023;
    default:
      return std::nullopt;
  }
}
// The standards the calculator pages and their preference know.
constexpr bool IsClassic(Standard standard) {
  return standard != Standard::kOneSite2023;
}
// As the pages read a code: any number but 111, 222 or 333 is the 2006
// standard, the one-site code included (as older versions read it).
constexpr Standard StandardOrDefault(int code) {
  const std::optional<Standard> standard = StandardOfCode(code);
  return standard && IsClassic(*standard) ? *standard : Standard::k2006;
}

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

}  // namespace varnok

#endif  // VARNOK_ENGINE_TYPES_H_
