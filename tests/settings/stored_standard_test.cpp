// The stored standard as the programs read it once per action, and the
// engine's results under it.
#include <gtest/gtest.h>

#include <string>

#include "engine/compute.h"
#include "engine/estimate.h"
#include "engine/verdict.h"
#include "platform/registry.h"
#include "settings/preferences.h"
#include "tests/support/config_home.h"

namespace varnok {
namespace {

std::string Lose(const char* amount) {
  return std::string("   Decrease your body fat by ") + amount + " lbs.";
}

TEST(StoredStandard, PicksTheMethod) {
  testing::ScopedConfigHome home;
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), platform::RegStatus::kOk);
  char message[kMessageCapacity] = "";
  // No stored standard: the 2006 chart.
  const auto male = [&] {
    return EstimateMaleBfp(ReadStandard(), 70, 36, 16, LengthUnit::kInch,
                           message);
  };
  const auto female = [&] {
    return EstimateFemaleBfp(ReadStandard(), 64, 150, 38, 10, 13, 6,
                             LengthUnit::kInch, WeightUnit::kPound, message, 0);
  };
  EXPECT_EQ(male(), 19);
  ASSERT_EQ(WriteStandardPreference(111), 1);
  EXPECT_EQ(male(), 99.48 - 79.83);
  EXPECT_EQ(female(), EstimateFemaleBfp(Standard::k1987, 64, 150, 38, 10, 13, 6,
                                        LengthUnit::kInch, WeightUnit::kPound,
                                        message, 0));
  ASSERT_EQ(WriteStandardPreference(222), 1);
  EXPECT_STREQ(message, "");
  EXPECT_EQ(female(), kRejected);
  EXPECT_STREQ(message, "Abdomen must not 0.");
}

TEST(StoredStandard, VerdictReadsIt) {
  testing::ScopedConfigHome home;
  char text[kVerdictCapacity];
  const auto verdict = [&] {
    FormVerdict(ReadStandard(), 27, 45, 180, WeightUnit::kPound, text,
                Sex::kMale);
  };
  verdict();
  EXPECT_STREQ(
      text,
      ("Overweight!   Your BFP must be less than 26%" + Lose("1.8")).c_str());
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), platform::RegStatus::kOk);
  ASSERT_EQ(WriteStandardPreference(333), 1);
  verdict();
  EXPECT_STREQ(text, "Your BFP is OK");
}

TEST(StoredStandard, ComputeUnderTheStoredOne) {
  testing::ScopedConfigHome home;
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), platform::RegStatus::kOk);
  const MeasurementTexts fields{.age = "25",
                                .height = "70",
                                .weight = "180",
                                .abdomen = "36",
                                .neck = "16"};
  EXPECT_STREQ(Compute(Sex::kMale, fields, {}, ReadStandard()).text,
               "19.00% Your BFP is OK");
  ASSERT_EQ(WriteStandardPreference(111), 1);
  EXPECT_STREQ(Compute(Sex::kMale, fields, {}, ReadStandard()).text,
               "19.65% Your BFP is OK");
}

}  // namespace
}  // namespace varnok
