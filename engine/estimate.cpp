#include "engine/estimate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include "engine/limits.h"
#include "engine/one_site.h"

namespace varnok {
namespace {

// Where the charts and the factor tables start: the measurement of their
// first row or column.
constexpr double kMaleChartFirstRow = 13.5;
constexpr double kMaleChartFirstColumn = 60.0;
constexpr double kFemaleChartFirstRow = 45.0;
constexpr double kFemaleChartFirstColumn = 58.0;
constexpr int kMaleCircumferenceFirst = 5;
constexpr int kMaleHeightFirst = 60;
constexpr int kFemaleHipsFirst = 30;
constexpr int kFemaleHeightFirst = 55;
constexpr int kFemaleSmallFirst = 5;  // forearm, neck and wrist

// The half-inch step of a chart at which `x` is read, counted from `first`.
double ChartIndex(double first, double x) {
  return std::trunc(2 * (x - first));
}

// The row of a factor table of `rows` rows starting at `first` at which `x`
// is read: the largest quarter inch not above it, clamped to the table.
double FactorRow(std::size_t rows, int first, double x) {
  const double whole = std::trunc(x);
  const double quarter = std::trunc(4 * (x - whole));
  double row = 4 * (whole - first) + quarter;
  const double last = static_cast<double>(rows - 1);
  if (!(row >= 0)) row = 0;
  if (row > last) row = last;
  return row;
}

// The measurement a row or step stands for.
double FactorRowValue(std::span<const double> table, int first, double x) {
  return first + FactorRow(table.size(), first, x) / 4;
}
double ChartStepValue(double first, double x) {
  return first + ChartIndex(first, x) / 2;
}

Estimate Reject(const LimitFailure& failure) {
  return {kRejected, failure.message, failure.field};
}

Estimate EstimateMale(Standard standard, const Measurements& m, Units units) {
  if (const LimitFailure failure = MaleLimitFailure(m, units)) {
    return Reject(failure);
  }
  if (standard == Standard::k2006) {
    const double value = RoundToHalfInch(m.abdomen) - RoundToHalfInch(m.neck);
    return {ChartAt(kMaleChart, kMaleChartFirstRow, kMaleChartFirstColumn,
                    kMaleChartRows, value, m.height)};
  }
  return {FactorAt(kMaleCircumferenceFactor, kMaleCircumferenceFirst,
                   m.abdomen - m.neck) -
          FactorAt(kMaleHeightFactor, kMaleHeightFirst, m.height)};
}

double FemaleWeightIndex(double pounds) {
  // A weight from 89.99 up to 90 pounds passes the check but truncates to 89;
  // it reads the 90-pound entry.
  double index = std::trunc(pounds) - kFemaleWeightFactorFirstPound;
  constexpr double kLast = std::size(kFemaleWeightFactor) - 1;
  if (!(index >= 0)) index = 0;
  if (index > kLast) index = kLast;
  return index;
}

double FemaleWeightFactor(double pounds) {
  return kFemaleWeightFactor[static_cast<std::size_t>(
      FemaleWeightIndex(pounds))];
}

Estimate EstimateFemale(Standard standard, const Measurements& m, Units units) {
  if (const LimitFailure failure = FemaleLimitFailure(standard, m, units)) {
    return Reject(failure);
  }
  if (standard == Standard::k2006) {
    if (!(m.abdomen > 0)) {
      return Reject({kAbdomenLimits.For(units.length), Field::kAbdomen});
    }
    const double value =
        (RoundToHalfInch(m.hips) + RoundToHalfInch(m.abdomen)) -
        RoundToHalfInch(m.neck);
    return {ChartAt(kFemaleChart, kFemaleChartFirstRow, kFemaleChartFirstColumn,
                    kFemaleChartRows, value, m.height)};
  }

  const double w = FemaleWeightFactor(m.weight);
  const double hp = FactorAt(kFemaleHipsFactor, kFemaleHipsFirst, m.hips);
  // Heights from 54.99 up to 55 read the 55.00 row: FactorAt clamps.
  const double ht = FactorAt(kFemaleHeightFactor, kFemaleHeightFirst, m.height);
  const double fa =
      FactorAt(kFemaleForearmFactor, kFemaleSmallFirst, m.forearm);
  const double nk = FactorAt(kFemaleNeckFactor, kFemaleSmallFirst, m.neck);
  const double wr = FactorAt(kFemaleWristFactor, kFemaleSmallFirst, m.wrist);
  return {(hp + w) - (((wr + nk) + fa) + ht)};
}

double CopyResult(const Estimate& estimate, std::span<char> message) {
  if (estimate.message != nullptr) CopyText(message, estimate.message);
  return estimate.bfp;
}

}  // namespace

Estimate EstimateBfp(Sex sex, Standard standard, const Measurements& m,
                     Units units) {
  if (standard == Standard::kOneSite2023) {
    const OneSiteEstimate oneSite = EstimateOneSite(
        sex, m.age, m.weight, std::span<const double>(&m.abdomen, 1), units);
    if (oneSite.message != nullptr) {
      return {kRejected, oneSite.message, oneSite.field};
    }
    return {static_cast<double>(oneSite.percent)};
  }
  const Measurements inches = InInchesAndPounds(m, units);
  return sex == Sex::kMale ? EstimateMale(standard, inches, units)
                           : EstimateFemale(standard, inches, units);
}

void CopyText(std::span<char> buffer, const char* text) {
  if (buffer.empty()) return;
  const std::size_t length = std::min(std::strlen(text), buffer.size() - 1);
  std::memcpy(buffer.data(), text, length);
  buffer[length] = '\0';
}

double RoundToHalfInch(double x) {
  const double whole = std::trunc(x);
  const double fraction = x - whole;
  if (fraction > 0.5) return fraction > 0.71 ? whole + 1 : whole + 0.5;
  return fraction > 0.21 ? whole + 0.5 : whole;
}

TableReading ReadingOf(Sex sex, Standard standard, const Measurements& m) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  TableReading r{.read = {.age = kNone,
                          .height = kNone,
                          .weight = kNone,
                          .abdomen = kNone,
                          .neck = kNone,
                          .hips = kNone,
                          .forearm = kNone,
                          .wrist = kNone},
                 .circumference = kNone};
  const bool male = sex == Sex::kMale;
  if (standard == Standard::k2006) {
    r.read.abdomen = RoundToHalfInch(m.abdomen);
    r.read.neck = RoundToHalfInch(m.neck);
    if (male) {
      r.circumference =
          ChartStepValue(kMaleChartFirstRow, r.read.abdomen - r.read.neck);
      r.read.height = ChartStepValue(kMaleChartFirstColumn, m.height);
    } else {
      r.read.hips = RoundToHalfInch(m.hips);
      r.circumference = ChartStepValue(
          kFemaleChartFirstRow, (r.read.hips + r.read.abdomen) - r.read.neck);
      r.read.height = ChartStepValue(kFemaleChartFirstColumn, m.height);
    }
    return r;
  }
  if (standard == Standard::kOneSite2023) return r;
  if (male) {
    r.circumference = FactorRowValue(
        kMaleCircumferenceFactor, kMaleCircumferenceFirst, m.abdomen - m.neck);
    r.read.height =
        FactorRowValue(kMaleHeightFactor, kMaleHeightFirst, m.height);
    return r;
  }
  r.read.weight = kFemaleWeightFactorFirstPound + FemaleWeightIndex(m.weight);
  r.read.hips = FactorRowValue(kFemaleHipsFactor, kFemaleHipsFirst, m.hips);
  r.read.height =
      FactorRowValue(kFemaleHeightFactor, kFemaleHeightFirst, m.height);
  r.read.forearm =
      FactorRowValue(kFemaleForearmFactor, kFemaleSmallFirst, m.forearm);
  r.read.neck = FactorRowValue(kFemaleNeckFactor, kFemaleSmallFirst, m.neck);
  r.read.wrist = FactorRowValue(kFemaleWristFactor, kFemaleSmallFirst, m.wrist);
  return r;
}

