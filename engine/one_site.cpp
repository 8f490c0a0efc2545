#include "engine/one_site.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/compute.h"
#include "engine/estimate.h"
#include "engine/field_text.h"
#include "engine/limits.h"
#include "engine/verdict.h"

namespace varnok {
namespace {

constexpr char kAgeMessage[] = "Age must be in between 17 and 80 years.";
// The kilogram bounds are rounded inwards, so that both pass.
constexpr LimitMessage kWeightMessage{
    "Weight must be in between 80 and 400 lbs.",
    "Weight must be in between 36.21 and 181.03 kg."};
constexpr LimitMessage kAbdomenMessage{
    "Abdomen must be in between 20 and 70 inches.",
    "Abdomen must be in between 50.80 and 177.80 cm."};
constexpr LimitMessage kSpreadMessage{
    "Abdomen readings differ by more than 1 inch: take all three again.",
    "Abdomen readings differ by more than 2.54 cm: take all three again."};

// A converted length or weight taken to a billionth, so that a value that is
// exact in the other unit (88.9 cm is 35 inches) is not a hair below it and
// rounded down a whole half inch.
double Snapped(double value) { return std::round(value * 1e9) / 1e9; }

OneSiteEstimate Reject(OneSiteEstimate estimate, const char* message,
                       Field field) {
  estimate.message = message;
  estimate.field = field;
  return estimate;
}

}  // namespace

double RoundDownToHalfInch(double inches) { return std::floor(inches * 2) / 2; }

double RoundToPound(double pounds) { return std::floor(pounds + 0.5); }

int RoundToWholePercent(double percent) {
  const double rounded = std::floor(percent + 0.5);
  // Far outside any plausible body, but never outside an int.
  return static_cast<int>(std::clamp(rounded, -1e6, 1e6));
}

OneSiteEstimate EstimateOneSite(Sex sex, double age, double weight,
                                std::span<const double> abdomenReadings,
                                Units units) {
  OneSiteEstimate estimate;
  if (!WithinLimits(age, kOneSiteMinAge, kOneSiteMaxAge)) {
    return Reject(estimate, kAgeMessage, Field::kAge);
  }
  if (units.weight == WeightUnit::kKilogram) {
    weight = Snapped(weight * kPoundsPerKilogram);
  }
  if (!WithinLimits(weight, kOneSiteMinPounds, kOneSiteMaxPounds)) {
    return Reject(estimate, kWeightMessage.For(units.weight), Field::kWeight);
  }
  estimate.weightPounds = RoundToPound(weight);

  const std::size_t count =
      std::min(abdomenReadings.size(), kMaxAbdomenReadings);
  if (count == 0) {
    return Reject(estimate, kAbdomenMessage.For(units.length), Field::kAbdomen);
  }
  for (std::size_t i = 0; i < count; ++i) {
    double inches = abdomenReadings[i];
    if (units.length == LengthUnit::kCentimetre) {
      inches = Snapped(inches * kInchesPerCentimetre);
    }
    if (!WithinLimits(inches, kOneSiteMinAbdomen, kOneSiteMaxAbdomen)) {
      return Reject(estimate, kAbdomenMessage.For(units.length),
                    Field::kAbdomen);
    }
    estimate.readings[i] = RoundDownToHalfInch(inches);
    estimate.readingCount = i + 1;
  }
  const auto [low, high] = std::minmax_element(
      estimate.readings.begin(),
      estimate.readings.begin() + static_cast<std::ptrdiff_t>(count));
  if (*high - *low > kOneSiteMaxSpread) {
    return Reject(estimate, kSpreadMessage.For(units.length), Field::kAbdomen);
  }

  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += estimate.readings[i];
  estimate.averageInches =
      RoundDownToHalfInch(sum / static_cast<double>(count));
  const double w = estimate.weightPounds;
  const double a = estimate.averageInches;
  estimate.formula = sex == Sex::kMale ? (-26.97 - 0.12 * w) + 1.99 * a
                                       : (-9.15 - 0.015 * w) + 1.27 * a;
  estimate.percent = RoundToWholePercent(estimate.formula);
  return estimate;
}

OneSiteOutcome ComputeOneSite(Sex sex, std::string_view age,
                              std::string_view weight,
                              std::span<const std::string_view> abdomen,
                              Units units, bool acftExempt) {
  OneSiteOutcome outcome;
  if (acftExempt) {
    outcome.accepted = true;
    CopyText(outcome.text, kAcftExemptText);
    return outcome;
  }
  std::array<double, kMaxAbdomenReadings> readings{};
  std::size_t count = 0;
  for (const std::string_view text : abdomen) {
    if (text.empty() || count == readings.size()) continue;
    readings[count++] = ParseFieldText(text);
  }
  const double years = ParseFieldText(age);
  outcome.estimate =
      EstimateOneSite(sex, years, ParseFieldText(weight),
                      std::span<const double>(readings.data(), count), units);
  const OneSiteEstimate& estimate = outcome.estimate;
  if (estimate.message != nullptr) {
    CopyText(outcome.text, estimate.message);
    return outcome;
  }
  if (estimate.percent <= 0) {
    CopyText(outcome.text, kInputsAreInvalid);
    return outcome;
  }
  outcome.accepted = true;
  char verdict[kVerdictCapacity + 9] = {};
  FormVerdict(Standard::kOneSite2023, estimate.percent, years,
              estimate.weightPounds, WeightUnit::kPound, verdict, sex);
  char number[16];
  FormResultLine(
      std::string_view(
          number,
          std::to_chars(number, number + sizeof number, estimate.percent).ptr),
      verdict, outcome.text);
  return outcome;
}

int RejectedReading(const OneSiteOutcome& outcome,
                    std::span<const std::string_view> abdomen) {
  if (outcome.accepted || outcome.estimate.field != Field::kAbdomen) return -1;
  // The readings before it passed; ComputeOneSite skips the empty ones.
  std::size_t seen = 0;
  for (std::size_t i = 0; i < abdomen.size() && seen < kMaxAbdomenReadings;
       ++i) {
    if (abdomen[i].empty()) continue;
    if (seen == outcome.estimate.readingCount) return static_cast<int>(i);
    ++seen;
  }
  return -1;
}

}  // namespace varnok
