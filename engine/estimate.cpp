#include "engine/estimate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/limits.h"
#include "engine/one_site.h"

namespace varnok {
namespace {

Estimate Reject(const LimitFailure& failure) {
  return {kRejected, failure.message, failure.field};
}

Estimate EstimateMale(Standard standard, const Measurements& m, Units units) {
  if (const LimitFailure failure = MaleLimitFailure(m, units)) {
    return Reject(failure);
  }
  if (standard == Standard::k2006) {
    const double value = RoundToHalfInch(m.abdomen) - RoundToHalfInch(m.neck);
    return {ChartAt(kMaleChart, 13.5, 60.0, kMaleChartRows, value, m.height)};
  }
  return {FactorAt(kMaleCircumferenceFactor, 5, m.abdomen - m.neck) -
          FactorAt(kMaleHeightFactor, 60, m.height)};
}

double FemaleWeightFactor(double pounds) {
  // A weight from 89.99 up to 90 pounds passes the check but truncates to 89;
  // it reads the 90-pound entry.
  double index = std::trunc(pounds) - kFemaleWeightFactorFirstPound;
  constexpr double kLast = std::size(kFemaleWeightFactor) - 1;
  if (!(index >= 0)) index = 0;
  if (index > kLast) index = kLast;
  return kFemaleWeightFactor[static_cast<std::size_t>(index)];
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
    return {
        ChartAt(kFemaleChart, 45.0, 58.0, kFemaleChartRows, value, m.height)};
  }

  const double w = FemaleWeightFactor(m.weight);
  const double hp = FactorAt(kFemaleHipsFactor, 30, m.hips);
  // Heights from 54.99 up to 55 read the 55.00 row: FactorAt clamps.
  const double ht = FactorAt(kFemaleHeightFactor, 55, m.height);
  const double fa = FactorAt(kFemaleForearmFactor, 5, m.forearm);
  const double nk = FactorAt(kFemaleNeckFactor, 5, m.neck);
  const double wr = FactorAt(kFemaleWristFactor, 5, m.wrist);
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

double FactorAt(std::span<const double> table, int first, double x) {
  if (table.empty()) return 0;
  const double whole = std::trunc(x);
  const double quarter = std::trunc(4 * (x - whole));
  double row = 4 * (whole - first) + quarter;
  const double last = static_cast<double>(table.size() - 1);
  if (!(row >= 0)) row = 0;
  if (row > last) row = last;
  return table[static_cast<std::size_t>(row)];
}

double ChartAt(std::span<const int[kChartColumns]> chart, double firstRow,
               double firstColumn, int rows, double circumferenceValue,
               double height) {
  // Kept in double until range-checked: a huge circumference must not
  // overflow an integer conversion.
  const double row = std::trunc(2 * (circumferenceValue - firstRow));
  const double column = std::trunc(2 * (height - firstColumn));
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
