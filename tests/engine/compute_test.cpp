#include "engine/compute.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/registry.h"
#include "settings/preferences.h"
#include "tests/support/config_home.h"

namespace varnok {
namespace {

TEST(ComputeMale, ShowsWhatThePageShows) {
  const struct {
    const char* name;
    MaleFieldTexts fields;
    std::int16_t heightUnit, weightUnit;
    int standard;
    bool accepted;
    double bfp;
    const char* text;
  } cases[] = {
      {"chart, inches",
       {"30", "34.2", "15.3", "180", "70"},
       0,
       0,
       222,
       true,
       17,
       "17.00% Your BFP is OK"},
      {"chart, cm and kg",
       {"45", "92", "38", "80", "175"},
       1,
       1,
       222,
       true,
       23,
       "23.00% Your BFP is OK"},
      {"factor, two decimals",
       {"25", "36", "16", "180", "70"},
       0,
       0,
       111,
       true,
       99.48 - 79.83,
       "19.65% Your BFP is OK"},
      {"factor, quarter rows",
       {"45", "37.3", "15.9", "180", "69.6"},
       0,
       0,
       111,
       true,
       101.49 - 79.61,
       "21.88% Your BFP is OK"},
      {"overweight, pounds to lose",
       {"45", "36", "13", "180", "66"},
       0,
       0,
       111,
       true,
       104.12 - 78.07,
       "26.05% Overweight!   Your BFP must be less than 26%   Decrease your "
       "body fat by 0.09 lbs."},
      {"age complaint still shows the percentage",
       {"16", "34.2", "15.3", "180", "70"},
       0,
       0,
       222,
       true,
       17,
       "17.00% Please specify correct age and press Compute again."},
      {"empty weight",
       {"30", "34.2", "15.3", "", "70"},
       0,
       0,
       222,
       true,
       17,
       "17.00% Please specify correct weight and press Compute again."},
      {"pasted nan age",
       {"nan", "34.2", "15.3", "180", "70"},
       0,
       0,
       222,
       true,
       17,
       "17.00% Please specify correct age and press Compute again."},
      {"typed 30.2.3 reads as 30.2",
       {"30", "34.2", "30.2.3", "180", "70"},
       0,
       0,
       333,
       false,
       -1,
       "Difference between Abdominal and Neck must be in between 5 and 40 "
       "inches."},
      {"rejected height",
       {"30", "36", "16", "180", "59"},
       0,
       0,
       222,
       false,
       -1,
       "Height must be in between 60 and 84 inches."},
      {"empty fields",
       {"", "", "", "", ""},
       0,
       0,
       222,
       false,
       -1,
       "Difference between Abdominal and Neck must be in between 5 and 40 "
       "inches."},
      {"blank chart cell",
       {"30", "28.5", "15", "180", "61"},
       0,
       0,
       222,
       false,
       0,
       "Inputs are Invalid"},
      {"off the chart, no message",
       {"30", "36", "16", "180", "80"},
       0,
       0,
       222,
       false,
       -1,
       "Inputs are Invalid"},
      {"factor below zero",
       {"30", "20", "15", "180", "84"},
       0,
       0,
       111,
       false,
       53.44 - 85.26,
       "Inputs are Invalid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ComputeOutcome outcome =
        ComputeMale(c.fields, c.heightUnit, c.weightUnit, c.standard);
    EXPECT_EQ(outcome.accepted, c.accepted);
    EXPECT_EQ(outcome.bfp, c.bfp);
    EXPECT_STREQ(outcome.text, c.text);
  }
}

TEST(ComputeFemale, ShowsWhatThePageShows) {
  const struct {
    const char* name;
    FemaleFieldTexts fields;  // age, forearm, height, hips, neck, weight,
                              // wrist, abdomen
    std::int16_t heightUnit, weightUnit;
    int standard;
    bool accepted;
    const char* text;
  } cases[] = {
      {"factor, overweight",
       {"19", "10.1", "64.4", "38.3", "13.2", "150.6", "6.3", ""},
       0,
       0,
       111,
       true,
       "29.43% Overweight!   BFP must be less than 28%   Decrease your body "
       "fat by 2.15358 lbs."},
      {"chart reads the hidden fields as they are",
       {"30", "", "64", "38.3", "13.2", "150", "", "30.8"},
       0,
       0,
       222,
       true,
       "31.00% Your BFP is OK"},
      {"abdomen left at 0 under 2006",
       {"30", "10", "64", "38", "13", "150", "6", ""},
       0,
       0,
       222,
       false,
       "Abdomen must not 0."},
      {"cm wording",
       {"30", "10", "64", "38", "40", "150", "6", "31"},
       1,
       0,
       222,
       false,
       "Neck must be in between 12.70 and 38.10 cm."},
      {"kg wording",
       {"30", "10", "64", "38", "13", "20", "6", "31"},
       0,
       1,
       333,
       false,
       "Weight must be in between 40.73 and 122.20 kg."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ComputeOutcome outcome =
        ComputeFemale(c.fields, c.heightUnit, c.weightUnit, c.standard);
    EXPECT_EQ(outcome.accepted, c.accepted);
    EXPECT_STREQ(outcome.text, c.text);
  }
}

TEST(Compute, WithoutAStandardUsesTheStoredOne) {
  testing::ScopedConfigHome home;
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), platform::RegStatus::kOk);
  const MaleFieldTexts fields{"25", "36", "16", "180", "70"};
  EXPECT_STREQ(ComputeMale(fields, 0, 0).text, "19.00% Your BFP is OK");
  ASSERT_EQ(WriteStandardPreference(111), 1);
  EXPECT_STREQ(ComputeMale(fields, 0, 0).text, "19.65% Your BFP is OK");
}

}  // namespace
}  // namespace varnok
