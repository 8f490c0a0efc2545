#include "engine/compute.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/standards.h"

namespace varnok {
namespace {

// The tables give units as unit box indexes.
Units UnitsOf(std::int16_t heightUnit, std::int16_t weightUnit) {
  return {LengthUnitOfIndex(heightUnit), WeightUnitOfIndex(weightUnit)};
}

TEST(ComputeMale, ShowsWhatThePageShows) {
  const struct {
    const char* name;
    MeasurementTexts fields;
    std::int16_t heightUnit, weightUnit;
    int standard;
    bool accepted;
    double bfp;
    const char* text;
  } cases[] = {
      {"chart, inches",
       {.age = "30",
        .height = "70",
        .weight = "180",
        .abdomen = "34.2",
        .neck = "15.3"},
       0,
       0,
       222,
       true,
       17,
       "17.00% Your BFP is OK"},
      {"chart, cm and kg",
       {.age = "45",
        .height = "175",
        .weight = "80",
        .abdomen = "92",
        .neck = "38"},
       1,
       1,
       222,
       true,
       23,
       "23.00% Your BFP is OK"},
      {"factor, two decimals",
       {.age = "25",
        .height = "70",
        .weight = "180",
        .abdomen = "36",
        .neck = "16"},
       0,
       0,
       111,
       true,
       99.48 - 79.83,
       "19.65% Your BFP is OK"},
      {"factor, quarter rows",
       {.age = "45",
        .height = "69.6",
        .weight = "180",
        .abdomen = "37.3",
        .neck = "15.9"},
       0,
       0,
       111,
       true,
       101.49 - 79.61,
       "21.88% Your BFP is OK"},
      {"overweight, pounds to lose",
       {.age = "45",
        .height = "66",
        .weight = "180",
        .abdomen = "36",
        .neck = "13"},
       0,
       0,
       111,
       true,
       104.12 - 78.07,
       "26.05% Overweight!   Your BFP must be less than 26%   Decrease your "
       "body fat by 0.09 lbs."},
      {"age complaint still shows the percentage",
       {.age = "16",
        .height = "70",
        .weight = "180",
        .abdomen = "34.2",
        .neck = "15.3"},
       0,
       0,
       222,
       true,
       17,
       "17.00% Please specify correct age and press Compute again."},
      {"empty weight",
       {.age = "30",
        .height = "70",
        .weight = "",
        .abdomen = "34.2",
        .neck = "15.3"},
       0,
       0,
       222,
       true,
       17,
       "17.00% Please specify correct weight and press Compute again."},
      {"pasted nan age",
       {.age = "nan",
        .height = "70",
        .weight = "180",
        .abdomen = "34.2",
        .neck = "15.3"},
       0,
       0,
       222,
       true,
       17,
       "17.00% Please specify correct age and press Compute again."},
      {"typed 30.2.3 reads as 30.2",
       {.age = "30",
        .height = "70",
        .weight = "180",
        .abdomen = "34.2",
        .neck = "30.2.3"},
       0,
       0,
       333,
       false,
       -1,
       "Difference between Abdominal and Neck must be in between 5 and 40 "
       "inches."},
      {"rejected height",
       {.age = "30",
        .height = "59",
        .weight = "180",
        .abdomen = "36",
        .neck = "16"},
       0,
       0,
       222,
       false,
       -1,
       "Height must be in between 60 and 84 inches."},
      {"empty fields",
       {.age = "", .height = "", .weight = "", .abdomen = "", .neck = ""},
       0,
       0,
       222,
       false,
       -1,
       "Difference between Abdominal and Neck must be in between 5 and 40 "
       "inches."},
      {"blank chart cell",
       {.age = "30",
        .height = "61",
        .weight = "180",
        .abdomen = "28.5",
        .neck = "15"},
       0,
       0,
       222,
       false,
       0,
       "Inputs are Invalid"},
      {"off the chart, no message",
       {.age = "30",
        .height = "80",
        .weight = "180",
        .abdomen = "36",
        .neck = "16"},
       0,
       0,
       222,
       false,
       -1,
       "Inputs are Invalid"},
      {"factor below zero",
       {.age = "30",
        .height = "84",
        .weight = "180",
        .abdomen = "20",
        .neck = "15"},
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
        Compute(Sex::kMale, c.fields, UnitsOf(c.heightUnit, c.weightUnit),
                StandardOrDefault(c.standard));
    EXPECT_EQ(outcome.accepted, c.accepted);
    EXPECT_EQ(outcome.bfp, c.bfp);
    EXPECT_STREQ(outcome.text, c.text);
  }
}

TEST(ComputeFemale, ShowsWhatThePageShows) {
  const struct {
    const char* name;
    MeasurementTexts fields;
    std::int16_t heightUnit, weightUnit;
    int standard;
    bool accepted;
    const char* text;
  } cases[] = {
      {"factor, overweight",
       {.age = "19",
        .height = "64.4",
        .weight = "150.6",
        .abdomen = "",
        .neck = "13.2",
        .hips = "38.3",
        .forearm = "10.1",
        .wrist = "6.3"},
       0,
       0,
       111,
       true,
       "29.43% Overweight!   BFP must be less than 28%   Decrease your body "
       "fat by 2.15358 lbs."},
      {"chart reads the hidden fields as they are",
       {.age = "30",
        .height = "64",
        .weight = "150",
        .abdomen = "30.8",
        .neck = "13.2",
        .hips = "38.3",
        .forearm = "",
        .wrist = ""},
       0,
       0,
       222,
       true,
       "31.00% Your BFP is OK"},
      {"abdomen left at 0 under 2006",
       {.age = "30",
        .height = "64",
        .weight = "150",
        .abdomen = "",
        .neck = "13",
        .hips = "38",
        .forearm = "10",
        .wrist = "6"},
       0,
       0,
       222,
       false,
       "Abdomen must not 0."},
      {"cm wording",
       {.age = "30",
        .height = "64",
        .weight = "150",
        .abdomen = "31",
        .neck = "40",
        .hips = "38",
        .forearm = "10",
        .wrist = "6"},
       1,
       0,
       222,
       false,
       "Neck must be in between 12.70 and 38.10 cm."},
      {"kg wording",
       {.age = "30",
        .height = "64",
        .weight = "20",
        .abdomen = "31",
        .neck = "13",
        .hips = "38",
        .forearm = "10",
        .wrist = "6"},
       0,
       1,
       333,
       false,
       "Weight must be in between 40.73 and 122.20 kg."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ComputeOutcome outcome =
        Compute(Sex::kFemale, c.fields, UnitsOf(c.heightUnit, c.weightUnit),
                StandardOrDefault(c.standard));
    EXPECT_EQ(outcome.accepted, c.accepted);
    EXPECT_STREQ(outcome.text, c.text);
  }
}

TEST(Compute, RejectionsNameTheirField) {
  const MeasurementTexts man{.age = "30",
                             .height = "70",
                             .weight = "180",
                             .abdomen = "36",
                             .neck = "16"};
  const MeasurementTexts woman{.age = "30",
                               .height = "64",
                               .weight = "150",
                               .abdomen = "31",
                               .neck = "13",
                               .hips = "38",
                               .forearm = "10",
                               .wrist = "6"};
  const auto with = [](MeasurementTexts texts, auto change) {
    change(texts);
    return texts;
  };
  struct Case {
    const char* name;
    Sex sex;
    MeasurementTexts texts;
    Standard standard;
    Field field;
  };
  const Case cases[] = {
      {"accepted", Sex::kMale, man, Standard::k2006, Field::kNone},
      {"difference", Sex::kMale, with(man, [](auto& t) { t.neck = "33"; }),
       Standard::k2006, Field::kDifference},
      {"male height", Sex::kMale, with(man, [](auto& t) { t.height = "59"; }),
       Standard::k1987, Field::kHeight},
      {"off the chart", Sex::kMale, with(man, [](auto& t) { t.height = "80"; }),
       Standard::k2006, Field::kNone},
      {"neck", Sex::kFemale, with(woman, [](auto& t) { t.neck = "4"; }),
       Standard::k2006, Field::kNeck},
      {"weight", Sex::kFemale, with(woman, [](auto& t) { t.weight = "80"; }),
       Standard::k2006, Field::kWeight},
      {"hips", Sex::kFemale, with(woman, [](auto& t) { t.hips = "60"; }),
       Standard::k2006, Field::kHips},
      {"2006 height", Sex::kFemale,
       with(woman, [](auto& t) { t.height = "78"; }), Standard::k2006,
       Field::kHeight},
      {"abdomen", Sex::kFemale, with(woman, [](auto& t) { t.abdomen = ""; }),
       Standard::k2006, Field::kAbdomen},
      {"wrist", Sex::kFemale, with(woman, [](auto& t) { t.wrist = "16"; }),
       Standard::kAr40501, Field::kWrist},
      {"forearm", Sex::kFemale, with(woman, [](auto& t) { t.forearm = "4"; }),
       Standard::k1987, Field::kForearm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Compute(c.sex, c.texts, {}, c.standard).field, c.field);
  }
}

}  // namespace
}  // namespace varnok
