// The one-site tape test of 2023 (Army Directive 2023-11, now in AR 600-9):
// body fat from the weight and the abdomen at the navel, with the measuring
// rules that go with it. The limits and the verdict are the 2006 standard's
// (verdict.h); showing and printing the result is the callers' business.
//
// The rules, as the published descriptions give them:
// - the weight is recorded to the nearest pound, a half pound rounding up
//   (AR 600-9, appendix B);
// - the abdomen is taped three times, each reading recorded to the half
//   inch below it (DA Form 5500/5501: "round down to the nearest 0.50
//   inch"); readings more than an inch apart are taken again;
// - the readings are averaged and the average rounded down to the half inch;
// - men: -26.97 - 0.12 x weight + 1.99 x abdomen; women: -9.15 - 0.015 x
//   weight + 1.27 x abdomen (pounds, inches);
// - the result is recorded to the nearest whole percent, a half rounding up.
// Centimetres and kilograms are converted first, with the engine's
// constants. An ACFT score of 540 or more with at least 80 points in each
// event exempts a Soldier from the assessment.
#ifndef VARNOK_ENGINE_ONE_SITE_H_
#define VARNOK_ENGINE_ONE_SITE_H_

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "engine/types.h"

namespace varnok {

inline constexpr std::size_t kMaxAbdomenReadings = 3;

// Plausible ranges, in years, pounds and inches, bounds included.
inline constexpr double kOneSiteMinAge = 17;
inline constexpr double kOneSiteMaxAge = 80;
inline constexpr double kOneSiteMinPounds = 80;
inline constexpr double kOneSiteMaxPounds = 400;
inline constexpr double kOneSiteMinAbdomen = 20;
inline constexpr double kOneSiteMaxAbdomen = 70;
// Readings further apart than this are taken again.
inline constexpr double kOneSiteMaxSpread = 1;

// The result line when the ACFT exempts the Soldier.
inline constexpr char kAcftExemptText[] =
    "Exempt: an ACFT score of 540 or more, with at least 80 points in each "
    "event, exempts from the body fat assessment.";

// Everything the worksheet records of one assessment. When `message` is set
// the inputs were rejected and only the measurements up to the failed check
// are filled in.
struct OneSiteEstimate {
  const char* message = nullptr;
  Field field = Field::kNone;
  double weightPounds = 0;                             // to the nearest pound
  std::array<double, kMaxAbdomenReadings> readings{};  // inches, rounded
  std::size_t readingCount = 0;
  double averageInches = 0;  // rounded down to the half inch
  double formula = 0;        // the equation's value, unrounded
  int percent = 0;           // to the nearest whole percent
};

// The estimate from the age, the weight and up to three abdomen readings, in
// the given units. Checks, in order: the age, the weight, each reading, and
// the readings' spread.
OneSiteEstimate EstimateOneSite(Sex sex, double age, double weight,
                                std::span<const double> abdomenReadings,
                                Units units);

// The rounding rules on their own.
double RoundDownToHalfInch(double inches);
double RoundToPound(double pounds);
int RoundToWholePercent(double percent);

// What the one-site dialog and the command line show: the result line, or
// the message of a rejection with the field it names. Texts are read as the
// calculator reads field texts; empty readings are left out. With
// `acftExempt` the result line is kAcftExemptText and no percentage is
// judged, whatever was measured.
struct OneSiteOutcome {
  bool accepted = false;
  OneSiteEstimate estimate;
  char text[200] = {};
};
OneSiteOutcome ComputeOneSite(Sex sex, std::string_view age,
                              std::string_view weight,
                              std::span<const std::string_view> abdomen,
                              Units units, bool acftExempt);

// Which reading a rejection of the abdomen names, as an index into the
// `abdomen` texts given to ComputeOneSite (empty ones counted): the one
// outside its range; -1 when the readings failed together (none given, or
// too far apart) or the rejection is not theirs.
int RejectedReading(const OneSiteOutcome& outcome,
                    std::span<const std::string_view> abdomen);

}  // namespace varnok

#endif  // VARNOK_ENGINE_ONE_SITE_H_
