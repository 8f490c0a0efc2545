// The waist-to-height ratio: every rounding rule at its edges, the spread,
// centimetres read exactly, the ranges in both units, texts that are not
// numbers, the largest waist, the confirmation, and every half-inch height
// against an exact rational computation of its own.
#include "engine/whtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

namespace varnok {
namespace {

WhtrEstimate Whtr(std::string_view height, std::vector<std::string_view> waist,
                  LengthUnit unit = LengthUnit::kInch) {
  return EstimateWhtr(height, waist, unit);
}

TEST(Whtr, ResultLinesAtTheLimit) {
  struct Case {
    const char* name;
    const char* height;
    std::vector<std::string_view> waist;
    const char* line;
  };
  const Case cases[] = {
      // 35.167 / 64 = 0.54948
      {"just below", "64", {"35", "35", "35.5"}, "0.549 Meets the standard"},
      // 38.5 / 70 = 0.55 exactly
      {"at the limit",
       "70",
       {"38.5", "38.5", "38.5"},
       "0.550 Does not meet the standard"},
      // 38.75 / 70.5 = 0.54965: dropped to 0.549, where rounding gives 0.550
      {"truncated, not rounded, below the limit",
       "70.5",
       {"38.5", "39"},
       "0.549 Meets the standard"},
      // 35 / 64 = 0.546875
      {"truncated, not rounded",
       "64",
       {"35", "35", "35"},
       "0.546 Meets the standard"},
      {"above",
       "64",
       {"35.5", "35.5", "35"},
       "0.552 Does not meet the standard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WhtrEstimate estimate = Whtr(c.height, c.waist);
    ASSERT_TRUE(estimate.accepted()) << estimate.message;
    EXPECT_EQ(WhtrResultLine(estimate), c.line);
  }
}

TEST(Whtr, HeightToTheNearestHalfInchAQuarterGoingUp) {
  const std::pair<const char*, int> cases[] = {
      {"70", 140},    {"70.24", 140}, {"70.25", 141},         {"70.5", 141},
      {"70.74", 141}, {"70.75", 142}, {"70.2499999999", 140}, {"69.75", 140},
      {"48", 96},     {"96", 192},
  };
  for (const auto& [text, halfInches] : cases) {
    SCOPED_TRACE(text);
    const WhtrEstimate estimate = Whtr(text, {"35"});
    ASSERT_TRUE(estimate.accepted()) << estimate.message;
    EXPECT_EQ(estimate.heightHalfInches, halfInches);
  }
}

TEST(Whtr, ReadingsToTheHalfInchBelow) {
  const std::pair<const char*, int> cases[] = {
      {"38", 76},   {"38.49", 76}, {"38.4999999999", 76},
      {"38.5", 77}, {"38.99", 77}, {"39", 78},
      {"20", 40},   {"70", 140},
  };
  for (const auto& [text, halfInches] : cases) {
    SCOPED_TRACE(text);
    const WhtrEstimate estimate = Whtr("70", {text});
    ASSERT_TRUE(estimate.accepted()) << estimate.message;
    EXPECT_EQ(estimate.readingHalfInches[0], halfInches);
  }
}

TEST(Whtr, ReadingsMoreThanAnInchApartAfterRoundingAreRefused) {
  struct Case {
    std::vector<std::string_view> waist;
    bool accepted;
  };
  const Case cases[] = {
      {{"37", "38", "37.5"}, true},  // exactly an inch
      {{"37", "38.49"}, true},       // 37 and 38 once rounded
      {{"37.4", "38.4"}, true},      // 37 and 38
      {{"37", "38.5"}, false},       // an inch and a half
      {{"36.99", "38"}, false},      // 36.5 and 38
      {{"38", "38", "36.5"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.waist));
    const WhtrEstimate estimate = Whtr("70", c.waist);
    EXPECT_EQ(estimate.accepted(), c.accepted);
    if (!c.accepted) {
      EXPECT_STREQ(
          estimate.message,
          "Waist readings differ by more than 1 inch: take all three again.");
      EXPECT_EQ(estimate.field, WhtrField::kSpread);
      EXPECT_EQ(estimate.reading, -1);
    }
  }
}

TEST(Whtr, AverageToThreeDecimalsAHalfGoingUp) {
  struct Case {
    std::vector<std::string_view> waist;
    int average;
  };
  const Case cases[] = {
      {{"37.5", "38", "38"}, 37833},    // 37.8333...
      {{"37.5", "37.5", "38"}, 37667},  // 37.6666...
      {{"37.5", "38"}, 37750},         {{"38.9"}, 38500},
      {{"", "38", "", "38.5"}, 38250},  // empty texts left out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.waist));
    const WhtrEstimate estimate = Whtr("70", c.waist);
    ASSERT_TRUE(estimate.accepted()) << estimate.message;
    EXPECT_EQ(estimate.averageThousandths, c.average);
    EXPECT_EQ(ThousandthsText(estimate.averageThousandths).size(), 6u);
  }
}

TEST(Whtr, CentimetresConvertExactlyBeforeRounding) {
  struct Case {
    const char* height;
    const char* reading;
    int heightHalfInches;
    int readingHalfInches;
  };
  const Case cases[] = {
      {"177.8", "88.9", 140, 70},           // 70 in, 35 in exactly
      {"177.8", "88.8999999999", 140, 69},  // a hair below 35 in
      {"177.165", "88.9", 140, 70},         // 69.75 in goes up
      {"177.1649", "88.9", 139, 70},        // a hair below 69.75 in
      {"121.92", "50.8", 96, 40},          {"243.84", "177.8", 192, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height + std::string(" ") + c.reading);
    const WhtrEstimate estimate =
        Whtr(c.height, {c.reading}, LengthUnit::kCentimetre);
    ASSERT_TRUE(estimate.accepted()) << estimate.message;
    EXPECT_EQ(estimate.heightHalfInches, c.heightHalfInches);
    EXPECT_EQ(estimate.readingHalfInches[0], c.readingHalfInches);
  }
}

TEST(Whtr, RangesIncludeTheirBoundsInBothUnits) {
  struct Case {
    LengthUnit unit;
    const char* height;
    const char* reading;
    bool accepted;
    WhtrField field;
  };
  constexpr LengthUnit kIn = LengthUnit::kInch;
  constexpr LengthUnit kCm = LengthUnit::kCentimetre;
  const Case cases[] = {
      {kIn, "48", "20", true, WhtrField::kNone},
      {kIn, "96", "70", true, WhtrField::kNone},
      {kIn, "47.99", "30", false, WhtrField::kHeight},
      {kIn, "96.01", "30", false, WhtrField::kHeight},
      {kIn, "70", "19.99", false, WhtrField::kWaist},
      {kIn, "70", "70.01", false, WhtrField::kWaist},
      {kCm, "121.92", "50.8", true, WhtrField::kNone},
      {kCm, "243.84", "177.80", true, WhtrField::kNone},
      {kCm, "121.91", "80", false, WhtrField::kHeight},
      {kCm, "243.85", "80", false, WhtrField::kHeight},
      {kCm, "180", "50.79", false, WhtrField::kWaist},
      {kCm, "180", "177.81", false, WhtrField::kWaist},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height + std::string(" ") + c.reading);
    // Three alike, so that 20 and 70 in are not refused for their spread.
    const WhtrEstimate estimate =
        Whtr(c.height, {c.reading, c.reading, c.reading}, c.unit);
    EXPECT_EQ(estimate.accepted(), c.accepted);
    EXPECT_EQ(estimate.field, c.field);
  }
}

TEST(Whtr, TextsThatAreNotNumbersAreRefusedNamingTheField) {
  const char* const texts[] = {"", "abc", "1.2.3", "-5", "0x10", "1e2", " 5",
                               "5 ", ".", "+5", "70,5", "7\t0",
                               "\xd9\xa7\xd9\xa0",
                               // 21 characters, a value in range
                               "70.000000000000000000"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const WhtrEstimate height = Whtr(text, {"35"});
    EXPECT_EQ(height.field, WhtrField::kHeight);
    EXPECT_STREQ(height.message,
                 "Height must be a number from 48 to 96 inches.");
    const WhtrEstimate centimetres =
        Whtr(text, {"35"}, LengthUnit::kCentimetre);
    EXPECT_STREQ(centimetres.message,
                 "Height must be a number from 121.92 to 243.84 cm.");
    if (*text == '\0') continue;  // an empty reading is left out
    const WhtrEstimate reading = Whtr("70", {"35", "", text});
    EXPECT_EQ(reading.field, WhtrField::kWaist);
    EXPECT_EQ(reading.reading, 2);
    EXPECT_EQ(reading.readingCount, 1u);
    EXPECT_STREQ(reading.message,
                 "Waist reading 3 must be a number from 20 to 70 inches.");
  }
  // Twenty characters are still read.
  EXPECT_TRUE(Whtr("70.00000000000000000", {"35"}).accepted());
  // An embedded NUL is not the end of the text.
  EXPECT_FALSE(Whtr(std::string_view("70\0"
                                     "5",
                                     4),
                    {"35"})
                   .accepted());
}

TEST(Whtr, ReadingsGivenAndLeftOut) {
  const WhtrEstimate none = Whtr("70", {"", "", ""});
  EXPECT_EQ(none.field, WhtrField::kWaist);
  EXPECT_EQ(none.reading, 0);
  EXPECT_STREQ(none.message,
               "Waist reading 1 must be a number from 20 to 70 inches.");
  const WhtrEstimate noneInCm = Whtr("180", {}, LengthUnit::kCentimetre);
  EXPECT_STREQ(noneInCm.message,
               "Waist reading 1 must be a number from 50.80 to 177.80 cm.");
  const WhtrEstimate four = Whtr("70", {"35", "35", "", "35", "35"});
  EXPECT_EQ(four.field, WhtrField::kWaist);
  EXPECT_EQ(four.reading, 4);
  EXPECT_STREQ(four.message, "No more than three waist readings are taken.");
  const WhtrEstimate second = Whtr("70", {"35", "90"}, LengthUnit::kInch);
  EXPECT_EQ(second.reading, 1);
  EXPECT_STREQ(second.message,
               "Waist reading 2 must be a number from 20 to 70 inches.");
}

TEST(Whtr, LargestWaistMeetingTheStandard) {
  struct Case {
    const char* height;
    LengthUnit unit;
    int largest;
    const char* line;
  };
  const Case cases[] = {
      // 0.55 x 70 = 38.5 exactly: strictly below it.
      {"70", LengthUnit::kInch, 76,
       "Largest waist meeting the standard at 70.0 in: 38.0 in"},
      {"69", LengthUnit::kInch, 75,
       "Largest waist meeting the standard at 69.0 in: 37.5 in"},
      {"48", LengthUnit::kInch, 52,
       "Largest waist meeting the standard at 48.0 in: 26.0 in"},
      {"96", LengthUnit::kInch, 105,
       "Largest waist meeting the standard at 96.0 in: 52.5 in"},
      {"177.8", LengthUnit::kCentimetre, 76,
       "Largest waist meeting the standard at 177.80 cm: 96.52 cm"},
      {"121.92", LengthUnit::kCentimetre, 52,
       "Largest waist meeting the standard at 121.92 cm: 66.04 cm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const WhtrEstimate in = Whtr(c.height, {"50.8"}, c.unit);
    ASSERT_TRUE(in.accepted()) << in.message;
    EXPECT_EQ(in.largestWaistHalfInches, c.largest);
    EXPECT_EQ(LargestWaistLine(in, c.unit), c.line);
    // It meets the standard, and half an inch more does not.
    const int more[] = {c.largest + 1};
    const int largest[] = {c.largest};
    EXPECT_TRUE(EstimateWhtrHalfInches(in.heightHalfInches, largest).meets);
    EXPECT_FALSE(EstimateWhtrHalfInches(in.heightHalfInches, more).meets);
  }
}

TEST(Whtr, TextsOfValues) {
  EXPECT_EQ(HalfInchesText(77, LengthUnit::kInch), "38.5 in");
  EXPECT_EQ(HalfInchesText(77, LengthUnit::kCentimetre), "97.79 cm");
  EXPECT_EQ(HalfInchesText(40, LengthUnit::kCentimetre), "50.80 cm");
  EXPECT_EQ(HalfInchesText(1, LengthUnit::kCentimetre), "1.27 cm");
  EXPECT_EQ(ThousandthsText(547), "0.547");
  EXPECT_EQ(ThousandthsText(7), "0.007");
  EXPECT_EQ(ThousandthsText(37050), "37.050");
  const std::tuple<const char*, LengthUnit, int> lengths[] = {
      {"88.8999999999", LengthUnit::kCentimetre, 34999},
      {"88.9", LengthUnit::kCentimetre, 35000},
      {"70.2499", LengthUnit::kInch, 70249},
      {"999.999", LengthUnit::kInch, 999999},
      {"1000", LengthUnit::kInch, -1},
      {"1.2.3", LengthUnit::kInch, -1},
  };
  for (const auto& [text, unit, thousandths] : lengths) {
    EXPECT_EQ(ThousandthsOfInch(text, unit), thousandths) << text;
  }
}

TEST(Whtr, HalfInchValuesAreCheckedAsTexts) {
  const int readings[] = {76, 76, 77};
  const WhtrEstimate estimate = EstimateWhtrHalfInches(140, readings);
  ASSERT_TRUE(estimate.accepted());
  EXPECT_EQ(estimate.averageThousandths, 38167);
  EXPECT_EQ(estimate.ratioThousandths, 545);
  const int spread[] = {76, 79};
  EXPECT_EQ(EstimateWhtrHalfInches(140, spread).field, WhtrField::kSpread);
  const int outside[] = {76, 141};
  EXPECT_EQ(EstimateWhtrHalfInches(140, outside).reading, 1);
  const int four[] = {76, 76, 76, 76};
  EXPECT_EQ(EstimateWhtrHalfInches(140, four).reading, 3);
  EXPECT_EQ(EstimateWhtrHalfInches(95, readings).field, WhtrField::kHeight);
  EXPECT_EQ(EstimateWhtrHalfInches(193, readings).field, WhtrField::kHeight);
  EXPECT_EQ(EstimateWhtrHalfInches(140, {}).field, WhtrField::kWaist);
}

TEST(Whtr, ConfirmationIsTheResultOfRecord) {
  const WhtrEstimate over = Whtr("70", {"38.5", "38.5", "38.5"});
  ASSERT_TRUE(NeedsConfirmation(over));
  EXPECT_EQ(ResultOfRecord(over, nullptr), nullptr);

  // The second team measures the same height; the readings are its own.
  const std::vector<std::string_view> lower = {"38", "38", "38.4"};
  const WhtrEstimate confirmation = ConfirmWhtr(over, lower, LengthUnit::kInch);
  ASSERT_TRUE(confirmation.accepted()) << confirmation.message;
  EXPECT_EQ(confirmation.heightHalfInches, 140);
  EXPECT_EQ(WhtrResultLine(confirmation), "0.542 Meets the standard");
  EXPECT_EQ(ResultOfRecord(over, &confirmation), &confirmation);

  const std::vector<std::string_view> apart = {"36", "38.5"};
  const WhtrEstimate refused = ConfirmWhtr(over, apart, LengthUnit::kInch);
  EXPECT_EQ(refused.field, WhtrField::kSpread);
  EXPECT_EQ(ResultOfRecord(over, &refused), nullptr);

  const std::vector<std::string_view> inCm = {"97.79"};
  const WhtrEstimate metric = ConfirmWhtr(over, inCm, LengthUnit::kCentimetre);
  EXPECT_EQ(WhtrResultLine(metric), "0.550 Does not meet the standard");

  // A first measurement that meets the standard is not confirmed.
  const WhtrEstimate under = Whtr("70", {"38"});
  EXPECT_FALSE(NeedsConfirmation(under));
  EXPECT_EQ(ResultOfRecord(under, &confirmation), &under);
  EXPECT_STREQ(ConfirmWhtr(under, lower, LengthUnit::kInch).message,
               "Only a ratio of 0.550 or more is confirmed.");
  const WhtrEstimate bad = Whtr("7", {"38"});
  EXPECT_FALSE(NeedsConfirmation(bad));
  EXPECT_EQ(ResultOfRecord(bad, nullptr), &bad);
}

// An exact fraction of positive integers, kept in lowest terms.
struct Fraction {
  std::int64_t num;
  std::int64_t den;
};
Fraction Make(std::int64_t num, std::int64_t den) {
  const std::int64_t g = std::gcd(num, den);
  return {num / g, den / g};
}
Fraction Times(Fraction a, Fraction b) {
  return Make(a.num * b.num, a.den * b.den);
}
Fraction Over(Fraction a, Fraction b) {
  return Make(a.num * b.den, a.den * b.num);
}
bool Less(Fraction a, Fraction b) { return a.num * b.den < b.num * a.den; }
std::int64_t Floor(Fraction a) { return a.num / a.den; }

std::string Format(const char* format, int whole, int part) {
  char text[32];
  std::snprintf(text, sizeof text, format, whole, part);
  return text;
}

// Every half-inch height, each taken a quarter inch short (it goes up), with
// three readings around its limit, each taken just under the next half inch
// (it goes down); and the same exact values in centimetres.
TEST(Whtr, AgreesWithExactFractionsAtEveryHeight) {
  const Fraction kLimit = Make(55, 100);
  int compared = 0;
  for (int h = kWhtrMinHeightHalfInches; h <= kWhtrMaxHeightHalfInches; ++h) {
    // Height h/2 in; a quarter short reads "69.75" for h = 140.
    const int quarters = 2 * h - (h > kWhtrMinHeightHalfInches ? 1 : 0);
    const std::string heightIn =
        Format("%d.%02d", quarters / 4, quarters % 4 * 25);
    const std::string heightCm =
        Format("%d.%02d", h * 127 / 100, h * 127 % 100);
    // The largest waist, found by counting up.
    int largest = 0;
    while (Less(Make(largest + 1, h), kLimit)) ++largest;
    const int centre = 11 * h / 20;
    for (int a = centre - 4; a <= centre + 4; ++a) {
      for (int b = centre - 4; b <= centre + 4; ++b) {
        for (int c = centre - 4; c <= centre + 4; ++c) {
          const int r[] = {a, b, c};
          std::string in[3], cm[3];
          for (int i = 0; i < 3; ++i) {
            in[i] = Format("%d.%d9", r[i] / 2, r[i] % 2 * 5 + 4);
            cm[i] = Format("%d.%02d", r[i] * 127 / 100, r[i] * 127 % 100);
          }
          const std::vector<std::string_view> inTexts = {in[0], in[1], in[2]};
          const std::vector<std::string_view> cmTexts = {cm[0], cm[1], cm[2]};
          const WhtrEstimate inches =
              EstimateWhtr(heightIn, inTexts, LengthUnit::kInch);
          const WhtrEstimate centimetres =
              EstimateWhtr(heightCm, cmTexts, LengthUnit::kCentimetre);

          const bool apart = std::max({a, b, c}) - std::min({a, b, c}) > 2;
          // The average to the nearest thousandth, a half going up.
          const Fraction thousandths = Make(1000 * (a + b + c), 6);
          std::int64_t recorded = Floor(thousandths);
          if (!Less(Make(2 * (thousandths.num - recorded * thousandths.den),
                         thousandths.den),
                    Make(1, 1))) {
            ++recorded;
          }
          const Fraction ratio = Over(Make(recorded, 1000), Make(h, 2));
          const std::int64_t ratioThousandths =
              Floor(Times(ratio, Make(1000, 1)));
          for (const WhtrEstimate* e : {&inches, &centimetres}) {
            SCOPED_TRACE(Format("height %d/2, readings %d", h, a) +
                         Format(" %d %d", b, c));
            ASSERT_EQ(e->heightHalfInches, h) << heightIn << " " << heightCm;
            ASSERT_EQ(e->largestWaistHalfInches, largest);
            if (apart) {
              ASSERT_EQ(e->field, WhtrField::kSpread);
              continue;
            }
            ASSERT_TRUE(e->accepted()) << e->message;
            ASSERT_EQ(e->readingHalfInches[0], a);
            ASSERT_EQ(e->averageThousandths, recorded);
            ASSERT_EQ(e->ratioThousandths, ratioThousandths);
            ASSERT_EQ(e->meets, Less(ratio, kLimit));
            ++compared;
          }
        }
      }
    }
  }
  EXPECT_GT(compared, 20000);
}

}  // namespace
}  // namespace varnok
