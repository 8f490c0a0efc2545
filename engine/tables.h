// The constant charts and factor tables the estimation reads; lookup rules live
// in estimate.h.
#ifndef VARNOK_ENGINE_TABLES_H_
#define VARNOK_ENGINE_TABLES_H_

namespace varnok {

inline constexpr int kChartColumns = 40;
inline constexpr int kMaleChartRows = 44;
inline constexpr int kFemaleChartRows = 70;

// Whole percents by half-inch circumference value (rows) and half-inch height
// (columns); 0 is a blank cell.
extern const int kMaleChart[kMaleChartRows][kChartColumns];
extern const int kFemaleChart[kFemaleChartRows][kChartColumns];

// Quarter-inch tables; the comment gives the measurement of the first row.
extern const double kMaleCircumferenceFactor[144];  // abdomen - neck, 5.00
extern const double kMaleHeightFactor[100];         // 60.00
extern const double kFemaleHipsFactor[96];          // 30.00
extern const double kFemaleHeightFactor[120];       // 55.00
extern const double kFemaleForearmFactor[44];       // 5.00
extern const double kFemaleNeckFactor[44];          // 5.00
extern const double kFemaleWristFactor[44];         // 5.00

// One entry per whole pound from 90 to 279.
extern const double kFemaleWeightFactor[190];
inline constexpr int kFemaleWeightFactorFirstPound = 90;

}  // namespace varnok

#endif  // VARNOK_ENGINE_TABLES_H_
