// The one-site tape test: the equations on worked examples, every rounding
// rule at its thresholds, the average of three readings and their spread,
// centimetres and kilograms, the checks, the age groups, the ACFT exemption,
// and the standard's code.
#include "engine/one_site.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/compute.h"
#include "engine/standards.h"

namespace varnok {
namespace {

OneSiteOutcome Tape(Sex sex, const char* age, const char* weight,
                    std::vector<std::string_view> abdomen, Units units = {},
                    bool exempt = false) {
  return ComputeOneSite(sex, age, weight, abdomen, units, exempt);
}

TEST(OneSite, WorkedExamples) {
  struct Case {
    const char* name;
    Sex sex;
    const char *age, *weight;
    std::vector<std::string_view> abdomen;
    int percent;
    const char* text;
  };
  const Case cases[] = {
      // -26.97 - 0.12 x 185 + 1.99 x 34 = 18.49
      {"man of 185 lb, 34 in",
       Sex::kMale,
       "30",
       "185",
       {"34", "34", "34"},
       18,
       "18% Your BFP is OK"},
      // -9.15 - 0.015 x 150 + 1.27 x 32 = 29.24
      {"woman of 150 lb, 32 in",
       Sex::kFemale,
       "25",
       "150",
       {"32", "32", "32"},
       29,
       "29% Your BFP is OK"},
      // -26.97 - 24 + 79.6 = 28.63; the limit at 45 is 26 %.
      {"man over the limit",
       Sex::kMale,
       "45",
       "200",
       {"40", "40", "40"},
       29,
       "29% Overweight!   Your BFP must be less than 26%   Decrease your "
       "body fat by 6 lbs."},
      // -9.15 - 2.7 + 50.8 = 38.95; the limit at 19 is 30 %.
      {"young woman over the limit",
       Sex::kFemale,
       "19",
       "180",
       {"40", "40", "40"},
       39,
       "39% Overweight!   BFP must be less than 30%   Decrease your body fat "
       "by 16.2 lbs."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OneSiteOutcome outcome = Tape(c.sex, c.age, c.weight, c.abdomen);
    ASSERT_TRUE(outcome.accepted) << outcome.text;
    EXPECT_EQ(outcome.estimate.percent, c.percent);
    EXPECT_STREQ(outcome.text, c.text);
  }
}

TEST(OneSite, RoundingRulesAtTheirThresholds) {
  const std::pair<const char*, double> halfInches[] = {
      {"34", 34.0},    {"34.49", 34.0}, {"34.5", 34.5},
      {"34.99", 34.5}, {"35", 35.0},    {"34.4999999999999999999999", 34.0}};
  for (const auto& [text, rounded] : halfInches) {
    const OneSiteOutcome outcome = Tape(Sex::kMale, "30", "185", {text});
    ASSERT_TRUE(outcome.accepted) << text;
    EXPECT_EQ(outcome.estimate.readings[0], rounded) << text;
  }
  const std::pair<const char*, double> pounds[] = {
      {"184", 184},
      {"184.49", 184},
      {"184.5", 185},
      {"184.99", 185},
      {"184.4999999999999999999999", 184}};
  for (const auto& [text, rounded] : pounds) {
    const OneSiteOutcome outcome = Tape(Sex::kMale, "30", text, {"34"});
    ASSERT_TRUE(outcome.accepted) << text;
    EXPECT_EQ(outcome.estimate.weightPounds, rounded) << text;
  }
  const std::pair<int, int> percents[] = {
      {18'490, 18}, {18'500, 19}, {18'510, 19}, {19'000, 19}, {490, 0},
      {-500, 0},    {-501, -1},   {-1'500, -1}, {-1'501, -2}};
  for (const auto& [thousandths, rounded] : percents) {
    EXPECT_EQ(RoundToWholePercent(thousandths), rounded) << thousandths;
  }
}

// The equations in exact fractions, written apart from the engine's
// thousandths: men (-5394 - 24 w + 199 h) / 200, women (-18300 - 30 w +
// 1270 h) / 2000, for w pounds and h half inches; the percentage is the
// floor of that plus a half.
struct Oracle {
  long long numerator, denominator;
  long long Percent() const {
    const long long shifted = numerator + denominator / 2;
    return shifted / denominator - (shifted % denominator < 0 ? 1 : 0);
  }
  bool OnAHalf() const {
    return (numerator + denominator / 2) % denominator == 0;
  }
};
Oracle OracleOf(Sex sex, long long pounds, long long halfInches) {
  return sex == Sex::kMale
             ? Oracle{-5394 - 24 * pounds + 199 * halfInches, 200}
             : Oracle{-18300 - 30 * pounds + 1270 * halfInches, 2000};
}

// The half inches and whole pounds as the text gives them: "34" or "34.5".
std::string HalfInchText(long long halfInches) {
  return std::to_string(halfInches / 2) + (halfInches % 2 ? ".5" : "");
}

void ExpectPercent(const OneSiteOutcome& outcome, long long percent) {
  if (percent <= 0) {
    EXPECT_FALSE(outcome.accepted);
    EXPECT_STREQ(outcome.text, "Inputs are Invalid");
    return;
  }
  ASSERT_TRUE(outcome.accepted) << outcome.text;
  EXPECT_EQ(outcome.estimate.percent, percent);
  EXPECT_EQ(std::string(outcome.text).rfind(std::to_string(percent) + "% ", 0),
            0u)
      << outcome.text;
}

TEST(OneSite, EveryWholePoundAndHalfInchAgreesWithExactFractions) {
  int cases = 0, onAHalf = 0;
  for (const Sex sex : {Sex::kMale, Sex::kFemale}) {
    for (long long pounds = 80; pounds <= 400; ++pounds) {
      const std::string weight = std::to_string(pounds);
      for (long long half = 40; half <= 140; ++half) {
        const Oracle oracle = OracleOf(sex, pounds, half);
        const OneSiteOutcome outcome =
            Tape(sex, "30", weight.c_str(), {HalfInchText(half)});
        ++cases;
        const long long expected = oracle.Percent();
        onAHalf += oracle.OnAHalf() && expected > 0;
        if (expected <= 0 ? outcome.accepted
                          : outcome.estimate.percent != expected) {
          ADD_FAILURE() << (sex == Sex::kMale ? "man " : "woman ") << weight
                        << " lb, " << HalfInchText(half)
                        << " in: " << outcome.text << ", expected " << expected
                        << "%";
        }
        if (oracle.OnAHalf() && expected > 0) {
          EXPECT_EQ(outcome.estimate.formulaThousandths * oracle.denominator,
                    oracle.numerator * 1000);
        }
      }
    }
  }
  EXPECT_EQ(cases, 64'842);
  EXPECT_EQ(onAHalf, 301) << "results that land on a half";
}

// Kilograms to a tenth and centimetres to a tenth, converted by the exact
// pound (0.45359237 kg) and inch (2.54 cm).
TEST(OneSite, KilogramsAndCentimetresAgreeWithExactFractions) {
  const Units metric{LengthUnit::kCentimetre, WeightUnit::kKilogram};
  const auto tenths = [](long long n) {
    return std::to_string(n / 10) + "." + std::to_string(n % 10);
  };
  // 80 lb is 362.87 tenths of a kilogram, 400 lb 1814.37; 50.8 to 177.8 cm
  // are 20 to 70 inches.
  const auto poundsOf = [](long long kgTenths) {
    return (2 * kgTenths * 10'000'000 + 45'359'237) / (2 * 45'359'237);
  };
  const auto halfInchesOf = [](long long cmTenths) {
    return 10 * cmTenths / 127;
  };
  for (const Sex sex : {Sex::kMale, Sex::kFemale}) {
    for (long long kg = 363; kg <= 1814; ++kg) {
      for (const long long cm : {508LL, 864LL, 1000LL, 1778LL}) {
        SCOPED_TRACE(tenths(kg) + " kg, " + tenths(cm) + " cm");
        ExpectPercent(Tape(sex, "30", tenths(kg).c_str(), {tenths(cm)}, metric),
                      OracleOf(sex, poundsOf(kg), halfInchesOf(cm)).Percent());
      }
    }
    for (long long cm = 508; cm <= 1778; ++cm) {
      for (const long long kg : {363LL, 800LL, 1814LL}) {
        SCOPED_TRACE(tenths(kg) + " kg, " + tenths(cm) + " cm");
        ExpectPercent(Tape(sex, "30", tenths(kg).c_str(), {tenths(cm)}, metric),
                      OracleOf(sex, poundsOf(kg), halfInchesOf(cm)).Percent());
      }
    }
  }
  for (const char* kg : {"36.2", "181.5"}) {
    EXPECT_EQ(Tape(Sex::kMale, "30", kg, {"86.4"}, metric).estimate.field,
              Field::kWeight)
        << kg;
  }
}

TEST(OneSite, NamedCasesOfTheExactRules) {
  const Units kilograms{LengthUnit::kInch, WeightUnit::kKilogram};
  const Units centimetres{LengthUnit::kCentimetre, WeightUnit::kPound};
  struct Case {
    const char* name;
    Sex sex;
    const char *age, *weight;
    std::vector<std::string_view> abdomen;
    Units units;
    double pounds, average;
    int percent;
    const char* text;
  };
  const Case cases[] = {
      // 61.4 kg is 135.36 lb (not 135.66 by 2.2095), recorded as 135;
      // -26.97 - 16.2 + 63.68 = 20.51, over his 20 %.
      {"a man of 61.4 kg and 32 in",
       Sex::kMale,
       "20",
       "61.4",
       {"32"},
       kilograms,
       135,
       32,
       21,
       "21% Overweight!   BFP must be less than 20%   Decrease your body fat "
       "by 1.35 lbs."},
      // Whole years pick the age group: not yet 21.
      {"the same man a hair short of 21",
       Sex::kMale,
       "20.9999999999999999999999",
       "61.4",
       {"32"},
       kilograms,
       135,
       32,
       21,
       "21% Overweight!   BFP must be less than 20%   Decrease your body fat "
       "by 1.35 lbs."},
      // -9.15 - 3.165 + 43.815 = 31.5 exactly, which rounds up.
      {"a woman of 211 lb and 34.5 in",
       Sex::kFemale,
       "30",
       "211",
       {"34.5"},
       {},
       211,
       34.5,
       32,
       "32% Your BFP is OK"},
      // 88.8999999999 cm is 34.99999999996 in: a hair short of 35.
      {"ten decimals below 35 inches",
       Sex::kMale,
       "30",
       "185",
       {"88.8999999999"},
       centimetres,
       185,
       34.5,
       19,
       "19% Your BFP is OK"},
      {"88.9 cm is 35 inches",
       Sex::kMale,
       "30",
       "185",
       {"88.9"},
       centimetres,
       185,
       35,
       20,
       "20% Your BFP is OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OneSiteOutcome outcome =
        Tape(c.sex, c.age, c.weight, c.abdomen, c.units);
    ASSERT_TRUE(outcome.accepted) << outcome.text;
    EXPECT_EQ(outcome.estimate.weightPounds, c.pounds);
    EXPECT_EQ(outcome.estimate.averageInches, c.average);
    EXPECT_EQ(outcome.estimate.percent, c.percent);
    EXPECT_STREQ(outcome.text, c.text);
  }
  // Numbers the calculator keeps as doubles (records) are read as typed.
  const double reading = 88.8999999999;
  const OneSiteEstimate stored =
      EstimateOneSite(Sex::kMale, 30, 185, {&reading, 1}, centimetres);
  EXPECT_EQ(stored.readings[0], 34.5);
  const double metre = 32;
  EXPECT_EQ(
      EstimateOneSite(Sex::kMale, 20, 61.4, {&metre, 1}, kilograms).percent,
      21);
}

TEST(OneSite, DigitsBeyondAnyPrecisionStillCount) {
  struct Case {
    const char *age, *weight, *reading;
    Field field;
  };
  const std::string far(400, '0');
  const std::string above = "70." + far + "1";
  const std::string below = "19." + std::string(400, '9');
  const std::string exact = "70." + far;
  const std::string huge = std::string(400, '9');
  const Case cases[] = {
      {"30", "185", above.c_str(), Field::kAbdomen},
      {"30", "185", below.c_str(), Field::kAbdomen},
      {"30", "185", exact.c_str(), Field::kNone},
      {"30", "400.00000000000000000001", "34", Field::kWeight},
      {"30", "79.999999999999999999999", "34", Field::kWeight},
      {"80.00000000000000000001", "185", "34", Field::kAge},
      {"30", huge.c_str(), "34", Field::kWeight},
      {huge.c_str(), "185", "34", Field::kAge},
      {"30", "185", huge.c_str(), Field::kAbdomen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.age).substr(0, 30) + " " +
                 std::string(c.weight).substr(0, 30) + " " +
                 std::string(c.reading).substr(0, 30));
    const OneSiteOutcome outcome =
        Tape(Sex::kFemale, c.age, c.weight, {c.reading});
    EXPECT_EQ(outcome.estimate.field, c.field) << outcome.text;
    EXPECT_EQ(outcome.accepted, c.field == Field::kNone);
  }
}

TEST(OneSite, ReadingsAreRoundedAveragedAndRoundedAgain) {
  struct Case {
    std::vector<std::string_view> abdomen;
    std::vector<double> readings;
    double average;
  };
  const Case cases[] = {
      {{"34", "34.5", "35"}, {34, 34.5, 35}, 34.5},
      // 34.1667 rounds down to 34.
      {{"34", "34", "34.5"}, {34, 34, 34.5}, 34},
      // Each reading first: 34.2, 34.7, 34.9 are recorded 34, 34.5, 34.5.
      {{"34.2", "34.7", "34.9"}, {34, 34.5, 34.5}, 34},
      // Fewer readings are averaged as they are; empty ones are left out.
      {{"36.7", "", ""}, {36.5}, 36.5},
      {{"36", "37"}, {36, 37}, 36.5},
  };
  for (const Case& c : cases) {
    const OneSiteOutcome outcome = Tape(Sex::kMale, "30", "185", c.abdomen);
    ASSERT_TRUE(outcome.accepted) << outcome.text;
    const OneSiteEstimate& e = outcome.estimate;
    ASSERT_EQ(e.readingCount, c.readings.size());
    for (std::size_t i = 0; i < c.readings.size(); ++i) {
      EXPECT_EQ(e.readings[i], c.readings[i]);
    }
    EXPECT_EQ(e.averageInches, c.average);
  }
}

TEST(OneSite, ReadingsMoreThanAnInchApartAreTakenAgain) {
  EXPECT_TRUE(Tape(Sex::kMale, "30", "185", {"34", "35", "34.5"}).accepted)
      << "exactly an inch apart";
  // 35.4 is recorded as 35: an inch from 34.
  EXPECT_TRUE(Tape(Sex::kMale, "30", "185", {"34", "35.4", "34.5"}).accepted);
  const OneSiteOutcome apart =
      Tape(Sex::kMale, "30", "185", {"34", "35.5", "34"});
  EXPECT_FALSE(apart.accepted);
  EXPECT_EQ(apart.estimate.field, Field::kAbdomen);
  EXPECT_STREQ(apart.text,
               "Abdomen readings differ by more than 1 inch: take all three "
               "again.");
  const OneSiteOutcome cm =
      Tape(Sex::kMale, "30", "185", {"86.36", "90.17", "86.36"},
           {LengthUnit::kCentimetre, WeightUnit::kPound});
  EXPECT_STREQ(cm.text,
               "Abdomen readings differ by more than 2.54 cm: take all three "
               "again.");
}

TEST(OneSite, CentimetresAndKilogramsAreConvertedFirst) {
  // 88.9 cm is 35 inches exactly, and must not fall a hair short of it; 83.92
  // kg is 185.01 lb, recorded as 185.
  const OneSiteOutcome metric =
      Tape(Sex::kMale, "30", "83.92", {"88.9", "88.9", "88.9"},
           {LengthUnit::kCentimetre, WeightUnit::kKilogram});
  const OneSiteOutcome imperial =
      Tape(Sex::kMale, "30", "185", {"35", "35", "35"});
  ASSERT_TRUE(metric.accepted) << metric.text;
  EXPECT_EQ(metric.estimate.weightPounds, 185);
  EXPECT_EQ(metric.estimate.averageInches, 35);
  EXPECT_EQ(metric.estimate.percent, imperial.estimate.percent);
  EXPECT_STREQ(metric.text, imperial.text);
}

TEST(OneSite, ChecksComeInOrderInTheUnitsWording) {
  struct Case {
    const char* name;
    const char *age, *weight;
    std::vector<std::string_view> abdomen;
    Units units;
    Field field;
    const char* message;
  };
  const Units metric{LengthUnit::kCentimetre, WeightUnit::kKilogram};
  const Case cases[] = {
      {"age 16",
       "16",
       "185",
       {"34"},
       {},
       Field::kAge,
       "Age must be in between 17 and 80 years."},
      {"age before weight",
       "81",
       "10",
       {"1"},
       {},
       Field::kAge,
       "Age must be in between 17 and 80 years."},
      {"weight 79",
       "30",
       "79",
       {"34"},
       {},
       Field::kWeight,
       "Weight must be in between 80 and 400 lbs."},
      {"weight 401",
       "30",
       "401",
       {"34"},
       {},
       Field::kWeight,
       "Weight must be in between 80 and 400 lbs."},
      {"kilograms",
       "30",
       "36.28",
       {"86"},
       metric,
       Field::kWeight,
       "Weight must be in between 36.29 and 181.43 kg."},
      {"kilograms above",
       "30",
       "181.44",
       {"86"},
       metric,
       Field::kWeight,
       "Weight must be in between 36.29 and 181.43 kg."},
      {"reading 19.5",
       "30",
       "185",
       {"34", "19.5", "34"},
       {},
       Field::kAbdomen,
       "Abdomen must be in between 20 and 70 inches."},
      {"no reading",
       "30",
       "185",
       {},
       {},
       Field::kAbdomen,
       "Abdomen must be in between 20 and 70 inches."},
      {"centimetres",
       "30",
       "84",
       {"200"},
       metric,
       Field::kAbdomen,
       "Abdomen must be in between 50.80 and 177.80 cm."},
      {"not a number",
       "nan",
       "185",
       {"34"},
       {},
       Field::kAge,
       "Age must be in between 17 and 80 years."},
      // Only digits and one point make a number: nothing else is guessed.
      {"no age",
       "",
       "185",
       {"34"},
       {},
       Field::kAge,
       "Age must be in between 17 and 80 years."},
      {"an exponent",
       "30",
       "1.85e2",
       {"34"},
       {},
       Field::kWeight,
       "Weight must be in between 80 and 400 lbs."},
      {"a sign",
       "30",
       "+185",
       {"34"},
       {},
       Field::kWeight,
       "Weight must be in between 80 and 400 lbs."},
      {"trailing letters",
       "30",
       "185",
       {"34", "34in"},
       {},
       Field::kAbdomen,
       "Abdomen must be in between 20 and 70 inches."},
      {"two points",
       "30",
       "185",
       {"34.5.1"},
       {},
       Field::kAbdomen,
       "Abdomen must be in between 20 and 70 inches."},
      {"a point alone",
       "30",
       "185",
       {"."},
       {},
       Field::kAbdomen,
       "Abdomen must be in between 20 and 70 inches."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OneSiteOutcome outcome =
        Tape(Sex::kFemale, c.age, c.weight, c.abdomen, c.units);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.estimate.field, c.field);
    EXPECT_STREQ(outcome.text, c.message);
  }
  // The bounds themselves pass, in either unit.
  EXPECT_EQ(Tape(Sex::kMale, "17", "80", {"20"}).estimate.message, nullptr);
  EXPECT_EQ(Tape(Sex::kMale, "80", "400", {"70"}).estimate.message, nullptr);
  EXPECT_EQ(Tape(Sex::kMale, "30", "181.43", {"86"}, metric).estimate.message,
            nullptr);
  const OneSiteOutcome metricBounds =
      Tape(Sex::kMale, "30", "36.29", {"50.8", "177.8"}, metric);
  EXPECT_STREQ(metricBounds.text,
               "Abdomen readings differ by more than 2.54 cm: take all three "
               "again.")
      << "both readings pass their range; only their spread fails";
}

TEST(OneSite, LimitsAreThe2006TablesByAgeGroup) {
  // A man of 200 lb whose abdomen gives a whole percent at the limit and
  // one above it; likewise a woman.
  struct Case {
    Sex sex;
    const char* age;
    int limit;
  };
  const Case cases[] = {
      {Sex::kMale, "17", 20},   {Sex::kMale, "20", 20},
      {Sex::kMale, "21", 22},   {Sex::kMale, "27", 22},
      {Sex::kMale, "28", 24},   {Sex::kMale, "39", 24},
      {Sex::kMale, "40", 26},   {Sex::kFemale, "20", 30},
      {Sex::kFemale, "21", 32}, {Sex::kFemale, "28", 34},
      {Sex::kFemale, "40", 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sex == Sex::kMale ? "man " : "woman ") + c.age);
    // Search the readings for the limit and the limit plus one.
    int seenAt = 0, seenAbove = 0;
    for (double a = 20; a <= 70; a += 0.5) {
      const std::string reading = std::to_string(a);
      const OneSiteOutcome outcome =
          Tape(c.sex, c.age, "160", {reading, reading, reading});
      if (!outcome.accepted) continue;
      const std::string text = outcome.text;
      if (outcome.estimate.percent == c.limit) {
        ++seenAt;
        EXPECT_NE(text.find("Your BFP is OK"), std::string::npos) << text;
      } else if (outcome.estimate.percent == c.limit + 1) {
        ++seenAbove;
        EXPECT_NE(
            text.find("BFP must be less than " + std::to_string(c.limit) + "%"),
            std::string::npos)
            << text;
      }
    }
    EXPECT_GT(seenAt, 0);
    EXPECT_GT(seenAbove, 0);
  }
}

TEST(OneSite, TheAcftExemptsFromTheAssessment) {
  const OneSiteOutcome exempt =
      Tape(Sex::kMale, "30", "260", {"45", "45", "45"}, {}, true);
  EXPECT_TRUE(exempt.accepted);
  EXPECT_STREQ(exempt.text, kAcftExemptText);
  // No measurement is judged, not even a missing one.
  EXPECT_TRUE(Tape(Sex::kFemale, "", "", {}, {}, true).accepted);
}

TEST(OneSite, ComputeRunsItAsTheFourthStandard) {
  const ComputeOutcome outcome = Compute(Sex::kMale,
                                         {.age = "30",
                                          .weight = "185",
                                          .abdomen = "34",
                                          .abdomen2 = "34.5",
                                          .abdomen3 = "34"},
                                         {}, Standard::kOneSite2023);
  EXPECT_TRUE(outcome.accepted);
  EXPECT_EQ(outcome.bfp, 18);
  EXPECT_STREQ(outcome.text, "18% Your BFP is OK");
  EXPECT_EQ(CodeOf(Standard::kOneSite2023), 2023);
  EXPECT_EQ(StandardOfCode(2023), Standard::kOneSite2023);
  // Pages and their preference know the classic standards only: 2023 reads
  // as 2006 there, as older versions read it.
  EXPECT_EQ(StandardOrDefault(2023), Standard::k2006);
}

TEST(OneSite, RejectedReadingNamesTheReadingOutOfRange) {
  const struct {
    const char* name;
    std::vector<std::string_view> abdomen;
    int reading;
  } cases[] = {
      {"the first", {"19", "34", "34"}, 0},
      {"the third", {"34", "34", "71"}, 2},
      {"empty ones are counted in the index", {"", "34", "90"}, 2},
      {"and skipped in the checks", {"", "", "15"}, 2},
      {"too far apart: all of them", {"34", "35.5", "34"}, -1},
      {"none given", {"", "", ""}, -1},
      {"accepted", {"34", "34", "34"}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OneSiteOutcome outcome = Tape(Sex::kMale, "30", "185", c.abdomen);
    EXPECT_EQ(RejectedReading(outcome, c.abdomen), c.reading);
  }
  // A rejection of another field names no reading.
  const std::vector<std::string_view> bad = {"15", "15", "15"};
  EXPECT_EQ(RejectedReading(Tape(Sex::kMale, "16", "185", bad), bad), -1);
}

}  // namespace
}  // namespace varnok
