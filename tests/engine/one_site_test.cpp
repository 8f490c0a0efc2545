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
  const std::pair<double, double> halfInches[] = {
      {34.0, 34.0}, {34.49, 34.0}, {34.5, 34.5}, {34.99, 34.5}, {35.0, 35.0}};
  for (const auto& [inches, rounded] : halfInches) {
    EXPECT_EQ(RoundDownToHalfInch(inches), rounded) << inches;
  }
  const std::pair<double, double> pounds[] = {
      {184.0, 184}, {184.49, 184}, {184.5, 185}, {184.99, 185}};
  for (const auto& [weight, rounded] : pounds) {
    EXPECT_EQ(RoundToPound(weight), rounded) << weight;
  }
  const std::pair<double, int> percents[] = {
      {18.49, 18}, {18.5, 19}, {18.51, 19}, {19.0, 19}, {0.49, 0}};
  for (const auto& [percent, rounded] : percents) {
    EXPECT_EQ(RoundToWholePercent(percent), rounded) << percent;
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
  // kg is 185.42 lb, recorded as 185.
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
       "36.2",
       {"86"},
       metric,
       Field::kWeight,
       "Weight must be in between 36.21 and 181.03 kg."},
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
  const OneSiteOutcome metricBounds =
      Tape(Sex::kMale, "30", "36.21", {"50.8", "177.8"}, metric);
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
