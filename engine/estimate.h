// Checks a measurement set against the limits and estimates its body-fat
// percentage under a given standard; turning the estimate into a verdict is
// verdict.h's job, and which standard applies is the caller's.
#ifndef VARNOK_ENGINE_ESTIMATE_H_
#define VARNOK_ENGINE_ESTIMATE_H_

#include <cstddef>
#include <span>

#include "engine/tables.h"
#include "engine/types.h"

namespace varnok {

inline constexpr double kInchesPerCentimetre = 0.39370078740157477;
inline constexpr double kPoundsPerKilogram = 2.2094955279810513;

inline constexpr double kRejected = -1;

// Room the longest message and the longest verdict need, terminator included.
inline constexpr std::size_t kMessageCapacity = 78;
inline constexpr std::size_t kVerdictCapacity = 91;

// What an estimation gives: the estimate (> 0), kRejected, 0 for a blank
// chart cell, or any other non-positive value from the factor method. A
// failed check comes with its message and the field it names; an estimate
// off the chart is kRejected without either.
struct Estimate {
  double bfp = 0;
  const char* message = nullptr;
  Field field = Field::kNone;
};

// The estimate of a measurement set in the page's units under `standard`:
// converted to inches and pounds, checked against the limits in their order,
// then read from the chart (2006) or summed from the factor tables.
Estimate EstimateBfp(Sex sex, Standard standard, const Measurements& m,
                     Units units);

// The same for one sex with its measurements one by one, the message copied
// over the start of `message` (cut to fit, always terminated). These keep
// the engine's original published signatures for outside callers that were
// written against them; the programs call EstimateBfp.
double EstimateMaleBfp(Standard standard, double height, double abdomen,
                       double neck, LengthUnit heightUnit,
                       std::span<char> message);
double EstimateFemaleBfp(Standard standard, double height, double weight,
                         double hips, double forearm, double neck, double wrist,
                         LengthUnit heightUnit, WeightUnit weightUnit,
                         std::span<char> message, double abdomen);

// What a classic standard reads of a measurement set in inches and pounds:
// each measurement at the half inch, chart column or quarter-inch row the
// estimation looks it up at (NaN for one it does not read: the age, a man's
// weight, a factor standard's abdomen), and the circumference value of the
// chart's rows or the men's factor table (NaN when there is none). It shows
// how an estimate came about; the estimate is EstimateBfp's.
struct TableReading {
  Measurements read;
  double circumference = 0;
};
TableReading ReadingOf(Sex sex, Standard standard, const Measurements& inches);

// Fractions up to 0.21 round down, up to 0.71 give the half inch, above that
// the next inch; the fraction is compared exactly as double arithmetic gives
// it.
double RoundToHalfInch(double x);

// The entry of the largest quarter-inch row not above x, for a table whose
// first row is the whole number `first`. Values outside the table read its
// first or last row, so no input can index outside it.
double FactorAt(std::span<const double> table, int first, double x);

// A chart cell as a double (0 for a blank cell), or kRejected off the chart.
double ChartAt(std::span<const int[kChartColumns]> chart, double firstRow,
               double firstColumn, int rows, double circumferenceValue,
               double height);

// Copies `text` over the start of `buffer`, cut to fit and NUL-terminated.
void CopyText(std::span<char> buffer, const char* text);

}  // namespace varnok

#endif  // VARNOK_ENGINE_ESTIMATE_H_
