// What each standard is, in one table: its stored code, its names, the
// measurements it reads of each sex, how its result is worked out, and when
// it applied. Every caller that needs to know which fields count, how a
// standard is named or whether it is still in force asks here; the
// arithmetic itself is estimate.h's, one_site.h's and the others'.
#ifndef VARNOK_ENGINE_STANDARDS_H_
#define VARNOK_ENGINE_STANDARDS_H_

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/types.h"

namespace varnok {

// A set of measurement fields.
class FieldSet {
 public:
  constexpr FieldSet() = default;
  constexpr FieldSet(std::initializer_list<Field> fields) {
    for (const Field field : fields) bits_ |= Bit(field);
  }
  constexpr bool Has(Field field) const { return (bits_ & Bit(field)) != 0; }
  constexpr int Count() const { return std::popcount(bits_); }

 private:
  static constexpr std::uint32_t Bit(Field field) {
    return std::uint32_t{1} << static_cast<int>(field);
  }
  std::uint32_t bits_ = 0;
};

// How a standard's result is worked out; each has arithmetic of its own.
enum class Method {
  kChart,    // whole-percent charts by circumference value and height
  kFactors,  // sums of factors read from quarter-inch tables
  kOneSite,  // the one-site equations from the weight and the abdomen
};

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct StandardEntry {
  Standard standard = Standard::k2006;
  // What the preference and the records store.
  int code = 0;
  // The command line's words: the name, and another it also accepts.
  std::string_view name = {};
  std::string_view alias = {};
  // How windows, worksheets and the help file name it.
  std::string_view title = {};
  Method method = Method::kChart;
  // The measurements its estimate reads, the age and the weight included:
  // a calculator page enables Compute once all of them are filled in.
  FieldSet maleFields = {};
  FieldSet femaleFields = {};
  // Whether the calculator pages (and their preference) offer it.
  bool onPages = false;
  // Whether saving a woman's calculation asks for an age of 17 or more,
  // which only the factor standards did.
  bool femaleSaveChecksAge = false;
  // When it took effect (absent where no date is on record) and, once it
  // no longer applies to Soldiers, when and by what it was rescinded.
  std::optional<CalendarDate> effective = {};
  std::optional<CalendarDate> rescinded = {};
  std::string_view rescindedBy = {};
};

inline constexpr FieldSet kMalePageFields = {
    Field::kAge, Field::kHeight, Field::kWeight, Field::kAbdomen, Field::kNeck};

inline constexpr StandardEntry kStandards[] = {
    {.standard = Standard::k1987,
     .code = 111,
     .name = "111",
     .title = "AR 600-9 of 10 June 1987",
     .method = Method::kFactors,
     .maleFields = kMalePageFields,
     .femaleFields = {Field::kAge, Field::kHeight, Field::kWeight, Field::kNeck,
                      Field::kHips, Field::kForearm, Field::kWrist},
     .onPages = true,
     .femaleSaveChecksAge = true,
     .effective = CalendarDate{1987, 6, 10},
     .rescinded = CalendarDate{2006, 9, 1},
     .rescindedBy = "AR 600-9 of 1 September 2006"},
    {.standard = Standard::k2006,
     .code = 222,
     .name = "222",
     .title = "AR 600-9 of 1 September 2006",
     .method = Method::kChart,
     .maleFields = kMalePageFields,
     .femaleFields = {Field::kAge, Field::kHeight, Field::kWeight,
                      Field::kAbdomen, Field::kNeck, Field::kHips},
     .onPages = true,
     .femaleSaveChecksAge = false,
     .effective = CalendarDate{2006, 9, 1},
     .rescinded = CalendarDate{2023, 6, 12},
     .rescindedBy = "Army Directive 2023-11 (the one-site tape test)"},
    {.standard = Standard::kAr40501,
     .code = 333,
     .name = "333",
     .title = "AR 40-501",
     .method = Method::kFactors,
     .maleFields = kMalePageFields,
     .femaleFields = {Field::kAge, Field::kHeight, Field::kWeight, Field::kNeck,
                      Field::kHips, Field::kForearm, Field::kWrist},
     .onPages = true,
     .femaleSaveChecksAge = true,
     .rescinded = CalendarDate{2026, 7, 7},
     .rescindedBy = "Army Directive 2026-13 (the waist-to-height ratio)"},
    {.standard = Standard::kOneSite2023,
     .code = 2023,
     .name = "one-site",
     .alias = "2023",
     .title = "One-site tape test of 2023 (Army Directive 2023-11, now in AR "
              "600-9)",
     .method = Method::kOneSite,
     .maleFields = {Field::kAge, Field::kWeight, Field::kAbdomen},
     .femaleFields = {Field::kAge, Field::kWeight, Field::kAbdomen},
     .onPages = false,
     .femaleSaveChecksAge = false,
     .effective = CalendarDate{2023, 6, 12},
     .rescinded = CalendarDate{2026, 7, 7},
     .rescindedBy = "Army Directive 2026-13 (the waist-to-height ratio)"},
};

// The entry of a standard.
constexpr const StandardEntry& EntryOf(Standard standard) {
  for (const StandardEntry& entry : kStandards) {
    if (entry.standard == standard) return entry;
  }
  return kStandards[0];
}

// The fields a standard's estimate reads for one sex.
constexpr FieldSet FieldsOf(Standard standard, Sex sex) {
  const StandardEntry& entry = EntryOf(standard);
  return sex == Sex::kMale ? entry.maleFields : entry.femaleFields;
}

constexpr bool Reads(Standard standard, Sex sex, Field field) {
  return FieldsOf(standard, sex).Has(field);
}

// The stored code of a standard.
constexpr int CodeOf(Standard standard) { return EntryOf(standard).code; }

// The standard of a stored code; nothing for any other number.
constexpr std::optional<Standard> StandardOfCode(int code) {
  for (const StandardEntry& entry : kStandards) {
    if (entry.code == code) return entry.standard;
  }
  return std::nullopt;
}

// The standards the calculator pages and their preference know.
constexpr bool IsClassic(Standard standard) {
  return EntryOf(standard).onPages;
}

// As the pages read a code: any number but a page standard's is the 2006
// standard, the one-site code included (as older versions read it).
constexpr Standard StandardOrDefault(int code) {
  const std::optional<Standard> standard = StandardOfCode(code);
  return standard && IsClassic(*standard) ? *standard : Standard::k2006;
}

// The standard the command line means by `text` (its name or alias, blanks
// around it ignored, letters in any case); nothing for any other text.
std::optional<Standard> StandardNamed(std::string_view text);

// "10 June 1987": a date as the help file and the windows write it.
std::string DateText(CalendarDate date);

// When a standard applied, for labels: "from 12 June 2023 to 7 July 2026",
// "until 7 July 2026", "since 7 July 2026".
std::string AppliedText(const StandardEntry& entry);

}  // namespace varnok

#endif  // VARNOK_ENGINE_STANDARDS_H_
