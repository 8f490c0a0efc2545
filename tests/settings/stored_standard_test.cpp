// The calls that read the stored standard themselves, and the stored
// standard as the programs read it once per action.
#include "settings/stored_standard.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/compute.h"
#include "engine/estimate.h"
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
  EXPECT_EQ(EstimateMaleBfp(70, 36, 16, 0, message), 19);
  ASSERT_EQ(WriteStandardPreference(111), 1);
  EXPECT_EQ(EstimateMaleBfp(70, 36, 16, 0, message), 99.48 - 79.83);
  EXPECT_EQ(
      EstimateFemaleBfp(64, 150, 38, 10, 13, 6, 0, 0, message, 0),
      EstimateFemaleBfp(Standard::k1987, 64, 150, 38, 10, 13, 6,
                        LengthUnit::kInch, WeightUnit::kPound, message, 0));
  ASSERT_EQ(WriteStandardPreference(222), 1);
  EXPECT_STREQ(message, "");
  EXPECT_EQ(EstimateFemaleBfp(64, 150, 38, 10, 13, 6, 0, 0, message, 0),
            kRejected);
  EXPECT_STREQ(message, "Abdomen must not 0.");
}

TEST(StoredStandard, VerdictReadsIt) {
  testing::ScopedConfigHome home;
  char text[kVerdictCapacity];
  FormVerdict(27, 45, 180, 0, text, false);
  EXPECT_STREQ(
      text,
      ("Overweight!   Your BFP must be less than 26%" + Lose("1.8")).c_str());
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), platform::RegStatus::kOk);
  ASSERT_EQ(WriteStandardPreference(333), 1);
  FormVerdict(27, 45, 180, 0, text, false);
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
