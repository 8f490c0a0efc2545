#include "engine/estimate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/limits.h"
#include "settings/preferences.h"

namespace varnok {
namespace {

double Reject(std::span<char> message, const char* text) {
  CopyText(message, text);
  return kRejected;
}

// The standard is fetched through `standard` only once the checks that do not
// depend on it have passed, so the stored value is read exactly once per call.
template <typename StandardSource>
double EstimateMale(StandardSource standard, double height, double abdomen,
                    double neck, std::int16_t heightUnit,
                    std::span<char> message) {
  if (heightUnit == 1) {
    height *= kInchesPerCentimetre;
    abdomen *= kInchesPerCentimetre;
    neck *= kInchesPerCentimetre;
  }
  const double difference = abdomen - neck;
  if (const char* failure = MaleLimitFailure(difference, height, heightUnit)) {
    return Reject(message, failure);
  }
  if (NormalizeStandard(standard()) == kStandard2006) {
    const double value = RoundToHalfInch(abdomen) - RoundToHalfInch(neck);
    return ChartAt(kMaleChart, 13.5, 60.0, kMaleChartRows, value, height);
  }
  return FactorAt(kMaleCircumferenceFactor, 5, difference) -
         FactorAt(kMaleHeightFactor, 60, height);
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

double EstimateFemale(int standard, double height, double weight, double hips,
                      double forearm, double neck, double wrist,
                      std::int16_t heightUnit, std::int16_t weightUnit,
                      std::span<char> message, double abdomen) {
  if (heightUnit == 1) {
    neck *= kInchesPerCentimetre;
    height *= kInchesPerCentimetre;
    hips *= kInchesPerCentimetre;
    forearm *= kInchesPerCentimetre;
    wrist *= kInchesPerCentimetre;
    abdomen *= kInchesPerCentimetre;
  }
  if (weightUnit == 1) weight *= kPoundsPerKilogram;
  standard = NormalizeStandard(standard);

  if (const char* failure =
          FemaleLimitFailure(standard, neck, weight, hips, height, wrist,
                             forearm, heightUnit, weightUnit)) {
    return Reject(message, failure);
  }
  if (standard == kStandard2006) {
    if (!(abdomen > 0)) {
      return Reject(message, kAbdomenLimits.For(heightUnit));
    }
    const double value = (RoundToHalfInch(hips) + RoundToHalfInch(abdomen)) -
                         RoundToHalfInch(neck);
    return ChartAt(kFemaleChart, 45.0, 58.0, kFemaleChartRows, value, height);
  }

  const double w = FemaleWeightFactor(weight);
  const double hp = FactorAt(kFemaleHipsFactor, 30, hips);
  // Heights from 54.99 up to 55 read the 55.00 row: FactorAt clamps.
  const double ht = FactorAt(kFemaleHeightFactor, 55, height);
  const double fa = FactorAt(kFemaleForearmFactor, 5, forearm);
  const double nk = FactorAt(kFemaleNeckFactor, 5, neck);
  const double wr = FactorAt(kFemaleWristFactor, 5, wrist);
  return (hp + w) - (((wr + nk) + fa) + ht);
}

}  // namespace

int NormalizeStandard(int standard) {
  return standard == kStandard1987 || standard == kStandardAr40501
             ? standard
             : kStandard2006;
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
      static_cast<double>(std::min<std::size_t>(rows, chart.size()));
  if (!(row >= 0 && row < rowLimit && column >= 0 && column < kChartColumns)) {
    return kRejected;
  }
  return chart[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

double EstimateMaleBfp(double height, double abdomen, double neck,
                       std::int16_t heightUnit, std::span<char> message) {
  return EstimateMale([] { return ReadStandardPreference(); }, height, abdomen,
                      neck, heightUnit, message);
}

double EstimateMaleBfpUnder(int standard, double height, double abdomen,
                            double neck, std::int16_t heightUnit,
                            std::span<char> message) {
  return EstimateMale([standard] { return standard; }, height, abdomen, neck,
                      heightUnit, message);
}

double EstimateFemaleBfp(double height, double weight, double hips,
                         double forearm, double neck, double wrist,
                         std::int16_t heightUnit, std::int16_t weightUnit,
                         std::span<char> message, double abdomen) {
  return EstimateFemale(ReadStandardPreference(), height, weight, hips, forearm,
                        neck, wrist, heightUnit, weightUnit, message, abdomen);
}

double EstimateFemaleBfpUnder(int standard, double height, double weight,
                              double hips, double forearm, double neck,
                              double wrist, std::int16_t heightUnit,
                              std::int16_t weightUnit, std::span<char> message,
                              double abdomen) {
  return EstimateFemale(standard, height, weight, hips, forearm, neck, wrist,
                        heightUnit, weightUnit, message, abdomen);
}

}  // namespace varnok