double FactorAt(std::span<const double> table, int first, double x) {
  if (table.empty()) return 0;
  return table[static_cast<std::size_t>(FactorRow(table.size(), first, x))];
}

double ChartAt(std::span<const int[kChartColumns]> chart, double firstRow,
               double firstColumn, int rows, double circumferenceValue,
               double height) {
  // Kept in double until range-checked: a huge circumference must not
  // overflow an integer conversion.
  const double row = ChartIndex(firstRow, circumferenceValue);
  const double column = ChartIndex(firstColumn, height);
  const double rowLimit =
      std::min(static_cast<double>(rows), static_cast<double>(chart.size()));
  if (!(row >= 0 && row < rowLimit && column >= 0 &&
        column < static_cast<double>(kChartColumns))) {
    return kRejected;
  }
  return chart[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

double EstimateMaleBfp(Standard standard, double height, double abdomen,
                       double neck, LengthUnit heightUnit,
                       std::span<char> message) {
  return CopyResult(
      EstimateBfp(Sex::kMale, standard,
                  {.height = height, .abdomen = abdomen, .neck = neck},
                  {.length = heightUnit}),
      message);
}

double EstimateFemaleBfp(Standard standard, double height, double weight,
                         double hips, double forearm, double neck, double wrist,
                         LengthUnit heightUnit, WeightUnit weightUnit,
                         std::span<char> message, double abdomen) {
  return CopyResult(EstimateBfp(Sex::kFemale, standard,
                                {.height = height,
                                 .weight = weight,
                                 .abdomen = abdomen,
                                 .neck = neck,
                                 .hips = hips,
                                 .forearm = forearm,
                                 .wrist = wrist},
                                {.length = heightUnit, .weight = weightUnit}),
                    message);
}

}  // namespace varnok
