// Checks a measurement set against the limits and estimates its body-fat
// percentage; turning the estimate into a verdict is verdict.h's job.
#ifndef VARNOK_ENGINE_ESTIMATE_H_
#define VARNOK_ENGINE_ESTIMATE_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/tables.h"

namespace varnok {

inline constexpr double kInchesPerCentimetre = 0.39370078740157477;
inline constexpr double kPoundsPerKilogram = 2.2094955279810513;

// Standard codes, as stored under AR609.
inline constexpr int kStandard1987 = 111;
inline constexpr int kStandard2006 = 222;
inline constexpr int kStandardAr40501 = 333;

// Unit flags: the selected index of a page's unit box.
inline constexpr std::int16_t kInch = 0;
inline constexpr std::int16_t kCentimetre = 1;
inline constexpr std::int16_t kPound = 0;
inline constexpr std::int16_t kKilogram = 1;

inline constexpr double kRejected = -1;

// Room the longest message and the longest verdict need, terminator included.
inline constexpr std::size_t kMessageCapacity = 78;
inline constexpr std::size_t kVerdictCapacity = 91;

// Returns the estimate (> 0), kRejected, 0 for a blank chart cell, or any
// other non-positive value from the factor method. A failed check copies its
// message over the start of `message` (cut to fit, always terminated); an
// estimate off the chart returns kRejected and writes nothing. Reads the
// stored standard once per call.
double EstimateMaleBfp(double height, double abdomen, double neck,
                       std::int16_t heightUnit, std::span<char> message);
double EstimateFemaleBfp(double height, double weight, double hips,
                         double forearm, double neck, double wrist,
                         std::int16_t heightUnit, std::int16_t weightUnit,
                         std::span<char> message, double abdomen);

// The same estimates under a given standard instead of the stored one; a code
// other than 111, 222 or 333 counts as 222, as the store reads it.
double EstimateMaleBfpUnder(int standard, double height, double abdomen,
                            double neck, std::int16_t heightUnit,
                            std::span<char> message);
double EstimateFemaleBfpUnder(int standard, double height, double weight,
                              double hips, double forearm, double neck,
                              double wrist, std::int16_t heightUnit,
                              std::int16_t weightUnit, std::span<char> message,
                              double abdomen);

// Folds any code the store would not hand out to 222.
int NormalizeStandard(int standard);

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
