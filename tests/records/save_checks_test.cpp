#include "records/save_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/standards.h"

namespace varnok {
namespace {

struct MaleCase {
  const char* name;
  const char *age, *abdomen, *neck, *weight, *height;
  std::int16_t heightUnit;
  const char* message;  // empty: the inputs may be saved
};

TEST(CheckSaveInputs, MaleTestsInOrderWithInclusiveBounds) {
  const MaleCase cases[] = {
      {"typical", "30", "35", "15", "180", "70", 0, ""},
      {"age 16", "16", "35", "15", "180", "70", 0,
       "Age must be Grater than 16"},
      {"bounds hold", "17", "20", "15", "0.1", "60", 0, ""},
      {"upper bounds hold", "17", "55", "15", "1", "84", 0, ""},
      {"difference 4.9", "30", "19.9", "15", "180", "70", 0,
       "Difference between Abdominal and Neck must be in between 5 and 40 "
       "inches."},
      {"difference 40.1 in cm", "30", "140", "38", "180", "180", 1,
       "Difference between Abdominal and Neck must be in between 12.70 and "
       "101.60 cm."},
      {"cm converted before the difference", "30", "90", "40", "180", "180", 1,
       ""},
      {"height 150 cm", "30", "90", "40", "180", "150", 1,
       "Height must be in between 152.40 and 213.36 cm."},
      {"height 84.1", "30", "35", "15", "180", "84.1", 0,
       "Height must be in between 60 and 84 inches."},
      {"weight of letters", "30", "35", "15", "abc", "70", 0,
       "Weight, Enter correct Weight."},
      {"kg weight is not converted", "30", "35", "15", "1", "70", 0, ""},
      {"an odd unit index takes the cm texts unconverted", "30", "35", "15",
       "180", "59", 2, "Height must be in between 152.40 and 213.36 cm."},
      {"difference not a number", "30", "nan", "15", "180", "70", 0,
       "Difference between Abdominal and Neck must be in between 5 and 40 "
       "inches."},
      {"height not a number", "30", "35", "15", "180", "nan", 0,
       "Height must be in between 60 and 84 inches."},
      {"age not a number", "nan", "35", "15", "180", "70", 0,
       "Age must be Grater than 16"},
      {"weight not a number", "30", "35", "15", "nan", "70", 0,
       "Weight, Enter correct Weight."},
  };
  for (const MaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refusal = CheckSaveInputs(
        Sex::kMale,
        {.age = c.age,
         .height = c.height,
         .weight = c.weight,
         .abdomen = c.abdomen,
         .neck = c.neck},
        {LengthUnitOfIndex(c.heightUnit), WeightUnit::kKilogram},
        Standard::k2006);
    EXPECT_EQ(!refusal, *c.message == '\0');
    if (refusal) {
      EXPECT_STREQ(refusal->message, c.message);
    }
  }
}

struct FemaleCase {
  const char* name;
  int standard;
  const char *age, *forearm, *height, *hips, *neck, *weight, *wrist;
  std::int16_t heightUnit, weightUnit;
  const char* message;
};

TEST(CheckSaveInputs, FemaleTestsInOrderUnderEachStandard) {
  const FemaleCase cases[] = {
      {"typical", 111, "30", "10", "65", "40", "13", "140", "6", 0, 0, ""},
      {"weight 89.99 holds", 333, "30", "10", "65", "40", "13", "89.99", "6", 0,
       0, ""},
      {"weight 89.98", 333, "30", "10", "65", "40", "13", "89.98", "6", 0, 0,
       "Weight must be in between 90 and 270 lbs."},
      {"40.73 kg by the stored factor", 111, "30", "10", "65", "40", "13",
       "40.73", "6", 0, 1, ""},
      {"40.72 kg", 111, "30", "10", "65", "40", "13", "40.72", "6", 0, 1,
       "Weight must be in between 40.73 and 122.20 kg."},
      {"age 10 under 222", 222, "10", "", "65", "40", "13", "140", "", 0, 0,
       ""},
      {"age 10 under 111", 111, "10", "10", "65", "40", "13", "140", "6", 0, 0,
       "Age must be Grater than 16"},
      {"age 10 under 333", 333, "10", "10", "65", "40", "13", "140", "6", 0, 0,
       "Age must be Grater than 16"},
      {"neck before weight", 111, "30", "10", "65", "40", "4.9", "50", "6", 0,
       0, "Neck must be in between 5 and 15 inches."},
      {"neck in cm", 111, "30", "10", "65", "40", "39", "140", "6", 1, 0,
       "Neck must be in between 12.70 and 38.10 cm."},
      {"hips", 111, "30", "10", "65", "53.1", "13", "140", "6", 0, 0,
       "Hips must be in between 30 and 53 inches."},
      {"height 57.98 under 222", 222, "30", "", "57.98", "40", "13", "140", "",
       0, 0, "Height must be in between 58 and 77.5 inches."},
      {"height 57.98 under 111", 111, "30", "10", "57.98", "40", "13", "140",
       "6", 0, 0, ""},
      {"height 54.98 under 333", 333, "30", "10", "54.98", "40", "13", "140",
       "6", 0, 0, "Height must be in between 55 and 84 inches."},
      {"height in cm under 222", 222, "30", "", "200", "100", "33", "140", "",
       1, 0, "Height must be in between 147.32 and 196.85 cm."},
      {"wrist before forearm", 111, "30", "16", "65", "40", "13", "140", "16",
       0, 0, "Wrist must be in between 5 and 15 inches."},
      {"forearm in cm", 333, "30", "10", "165", "100", "33", "140", "15", 1, 0,
       "ForeArm must be in between 12.70 and 38.10 cm."},
      {"neck not a number", 111, "30", "10", "65", "40", "nan", "140", "6", 0,
       0, "Neck must be in between 5 and 15 inches."},
      {"height not a number under 222", 222, "30", "", "nan", "40", "13", "140",
       "", 0, 0, "Height must be in between 58 and 77.5 inches."},
      {"age not a number", 111, "nan", "10", "65", "40", "13", "140", "6", 0, 0,
       "Age must be Grater than 16"},
  };
  for (const FemaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The abdomen is never tested, whatever it holds.
    const auto refusal = CheckSaveInputs(
        Sex::kFemale,
        {.age = c.age,
         .height = c.height,
         .weight = c.weight,
         .abdomen = "nan",
         .neck = c.neck,
         .hips = c.hips,
         .forearm = c.forearm,
         .wrist = c.wrist},
        {LengthUnitOfIndex(c.heightUnit), WeightUnitOfIndex(c.weightUnit)},
        StandardOrDefault(c.standard));
    EXPECT_EQ(!refusal, *c.message == '\0');
    if (refusal) {
      EXPECT_STREQ(refusal->message, c.message);
    }
  }
}

TEST(CheckSaveInputs, RefusalsNameTheirField) {
  const MeasurementTexts man{.age = "30",
                             .height = "70",
                             .weight = "180",
                             .abdomen = "35",
                             .neck = "15"};
  const MeasurementTexts woman{.age = "30",
                               .height = "65",
                               .weight = "140",
                               .neck = "13",
                               .hips = "40",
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
    Field field;
  };
  const Case cases[] = {
      {"difference", Sex::kMale, with(man, [](auto& t) { t.neck = "33"; }),
       Field::kDifference},
      {"male height", Sex::kMale, with(man, [](auto& t) { t.height = "59"; }),
       Field::kHeight},
      {"male age", Sex::kMale, with(man, [](auto& t) { t.age = "16"; }),
       Field::kAge},
      {"male weight", Sex::kMale, with(man, [](auto& t) { t.weight = ""; }),
       Field::kWeight},
      {"neck", Sex::kFemale, with(woman, [](auto& t) { t.neck = "4"; }),
       Field::kNeck},
      {"female weight", Sex::kFemale,
       with(woman, [](auto& t) { t.weight = "80"; }), Field::kWeight},
      {"hips", Sex::kFemale, with(woman, [](auto& t) { t.hips = "60"; }),
       Field::kHips},
      {"female height", Sex::kFemale,
       with(woman, [](auto& t) { t.height = "50"; }), Field::kHeight},
      {"wrist", Sex::kFemale, with(woman, [](auto& t) { t.wrist = "4"; }),
       Field::kWrist},
      {"forearm", Sex::kFemale, with(woman, [](auto& t) { t.forearm = "4"; }),
       Field::kForearm},
      {"female age", Sex::kFemale, with(woman, [](auto& t) { t.age = "10"; }),
       Field::kAge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refusal = CheckSaveInputs(c.sex, c.texts, {}, Standard::k1987);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, c.field);
  }
}

}  // namespace
}  // namespace varnok
