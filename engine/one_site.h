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
// Every step rounds at an exact threshold, so nothing here is floating
// point: texts are read as exact decimals, centimetres and kilograms are
// converted exactly (2.54 cm to the inch, 0.45359237 kg to the pound: the
// classic pages' factors are theirs, not this test's), and the rest is whole
// pounds, half inches and the coefficients in thousandths. An ACFT score of
// 540 or more with at least 80 points in each event exempts a Soldier from
// the assessment.
#ifndef VARNOK_ENGINE_ONE_SITE_H_
#define VARNOK_ENGINE_ONE_SITE_H_

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "engine/types.h"
#include "engine/verdict.h"

namespace varnok {

inline constexpr std::size_t kMaxAbdomenReadings = 3;

// The pound, for showing a conversion; the test itself converts in whole
// numbers.
inline constexpr double kKilogramsPerPound = 0.45359237;

// Plausible ranges, in years, pounds and inches, bounds included.
inline constexpr int kOneSiteMinAge = 17;
inline constexpr int kOneSiteMaxAge = 80;
inline constexpr int kOneSiteMinPounds = 80;
inline constexpr int kOneSiteMaxPounds = 400;
inline constexpr int kOneSiteMinAbdomen = 20;
inline constexpr int kOneSiteMaxAbdomen = 70;
// Readings further apart than this, in half inches, are taken again.
inline constexpr int kOneSiteMaxSpreadHalfInches = 2;

// The result line when the ACFT exempts the Soldier.
inline constexpr char kAcftExemptText[] =
    "Exempt: an ACFT score of 540 or more, with at least 80 points in each "
    "event, exempts from the body fat assessment.";

// Everything the worksheet records of one assessment. When `message` is set
// the inputs were rejected and only the measurements up to the failed check
// are filled in. The doubles hold whole pounds and half inches exactly.
struct OneSiteEstimate {
  const char* message = nullptr;
  Field field = Field::kNone;
  int years = 0;                                       // the age's whole years
  double weightPounds = 0;                             // to the nearest pound
  std::array<double, kMaxAbdomenReadings> readings{};  // inches, rounded
  std::size_t readingCount = 0;
  double averageInches = 0;    // rounded down to the half inch
  int formulaThousandths = 0;  // the equation's exact value, in thousandths
  double formula = 0;          // the same in a double, for showing
  int percent = 0;             // to the nearest whole percent
};

// The estimate from the age, the weight and up to three abdomen readings, in
// the given units; numbers as doubles are read as the shortest decimals that
// give them (what was typed). Checks, in order: the age, the weight, each
// reading, and the readings' spread.
OneSiteEstimate EstimateOneSite(Sex sex, double age, double weight,
                                std::span<const double> abdomenReadings,
                                Units units);

// The last rule on its own: thousandths of a percent to the nearest whole
// percent, a half rounding up (also below zero).
int RoundToWholePercent(int thousandths);

// What the one-site dialog and the command line show: the result line, or
// the message of a rejection with the field it names. Texts are read exactly
// as decimals (ReadExactDecimal): any other text is no number and fails its
// check, as a number out of range does. Empty readings are left out. With
// `acftExempt` the result line is kAcftExemptText and no percentage is
// judged, whatever was measured.
struct OneSiteOutcome {
  bool accepted = false;
  OneSiteEstimate estimate;
  // The verdict the result line words, by the whole years of the age; not
  // judged (kInvalid) for a rejection or an exempt Soldier.
  Judgement judgement;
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
