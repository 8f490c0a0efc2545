#include "engine/tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varnok {
namespace {

// Rounds to the nearest whole number or hundredth; no table entry lies near a
// tie, so the rounding rule does not matter.
double Hundredths(double x) { return std::round(x * 100) / 100; }

int MaleCell(double value, double height) {
  const double e =
      86.010 * std::log10(value) - 70.041 * std::log10(height) + 36.76;
  return e >= 9 && e <= 37 ? static_cast<int>(std::lround(e)) : 0;
}

int FemaleCell(double value, double height) {
  const double e =
      163.205 * std::log10(value) - 97.684 * std::log10(height) - 78.387;
  return e >= 19 && e <= 47 ? static_cast<int>(std::lround(e)) : 0;
}

TEST(Charts, FollowTheirFormulaButForOneCellEach) {
  for (int r = 0; r < kMaleChartRows; ++r) {
    for (int c = 0; c < kChartColumns; ++c) {
      const double value = 13.5 + r / 2.0, height = 60 + c / 2.0;
      const int expected =
          value == 22.0 && height == 71.5 ? 23 : MaleCell(value, height);
      ASSERT_EQ(kMaleChart[r][c], expected) << value << ", " << height;
    }
  }
  for (int r = 0; r < kFemaleChartRows; ++r) {
    for (int c = 0; c < kChartColumns; ++c) {
      const double value = 45 + r / 2.0, height = 58 + c / 2.0;
      const int expected =
          value == 73.0 && height == 76.5 ? 41 : FemaleCell(value, height);
      ASSERT_EQ(kFemaleChart[r][c], expected) << value << ", " << height;
    }
  }
}

int Male(double value, double height) {
  return kMaleChart[static_cast<int>(2 * (value - 13.5))]
                   [static_cast<int>(2 * (height - 60))];
}

int Female(double value, double height) {
  return kFemaleChart[static_cast<int>(2 * (value - 45))]
                     [static_cast<int>(2 * (height - 58))];
}

TEST(Charts, TellingCells) {
  EXPECT_EQ(Male(22.0, 71.5), 23);
  EXPECT_EQ(Male(13.5, 60.0), 9);
  EXPECT_EQ(Male(13.5, 60.5), 9);
  EXPECT_EQ(Male(13.5, 61.0), 0);
  EXPECT_EQ(Male(28.5, 60.0), 0);
  EXPECT_EQ(Male(35.0, 79.5), 36);
  EXPECT_EQ(Male(35.0, 79.0), 37);
  EXPECT_EQ(Male(35.0, 78.5), 37);
  EXPECT_EQ(Male(35.0, 78.0), 0);
  EXPECT_EQ(Male(35.0, 77.0), 0);
  EXPECT_EQ(Male(20.0, 70.0), 19);
  EXPECT_EQ(Male(29.0, 62.0), 37);
  EXPECT_EQ(Male(33.5, 74.0), 0);
  EXPECT_EQ(Male(16.0, 75.0), 0);
  EXPECT_EQ(Male(18.5, 70.0), 17);

  EXPECT_EQ(Female(73.0, 76.5), 41);
  EXPECT_EQ(Female(45.0, 58.0), 19);
  EXPECT_EQ(Female(45.0, 58.5), 0);
  EXPECT_EQ(Female(79.0, 77.5), 47);
  EXPECT_EQ(Female(79.0, 77.0), 0);
  EXPECT_EQ(Female(50.0, 62.0), 24);
  EXPECT_EQ(Female(60.0, 65.0), 35);
  EXPECT_EQ(Female(72.0, 66.0), 47);
  EXPECT_EQ(Female(67.0, 58.5), 0);
  EXPECT_EQ(Female(46.5, 61.5), 19);
  EXPECT_EQ(Female(48.5, 66.0), 0);
  EXPECT_EQ(Female(56.5, 64.0), 31);
  for (int c = 0; c < kChartColumns; ++c) {
    EXPECT_EQ(kFemaleChart[kFemaleChartRows - 1][c], 0) << "row 79.5";
  }
}

TEST(FactorTables, FollowTheirFormulas) {
  for (int i = 0; i < 144; ++i) {
    ASSERT_EQ(kMaleCircumferenceFactor[i],
              Hundredths(76.462 * std::log10(5 + i / 4.0)))
        << i;
  }
  const struct {
    const double* table;
    int rows;
    double first, constant;
  } linear[] = {
      {kFemaleHipsFactor, 96, 30, 0.43959},
      {kFemaleHeightFactor, 120, 55, 1.30855},
      {kFemaleForearmFactor, 44, 5, 3.99675},
      {kFemaleNeckFactor, 44, 5, 1.3541},
      {kFemaleWristFactor, 44, 5, 0.50885},
  };
  for (const auto& t : linear) {
    for (int i = 0; i < t.rows; ++i) {
      ASSERT_EQ(t.table[i], Hundredths(t.constant * (t.first + i / 4.0)))
          << t.first << " + " << i << " quarters";
    }
  }
  EXPECT_EQ(kMaleCircumferenceFactor[0], 53.44);
  EXPECT_EQ(kMaleCircumferenceFactor[60], 99.48);
  EXPECT_EQ(kMaleCircumferenceFactor[143], 123.11);
  EXPECT_EQ(kFemaleHipsFactor[0], 13.19);
  EXPECT_EQ(kFemaleHipsFactor[92], 23.30);
  EXPECT_EQ(kFemaleHeightFactor[0], 71.97);
  EXPECT_EQ(kFemaleHeightFactor[116], 109.92);
  EXPECT_EQ(kFemaleForearmFactor[40], 59.95);
  EXPECT_EQ(kFemaleNeckFactor[40], 20.31);
  EXPECT_EQ(kFemaleWristFactor[0], 2.54);
  EXPECT_EQ(kFemaleWristFactor[40], 7.63);
}

TEST(FactorTables, PublishedEntries) {
  // Spot checks of the two tables given entry by entry, the irregular ones
  // included.
  EXPECT_EQ(kMaleHeightFactor[0], 75.23);
  EXPECT_EQ(kMaleHeightFactor[39], 79.72);
  EXPECT_EQ(kMaleHeightFactor[40], 79.83);
  EXPECT_EQ(kMaleHeightFactor[46], 80.46);
  EXPECT_EQ(kMaleHeightFactor[96], 85.26);
  EXPECT_EQ(kMaleHeightFactor[99], 85.53);
  EXPECT_EQ(kFemaleWeightFactor[0], 134.08);
  EXPECT_EQ(kFemaleWeightFactor[60], 157.44);
  EXPECT_EQ(kFemaleWeightFactor[129], 174.75);
  EXPECT_EQ(kFemaleWeightFactor[130], 174.99);
  EXPECT_EQ(kFemaleWeightFactor[148], 178.59);
  EXPECT_EQ(kFemaleWeightFactor[149], 178.82);
  EXPECT_EQ(kFemaleWeightFactor[150], 178.97);
  EXPECT_EQ(kFemaleWeightFactor[180], 184.36);
  EXPECT_EQ(kFemaleWeightFactor[189], 185.86);
  for (int i = 1; i < 100; ++i) {
    EXPECT_GT(kMaleHeightFactor[i], kMaleHeightFactor[i - 1]) << i;
  }
  for (int i = 1; i < 190; ++i) {
    EXPECT_GT(kFemaleWeightFactor[i], kFemaleWeightFactor[i - 1]) << i;
  }
}

}  // namespace
}  // namespace varnok
