#include "engine/estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/standards.h"

namespace varnok {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The tables give standards as their stored codes (any other code counts as
// 222) and units as unit box indexes.
double EstimateMaleByCode(int standard, double height, double abdomen,
                          double neck, std::int16_t unit,
                          std::span<char> message) {
  return EstimateMaleBfp(StandardOrDefault(standard), height, abdomen, neck,
                         LengthUnitOfIndex(unit), message);
}

double EstimateFemaleByCode(int standard, double height, double weight,
                            double hips, double forearm, double neck,
                            double wrist, std::int16_t heightUnit,
                            std::int16_t weightUnit, std::span<char> message,
                            double abdomen) {
  return EstimateFemaleBfp(StandardOrDefault(standard), height, weight, hips,
                           forearm, neck, wrist, LengthUnitOfIndex(heightUnit),
                           WeightUnitOfIndex(weightUnit), message, abdomen);
}

double Below(double x) { return std::nextafter(x, -kInf); }
double Above(double x) { return std::nextafter(x, kInf); }

constexpr char kDiffInch[] =
    "Difference between Abdominal and Neck must be in between 5 and 40 "
    "inches.";
constexpr char kDiffCm[] =
    "Difference between Abdominal and Neck must be in between 12.70 and "
    "101.60 cm.";
constexpr char kMaleHeightInch[] =
    "Height must be in between 60 and 84 inches.";
constexpr char kMaleHeightCm[] =
    "Height must be in between 152.40 and 213.36 cm.";

struct MaleCase {
  const char* name;
  int standard;
  double height, abdomen, neck;
  std::int16_t unit;
  const char* message;  // nullptr: the checks pass
};

TEST(EstimateMale, ChecksInOrderWithTheUnitsWording) {
  const MaleCase cases[] = {
      {"difference 5 passes", 111, 70, 20, 15, 0, nullptr},
      {"difference 40 passes", 111, 70, 40, 0, 0, nullptr},
      {"difference just under 5", 111, 70, Below(5), 0, 0, kDiffInch},
      {"difference just over 40", 111, 70, Above(40), 0, 0, kDiffInch},
      {"difference 4.99", 111, 70, 20.99, 16, 0, kDiffInch},
      {"difference 40.01", 111, 70, 40.01, 0, 0, kDiffInch},
      {"negative neck, only the difference counts", 111, 70, 30, -5, 0,
       nullptr},
      {"height 60 passes", 111, 60, 36, 16, 0, nullptr},
      {"height 84 passes", 111, 84, 36, 16, 0, nullptr},
      {"height just under 60", 111, Below(60), 36, 16, 0, kMaleHeightInch},
      {"height just over 84", 111, Above(84), 36, 16, 0, kMaleHeightInch},
      {"difference is checked before height", 111, 100, 10, 10, 0, kDiffInch},
      {"152.40 cm is exactly 60 inches", 111, 152.40, 92, 38, 1, nullptr},
      {"213.36 cm is exactly 84 inches", 111, 213.36, 92, 38, 1, nullptr},
      {"cm height too short", 111, 152.3, 92, 38, 1, kMaleHeightCm},
      {"cm difference of 12.70 converts to just under 5", 111, 175, 50.8, 38.1,
       1, kDiffCm},
      {"cm difference 12.80 passes", 111, 175, 50.9, 38.1, 1, nullptr},
      {"cm difference too small", 111, 175, 50, 38.1, 1, kDiffCm},
      {"any non-zero flag words in cm but converts nothing", 111, 70, 36, 16, 2,
       nullptr},
      {"flag 2 with a bad height", 111, 59, 36, 16, 2, kMaleHeightCm},
      {"nan height", 111, kNan, 36, 16, 0, kMaleHeightInch},
      {"nan abdomen", 111, 70, kNan, 16, 0, kDiffInch},
      {"infinite abdomen and neck", 111, 70, kInf, kInf, 0, kDiffInch},
      {"infinite height", 222, kInf, 36, 16, 0, kMaleHeightInch},
  };
  for (const MaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    char message[kMessageCapacity];
    std::memset(message, 'x', sizeof message);
    const double bfp = EstimateMaleByCode(c.standard, c.height, c.abdomen,
                                          c.neck, c.unit, message);
    if (c.message == nullptr) {
      EXPECT_NE(bfp, kRejected);
      EXPECT_EQ(message[0], 'x') << "a passing call writes no message";
    } else {
      EXPECT_EQ(bfp, kRejected);
      EXPECT_STREQ(message, c.message);
    }
  }
}

TEST(EstimateMale, WorkedExamples) {
  struct Case {
    const char* name;
    int standard;
    double height, abdomen, neck;
    std::int16_t unit;
    double expected;
  } const cases[] = {
      {"chart, inches: 34.2-15.3 rounds to 18.5", 222, 70, 34.2, 15.3, 0, 17},
      {"chart, cm: 36.5-15.0 at the 68.5 column", 222, 175, 92, 38, 1, 23},
      {"chart, whole-inch row and its own column", 222, 70.5, 35, 16, 0, 17},
      {"chart, the departing cell", 222, 71.5, 38, 16, 0, 23},
      {"factor", 111, 70, 36, 16, 0, 99.48 - 79.83},
      {"factor reads quarter rows", 333, 69.6, 37.3, 15.9, 0, 101.49 - 79.61},
      {"factor can go below zero", 111, 84, 20, 15, 0, 53.44 - 85.26},
      {"chart, height 80 is past the last column", 222, 80, 36, 16, 0, -1},
      {"factor, height 80 is estimated", 111, 80, 36, 16, 0, 99.48 - 83.81},
      {"chart, difference 13 is above the chart", 222, 70, 30, 17, 0, -1},
      {"chart, blank cell", 222, 61, 28.5, 15, 0, 0},
      {"chart, 79.9 reads the 79.5 column", 222, 79.9, 50, 15, 0, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char message[kMessageCapacity] = "untouched";
    EXPECT_EQ(EstimateMaleByCode(c.standard, c.height, c.abdomen, c.neck,
                                 c.unit, message),
              c.expected);
    EXPECT_STREQ(message, "untouched");
  }
}

constexpr char kNeckInch[] = "Neck must be in between 5 and 15 inches.";
constexpr char kNeckCm[] = "Neck must be in between 12.70 and 38.10 cm.";
constexpr char kWeightLbs[] = "Weight must be in between 90 and 270 lbs.";
constexpr char kWeightKg[] = "Weight must be in between 40.73 and 122.20 kg.";
constexpr char kHipsInch[] = "Hips must be in between 30 and 53 inches.";
constexpr char kHipsCm[] = "Hips must be in between 76.20 and 134.62 cm.";
constexpr char kHeight2006Inch[] =
    "Height must be in between 58 and 77.5 inches.";
constexpr char kHeight2006Cm[] =
    "Height must be in between 147.32 and 196.85 cm.";
constexpr char kHeightInch[] = "Height must be in between 55 and 84 inches.";
constexpr char kHeightCm[] = "Height must be in between 139.70 and 213.36 cm.";
constexpr char kWristInch[] = "Wrist must be in between 5 and 15 inches.";
constexpr char kWristCm[] = "Wrist must be in between 12.70 and 38.10 cm.";
constexpr char kForearmInch[] = "ForeArm must be in between 5 and 15 inches.";
constexpr char kForearmCm[] = "ForeArm must be in between 12.70 and 38.10 cm.";

// A passing female measurement set in inches and pounds.
struct Female {
  double height = 64, weight = 150, hips = 38, forearm = 10, neck = 13,
         wrist = 6, abdomen = 31;
  std::int16_t heightUnit = 0, weightUnit = 0;
};

double Estimate(int standard, const Female& f, char* message,
                std::size_t size) {
  return EstimateFemaleByCode(standard, f.height, f.weight, f.hips, f.forearm,
                              f.neck, f.wrist, f.heightUnit, f.weightUnit,
                              std::span<char>(message, size), f.abdomen);
}

TEST(EstimateFemale, ChecksInOrderWithTheUnitsWording) {
  const auto with = [](auto change) {
    Female f;
    change(f);
    return f;
  };
  const auto cm = [](Female& f) {
    f.heightUnit = 1;
    f.height *= 2.54, f.hips *= 2.54, f.forearm *= 2.54, f.neck *= 2.54,
        f.wrist *= 2.54, f.abdomen *= 2.54;
  };
  struct Case {
    const char* name;
    int standard;
    Female f;
    const char* message;
  } const cases[] = {
      {"all pass, 2006", 222, Female{}, nullptr},
      {"all pass, 1987", 111, Female{}, nullptr},
      {"neck 5 and 15 pass", 333, with([](Female& f) { f.neck = 5; }), nullptr},
      {"neck just over 15", 333, with([](Female& f) { f.neck = Above(15); }),
       kNeckInch},
      {"neck just under 5", 222, with([](Female& f) { f.neck = Below(5); }),
       kNeckInch},
      {"neck before height", 111, with([](Female& f) {
         f.neck = 2;
         f.height = 20;
       }),
       kNeckInch},
      {"weight 89.99 passes", 111, with([](Female& f) { f.weight = 89.99; }),
       nullptr},
      {"weight just under 89.99", 111,
       with([](Female& f) { f.weight = Below(89.99); }), kWeightLbs},
      {"weight 270 passes", 111, with([](Female& f) { f.weight = 270; }),
       nullptr},
      {"weight just over 270", 222,
       with([](Female& f) { f.weight = Above(270); }), kWeightLbs},
      {"weight checked under 2006 too", 222,
       with([](Female& f) { f.weight = 0; }), kWeightLbs},
      {"40.73 kg is about 89.993 lbs and passes", 111, with([](Female& f) {
         f.weight = 40.73;
         f.weightUnit = 1;
       }),
       nullptr},
      {"40.72 kg fails in kg wording", 111, with([](Female& f) {
         f.weight = 40.72;
         f.weightUnit = 1;
       }),
       kWeightKg},
      {"hips 30 and 53 pass", 111, with([](Female& f) { f.hips = 53; }),
       nullptr},
      {"hips just under 30", 111, with([](Female& f) { f.hips = Below(30); }),
       kHipsInch},
      {"2006 height 57.99 passes", 222,
       with([](Female& f) { f.height = 57.99; }), nullptr},
      {"2006 height just under 57.99", 222,
       with([](Female& f) { f.height = Below(57.99); }), kHeight2006Inch},
      {"2006 height just over 77.5", 222,
       with([](Female& f) { f.height = Above(77.5); }), kHeight2006Inch},
      {"2006 abdomen 0", 222, with([](Female& f) { f.abdomen = 0; }),
       "Abdomen must not 0."},
      {"2006 abdomen nan", 222, with([](Female& f) { f.abdomen = kNan; }),
       "Abdomen must not 0."},
      {"2006 ignores forearm and wrist", 222, with([](Female& f) {
         f.forearm = 0;
         f.wrist = 0;
       }),
       nullptr},
      {"1987 height 54.99 passes", 111,
       with([](Female& f) { f.height = 54.99; }), nullptr},
      {"1987 height just under 54.99", 111,
       with([](Female& f) { f.height = Below(54.99); }), kHeightInch},
      {"1987 height 84 passes", 333, with([](Female& f) { f.height = 84; }),
       nullptr},
      {"1987 height past 84", 333,
       with([](Female& f) { f.height = Above(84); }), kHeightInch},
      {"1987 wrist", 111, with([](Female& f) { f.wrist = 15.01; }), kWristInch},
      {"1987 wrist before forearm", 111, with([](Female& f) {
         f.wrist = 0;
         f.forearm = 0;
       }),
       kWristInch},
      {"1987 forearm", 333, with([](Female& f) { f.forearm = 4.99; }),
       kForearmInch},
      {"1987 ignores the abdomen", 111, with([](Female& f) { f.abdomen = 0; }),
       nullptr},
      {"139.70 cm is just under 55 inches and passes", 111,
       with([&](Female& f) {
         cm(f);
         f.height = 139.70;
       }),
       nullptr},
      {"147.32 cm is just under 58 inches and passes 2006", 222,
       with([&](Female& f) {
         cm(f);
         f.height = 147.32;
       }),
       nullptr},
      {"cm neck", 222, with([&](Female& f) {
         cm(f);
         f.neck = 12.6;
       }),
       kNeckCm},
      {"cm lengths with lbs weight", 111, with([&](Female& f) {
         cm(f);
         f.weight = 300;
       }),
       kWeightLbs},
      {"cm and kg", 111, with([&](Female& f) {
         cm(f);
         f.weightUnit = 1;
         f.weight = 20;
       }),
       kWeightKg},
      {"inch lengths with kg weight: hips in inches", 111, with([&](Female& f) {
         f.weightUnit = 1;
         f.weight = 68;
         f.hips = 60;
       }),
       kHipsInch},
      {"cm hips", 111, with([&](Female& f) {
         cm(f);
         f.hips = 140;
       }),
       kHipsCm},
      {"cm 2006 height", 222, with([&](Female& f) {
         cm(f);
         f.height = 200;
       }),
       kHeight2006Cm},
      {"cm 1987 height", 111, with([&](Female& f) {
         cm(f);
         f.height = 139;
       }),
       kHeightCm},
      {"cm abdomen has no full stop", 222, with([&](Female& f) {
         cm(f);
         f.abdomen = 0;
       }),
       "Abdomen must not 0"},
      {"cm wrist", 333, with([&](Female& f) {
         cm(f);
         f.wrist = 40;
       }),
       kWristCm},
      {"cm forearm", 333, with([&](Female& f) {
         cm(f);
         f.forearm = 40;
       }),
       kForearmCm},
      {"infinite weight", 111, with([](Female& f) { f.weight = kInf; }),
       kWeightLbs},
      {"nan hips", 111, with([](Female& f) { f.hips = kNan; }), kHipsInch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char message[kMessageCapacity];
    std::memset(message, 'x', sizeof message);
    const double bfp = Estimate(c.standard, c.f, message, sizeof message);
    if (c.message == nullptr) {
      EXPECT_NE(bfp, kRejected);
      EXPECT_EQ(message[0], 'x');
    } else {
      EXPECT_EQ(bfp, kRejected);
      EXPECT_STREQ(message, c.message);
    }
  }
}

TEST(EstimateFemale, WorkedExamples) {
  {
    SCOPED_TRACE("chart: 38.5 + 31.0 - 13.0 = 56.5 at height 64");
    Female f{.height = 64, .hips = 38.3, .neck = 13.2, .abdomen = 30.8};
    char message[kMessageCapacity] = "";
    EXPECT_EQ(Estimate(222, f, message, sizeof message), 31);
    f.forearm = 0, f.wrist = 0;
    EXPECT_EQ(Estimate(222, f, message, sizeof message), 31);
  }
  {
    SCOPED_TRACE("factor: every table read at its quarter row");
    Female f{.height = 64.4,
             .weight = 150.6,
             .hips = 38.3,
             .forearm = 10.1,
             .neck = 13.2,
             .wrist = 6.3};
    char message[kMessageCapacity] = "";
    const double expected =
        (16.81 + 157.44) - (((3.18 + 17.60) + 39.97) + 84.07);
    EXPECT_EQ(Estimate(111, f, message, sizeof message), expected);
    EXPECT_EQ(Estimate(333, f, message, sizeof message), expected);
    f.abdomen = 0;
    EXPECT_EQ(Estimate(111, f, message, sizeof message), expected);
  }
  {
    SCOPED_TRACE("68 kg reads the 150-pound entry");
    Female kg{.height = 64.4,
              .weight = 68,
              .hips = 38.3,
              .forearm = 10.1,
              .neck = 13.2,
              .wrist = 6.3,
              .weightUnit = 1};
    Female lbs = kg;
    lbs.weight = 150.9, lbs.weightUnit = 0;
    char message[kMessageCapacity] = "";
    EXPECT_EQ(Estimate(111, kg, message, sizeof message),
              Estimate(111, lbs, message, sizeof message));
  }
  {
    SCOPED_TRACE("weights from 89.99 up to 90 read the 90-pound entry");
    Female low{.weight = 89.99}, ninety{.weight = 90};
    char message[kMessageCapacity] = "";
    EXPECT_EQ(Estimate(111, low, message, sizeof message),
              Estimate(111, ninety, message, sizeof message));
  }
  {
    SCOPED_TRACE("heights from 54.99 up to 55 read the 55.00 row");
    Female low{.height = 54.99}, fiftyFive{.height = 55};
    char message[kMessageCapacity] = "";
    EXPECT_EQ(Estimate(333, low, message, sizeof message),
              Estimate(333, fiftyFive, message, sizeof message));
  }
  {
    SCOPED_TRACE("2006: off the chart below and above, no message");
    char message[kMessageCapacity] = "untouched";
    Female below{.hips = 30, .neck = 5, .abdomen = 10};
    EXPECT_EQ(Estimate(222, below, message, sizeof message), kRejected);
    Female above{.hips = 53, .neck = 5, .abdomen = 1e300};
    EXPECT_EQ(Estimate(222, above, message, sizeof message), kRejected);
    Female infinite{.abdomen = kInf};
    EXPECT_EQ(Estimate(222, infinite, message, sizeof message), kRejected);
    EXPECT_STREQ(message, "untouched");
  }
  {
    SCOPED_TRACE("2006: a height from 57.99 up to 58 reads the 58.0 column");
    Female low{.height = 57.99}, fiftyEight{.height = 58};
    char message[kMessageCapacity] = "";
    EXPECT_EQ(Estimate(222, low, message, sizeof message),
              Estimate(222, fiftyEight, message, sizeof message));
  }
}

TEST(EstimateMessages, NeverWritePastTheBuffer) {
  // Guard bytes after a short buffer must survive the longest message.
  char storage[40];
  std::memset(storage, '#', sizeof storage);
  const std::span<char> small(storage, 10);
  EXPECT_EQ(EstimateMaleByCode(111, 70, 200, 0, 1, small), kRejected);
  EXPECT_STREQ(storage, "Differenc");
  EXPECT_EQ(storage[10], '#');
  EXPECT_EQ(EstimateMaleByCode(111, 70, 200, 0, 1, std::span<char>()),
            kRejected);

  // A failed check writes over the start only; the rest stays as it was.
  char message[kMessageCapacity + 20];
  std::memset(message, '#', sizeof message);
  EstimateMaleByCode(111, 70, 200, 0, 1, message);
  EXPECT_EQ(std::strlen(message), std::strlen(kDiffCm));
  EXPECT_EQ(std::strlen(kDiffCm) + 1, kMessageCapacity);
  EXPECT_EQ(message[kMessageCapacity], '#');
}

TEST(HalfInchRounding, Thresholds) {
  const struct {
    double x, expected;
  } cases[] = {
      {34.2, 34.0}, {15.3, 15.5}, {36.71, 37.0}, {1.71, 1.5},   {0.21, 0.0},
      {0.22, 0.5},  {10.5, 10.5}, {10.51, 10.5}, {10.72, 11.0}, {20.0, 20.0},
      {-3.7, -3.0}, {-0.4, 0.0},  {14.96, 15.0}, {36.22, 36.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(RoundToHalfInch(c.x), c.expected);
  }
}

TEST(FactorLookup, ReadsTheQuarterRowNotAboveTheValue) {
  EXPECT_EQ(FactorAt(kMaleCircumferenceFactor, 5, 20.1), 99.48);
  EXPECT_EQ(FactorAt(kMaleCircumferenceFactor, 5, 21.4), 101.49);
  EXPECT_EQ(FactorAt(kMaleHeightFactor, 60, 72.6), 80.87);
  EXPECT_EQ(FactorAt(kMaleHeightFactor, 60, 72.5), 80.87);
  EXPECT_EQ(FactorAt(kMaleHeightFactor, 60, 72.49), 80.77);
  EXPECT_EQ(FactorAt(kMaleHeightFactor, 60, 84), 85.26);
  // Out of the table: the first or last row, never memory outside it.
  EXPECT_EQ(FactorAt(kMaleHeightFactor, 60, 10), 75.23);
  EXPECT_EQ(FactorAt(kMaleHeightFactor, 60, 1e300), 85.53);
  EXPECT_EQ(FactorAt(kMaleHeightFactor, 60, kNan), 75.23);
}

bool Same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

TEST(TableReading, EachMeasurementAsItsChartOrTableReadsIt) {
  const struct {
    const char* name;
    Sex sex;
    Standard standard;
    Measurements m;
    Measurements read;
    double circumference;
  } cases[] = {
      {"man, 2006: half inches, the height's column below",
       Sex::kMale,
       Standard::k2006,
       {.age = 30,
        .height = 70.8,
        .weight = 180,
        .abdomen = 34.2,
        .neck = 15.3},
       {.age = kNan,
        .height = 70.5,
        .weight = kNan,
        .abdomen = 34,
        .neck = 15.5,
        .hips = kNan,
        .forearm = kNan,
        .wrist = kNan},
       18.5},
      {"woman, 2006: a height just under the chart reads its first column",
       Sex::kFemale,
       Standard::k2006,
       {.age = 30,
        .height = 57.995,
        .weight = 150,
        .abdomen = 30.72,
        .neck = 13.2,
        .hips = 40.3},
       {.age = kNan,
        .height = 58,
        .weight = kNan,
        .abdomen = 31,
        .neck = 13,
        .hips = 40.5,
        .forearm = kNan,
        .wrist = kNan},
       58.5},
      {"man, 1987: the difference and the height to the quarter below",
       Sex::kMale,
       Standard::k1987,
       {.age = 30,
        .height = 72.6,
        .weight = 180,
        .abdomen = 35.6,
        .neck = 15.3},
       {.age = kNan,
        .height = 72.5,
        .weight = kNan,
        .abdomen = kNan,
        .neck = kNan,
        .hips = kNan,
        .forearm = kNan,
        .wrist = kNan},
       20.25},
      {"woman, AR 40-501: quarter inches, the weight's whole pound",
       Sex::kFemale,
       Standard::kAr40501,
       {.age = 30,
        .height = 54.995,
        .weight = 150.6,
        .abdomen = 30,
        .neck = 13.3,
        .hips = 40.3,
        .forearm = 10.1,
        .wrist = 6.49},
       {.age = kNan,
        .height = 55,
        .weight = 150,
        .abdomen = kNan,
        .neck = 13.25,
        .hips = 40.25,
        .forearm = 10,
        .wrist = 6.25},
       kNan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TableReading r = ReadingOf(c.sex, c.standard, c.m);
    EXPECT_PRED2(Same, r.read.age, c.read.age);
    EXPECT_PRED2(Same, r.read.height, c.read.height);
    EXPECT_PRED2(Same, r.read.weight, c.read.weight);
    EXPECT_PRED2(Same, r.read.abdomen, c.read.abdomen);
    EXPECT_PRED2(Same, r.read.neck, c.read.neck);
    EXPECT_PRED2(Same, r.read.hips, c.read.hips);
    EXPECT_PRED2(Same, r.read.forearm, c.read.forearm);
    EXPECT_PRED2(Same, r.read.wrist, c.read.wrist);
    EXPECT_PRED2(Same, r.circumference, c.circumference);
  }
}

// Estimating from what the reading says gives the estimate itself, over a
// grid of accepted measurement sets: the reading is where the lookup went.
TEST(TableReading, EstimatingFromTheReadValuesGivesTheSameEstimate) {
  const Standard standards[] = {Standard::k1987, Standard::k2006,
                                Standard::kAr40501};
  int compared = 0;
  for (const Standard standard : standards) {
    for (double height = 61; height < 76; height += 0.37) {
      for (double abdomen = 28; abdomen < 40; abdomen += 0.43) {
        for (double neck = 12.1; neck < 14.5; neck += 0.29) {
          const Measurements male{.age = 30,
                                  .height = height,
                                  .weight = 180,
                                  .abdomen = abdomen,
                                  .neck = neck};
          const Measurements female{.age = 30,
                                    .height = height,
                                    .weight = 100 + 2 * abdomen + 0.3,
                                    .abdomen = abdomen,
                                    .neck = neck,
                                    .hips = abdomen + 6.1,
                                    .forearm = neck - 2.6,
                                    .wrist = neck - 6.3};
          for (const Sex sex : {Sex::kMale, Sex::kFemale}) {
            const Measurements& m = sex == Sex::kMale ? male : female;
            const varnok::Estimate estimate = EstimateBfp(sex, standard, m, {});
            if (estimate.message != nullptr || !(estimate.bfp > 0)) continue;
            const TableReading r = ReadingOf(sex, standard, m);
            Measurements again = m;
            again.height = r.read.height;
            if (sex == Sex::kMale && standard != Standard::k2006) {
              again.abdomen = r.circumference;
              again.neck = 0;
            } else if (sex == Sex::kMale) {
              again.abdomen = r.read.abdomen;
              again.neck = r.read.neck;
            } else {
              again.neck = r.read.neck;
              again.hips = r.read.hips;
              if (standard == Standard::k2006) {
                again.abdomen = r.read.abdomen;
              } else {
                again.weight = r.read.weight;
                again.forearm = r.read.forearm;
                again.wrist = r.read.wrist;
              }
            }
            SCOPED_TRACE(::testing::Message()
                         << CodeOf(standard) << " " << height << " " << abdomen
                         << " " << neck);
            ASSERT_EQ(EstimateBfp(sex, standard, again, {}).bfp, estimate.bfp);
            ++compared;
          }
        }
      }
    }
  }
  EXPECT_GT(compared, 5000);
}

TEST(ChartLookup, OffTheChartIsRejected) {
  EXPECT_EQ(ChartAt(kMaleChart, 13.5, 60, kMaleChartRows, 20, 70), 19);
  EXPECT_EQ(ChartAt(kMaleChart, 13.5, 60, kMaleChartRows, 13, 70), kRejected);
  EXPECT_EQ(ChartAt(kMaleChart, 13.5, 60, kMaleChartRows, 35.5, 79), kRejected);
  EXPECT_EQ(ChartAt(kMaleChart, 13.5, 60, kMaleChartRows, 35, 79.5), 36);
  EXPECT_EQ(ChartAt(kMaleChart, 13.5, 60, kMaleChartRows, 35, 80), kRejected);
  EXPECT_EQ(ChartAt(kMaleChart, 13.5, 60, kMaleChartRows, 20, 59.5), kRejected);
  EXPECT_EQ(ChartAt(kMaleChart, 13.5, 60, kMaleChartRows, 1e300, 70),
            kRejected);
  EXPECT_EQ(ChartAt(kMaleChart, 13.5, 60, kMaleChartRows, kNan, 70), kRejected);
  // Fewer rows than the chart holds limit the lookup.
  EXPECT_EQ(ChartAt(kMaleChart, 13.5, 60, 10, 20, 70), kRejected);
}

}  // namespace
}  // namespace varnok
