#include "engine/verdict.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "engine/estimate.h"
#include "engine/field_text.h"
#include "engine/standards.h"

namespace varnok {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr char kAge[] = "Please specify correct age and press Compute again.";
constexpr char kWeight[] =
    "Please specify correct weight and press Compute again.";

std::string Verdict(int standard, bool female, double bfp, double age,
                    double weight, std::int16_t unit = 0) {
  char text[kVerdictCapacity];
  std::memset(text, '#', sizeof text);
  FormVerdict(StandardOrDefault(standard), bfp, age, weight,
              WeightUnitOfIndex(unit), text,
              female ? Sex::kFemale : Sex::kMale);
  return text;
}

std::string Lose(const char* amount) {
  return std::string("   Decrease your body fat by ") + amount + " lbs.";
}

TEST(Verdict, WorkedExamples) {
  const struct {
    const char* name;
    int standard;
    bool female;
    double bfp, age, weight;
    std::int16_t unit;
    std::string expected;
  } cases[] = {
      {"the limit itself is allowed", 222, false, 26, 45, 180, 0,
       "Your BFP is OK"},
      {"men of 40 and over are addressed", 222, false, 27, 45, 180, 0,
       "Overweight!   Your BFP must be less than 26%" + Lose("1.8")},
      {"the same man under AR 40-501", 333, false, 27, 45, 180, 0,
       "Your BFP is OK"},
      {"men under 40 are not", 333, false, 27, 25, 180, 0,
       "Overweight!   BFP must be less than 26%" + Lose("1.8")},
      {"AR 40-501 men of 40 and over", 333, false, 31, 40, 100, 0,
       "Overweight!   Your BFP must be less than 30%" + Lose("1")},
      {"1987 men of 40 and over", 111, false, 27, 60, 100, 0,
       "Overweight!   Your BFP must be less than 26%" + Lose("1")},
      {"women of 40 and over are not addressed", 222, true, 37, 50, 100, 0,
       "Overweight!   BFP must be less than 36%" + Lose("1")},
      {"woman, 1987", 111, true,
       (16.81 + 157.44) - (((3.18 + 17.60) + 39.97) + 84.07), 19, 150.6, 0,
       "Overweight!   BFP must be less than 28%" + Lose("2.15358")},
      {"kilograms lose pounds", 222, true, 35, 30, 80, 1,
       "Overweight!   BFP must be less than 34%" + Lose("1.7676")},
      {"age 16 is refused even when fine", 222, false, 10, 16, 180, 0, kAge},
      {"age 17 is accepted", 222, false, 10, 17, 180, 0, "Your BFP is OK"},
      {"weight 0 before any limit", 222, false, 90, 30, 0, 0, kWeight},
      {"weight below 0", 222, true, 90, 30, -5, 1, kWeight},
      {"an unchecked heavy man", 222, false, 23, 25, 400, 0,
       "Overweight!   BFP must be less than 22%" + Lose("4")},
      {"a rejection", 222, false, -1, 30, 180, 0, "Inputs are Invalid"},
      {"age before weight", 222, false, 20, 10, 0, 0, kAge},
      {"nan age", 222, false, 20, kNan, 180, 0, kAge},
      {"infinite age", 222, false, 20, kInf, 180, 0, kAge},
      {"nan weight", 222, false, 30, 30, kNan, 0, kWeight},
      {"infinite weight", 222, false, 30, 30, kInf, 0, kWeight},
      {"a weight that overflows in pounds", 222, false, 30, 30, 1e308, 1,
       kWeight},
      {"huge amounts switch to exponent form", 222, false, 37, 45, 1e9, 0,
       "Overweight!   Your BFP must be less than 26%" + Lose("1.1e+08")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Verdict(c.standard, c.female, c.bfp, c.age, c.weight, c.unit),
              c.expected);
  }
}

TEST(Verdict, LimitsByStandardSexAndAgeGroup) {
  // Ages between two groups belong to the lower one.
  const double ages[] = {17, 20, 20.5, 21, 27, 27.9, 28, 39, 39.99, 40, 99};
  const int group[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3};
  const struct {
    int standard;
    bool female;
    int limits[4];
  } rows[] = {
      {111, false, {20, 22, 24, 26}}, {111, true, {28, 30, 32, 34}},
      {222, false, {20, 22, 24, 26}}, {222, true, {30, 32, 34, 36}},
      {333, false, {24, 26, 28, 30}}, {333, true, {30, 32, 34, 36}},
      {5, false, {20, 22, 24, 26}},   {5, true, {30, 32, 34, 36}},
  };
  for (const auto& row : rows) {
    for (int i = 0; i < 11; ++i) {
      SCOPED_TRACE(::testing::Message()
                   << row.standard << (row.female ? " F " : " M ") << ages[i]);
      const int limit = row.limits[group[i]];
      EXPECT_EQ(BfpLimit(StandardOrDefault(row.standard),
                         row.female ? Sex::kFemale : Sex::kMale, ages[i]),
                limit);
      EXPECT_EQ(Verdict(row.standard, row.female, limit, ages[i], 100),
                "Your BFP is OK");
      const std::string over =
          Verdict(row.standard, row.female, limit + 1, ages[i], 100);
      const bool addressed = !row.female && group[i] == 3;
      EXPECT_EQ(over, std::string("Overweight!   ") +
                          (addressed ? "Your " : "") +
                          "BFP must be less than " + std::to_string(limit) +
                          "%" + Lose("1"));
    }
  }
}

TEST(Verdict, JudgementIsWhatTheTextSays) {
  const struct {
    const char* name;
    int standard;
    bool female;
    double bfp, age, weight;
    std::int16_t unit;
    VerdictKind kind;
    int limit;
    double pounds;
  } cases[] = {
      {"at the limit", 222, false, 26, 45, 180, 0, VerdictKind::kMet, 26, 0},
      {"above it", 222, false, 27, 45, 180, 0, VerdictKind::kNotMet, 26,
       (1 * 0.01) * 180},
      {"kilograms", 222, true, 35, 30, 80, 1, VerdictKind::kNotMet, 34,
       (1 * 0.01) * (80 * kPoundsPerKilogram)},
      {"AR 40-501", 333, false, 31, 40, 100, 0, VerdictKind::kNotMet, 30, 1},
      {"the one-site test keeps the 2006 limits", 2023, true, 36, 45, 150, 0,
       VerdictKind::kMet, 36, 0},
      {"young", 222, false, 10, 16, 180, 0, VerdictKind::kBadAge, 0, 0},
      {"no weight", 222, false, 10, 30, 0, 0, VerdictKind::kBadWeight, 0, 0},
      {"overflowing kilograms", 222, false, 30, 30, 1e308, 1,
       VerdictKind::kBadWeight, 0, 0},
      {"rejected", 222, false, -1, 30, 180, 0, VerdictKind::kInvalid, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Sex sex = c.female ? Sex::kFemale : Sex::kMale;
    const Standard standard = c.standard == 2023
                                  ? Standard::kOneSite2023
                                  : StandardOrDefault(c.standard);
    const Judgement judgement = JudgeBfp(standard, c.bfp, c.age, c.weight,
                                         WeightUnitOfIndex(c.unit), sex);
    EXPECT_EQ(judgement.kind, c.kind);
    EXPECT_EQ(judgement.limit, c.limit);
    EXPECT_DOUBLE_EQ(judgement.poundsToLose, c.pounds);
    char text[kVerdictCapacity];
    FormVerdict(standard, c.bfp, c.age, c.weight, WeightUnitOfIndex(c.unit),
                text, sex);
    switch (c.kind) {
      case VerdictKind::kMet:
        EXPECT_STREQ(text, "Your BFP is OK");
        break;
      case VerdictKind::kNotMet: {
        char amount[32] = {};
        *FormatG(amount, amount + sizeof amount - 1, c.pounds) = '\0';
        EXPECT_NE(std::string(text).find(Lose(amount)), std::string::npos)
            << text;
        EXPECT_NE(std::string(text).find(std::to_string(c.limit) + "%"),
                  std::string::npos)
            << text;
        break;
      }
      case VerdictKind::kBadAge:
        EXPECT_STREQ(text, kAge);
        break;
      case VerdictKind::kBadWeight:
        EXPECT_STREQ(text, kWeight);
        break;
      case VerdictKind::kInvalid:
        EXPECT_STREQ(text, "Inputs are Invalid");
        break;
    }
  }
}

TEST(Verdict, LongestTextFitsAndShortBuffersAreNeverOverrun) {
  const std::string longest =
      "Overweight!   Your BFP must be less than 26%" + Lose("1.23457e+100");
  EXPECT_EQ(longest.size() + 1, kVerdictCapacity);
  char exact[kVerdictCapacity];
  FormVerdict(Standard::k2006, 27.0, 45, 1.2345678e102, WeightUnit::kPound,
              exact, Sex::kMale);
  EXPECT_EQ(exact, longest);
  EXPECT_EQ(std::strlen(exact), kVerdictCapacity - 1);

  for (const std::size_t size : {0u, 1u, 10u, 44u, 45u, 50u}) {
    SCOPED_TRACE(size);
    char storage[kVerdictCapacity + 8];
    std::memset(storage, '#', sizeof storage);
    FormVerdict(Standard::k2006, 27.0, 45, 1.2345678e102, WeightUnit::kPound,
                std::span<char>(storage, size), Sex::kMale);
    for (std::size_t i = size; i < sizeof storage; ++i) {
      ASSERT_EQ(storage[i], '#') << "byte " << i << " written";
    }
    if (size > 0) {
      EXPECT_EQ(std::strlen(storage), size - 1);
    }
  }

  // Appending to a buffer with no terminator writes nothing.
  char full[4] = {'a', 'b', 'c', 'd'};
  AppendWeightToLose(30, 20, 100, full);
  EXPECT_EQ(std::string(full, 4), "abcd");
}

}  // namespace
}  // namespace varnok
