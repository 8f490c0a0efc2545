#include "engine/one_site.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/compute.h"
#include "engine/estimate.h"
#include "engine/exact_decimal.h"
#include "engine/limits.h"
#include "engine/verdict.h"

namespace varnok {
namespace {

constexpr char kAgeMessage[] = "Age must be in between 17 and 80 years.";
// 80 and 400 lb are 36.2873896 and 181.436948 kg; the kilogram bounds are
// rounded inwards, so that both pass.
constexpr LimitMessage kWeightMessage{
    "Weight must be in between 80 and 400 lbs.",
    "Weight must be in between 36.29 and 181.43 kg."};
constexpr LimitMessage kAbdomenMessage{
    "Abdomen must be in between 20 and 70 inches.",
    "Abdomen must be in between 50.80 and 177.80 cm."};
constexpr LimitMessage kSpreadMessage{
    "Abdomen readings differ by more than 1 inch: take all three again.",
    "Abdomen readings differ by more than 2.54 cm: take all three again."};

// The pound is 0.45359237 kg and the inch 2.54 cm, exactly.
ExactFraction Pounds(ExactDecimal weight, WeightUnit unit) {
  return unit == WeightUnit::kKilogram ? Scaled(weight, 100'000'000, 45'359'237)
                                       : Scaled(weight, 1, 1);
}
ExactFraction Inches(ExactDecimal length, LengthUnit unit) {
  return unit == LengthUnit::kCentimetre ? Scaled(length, 50, 127)
                                         : Scaled(length, 1, 1);
}

OneSiteEstimate Reject(OneSiteEstimate estimate, const char* message,
                       Field field) {
  estimate.message = message;
  estimate.field = field;
  return estimate;
}

// Every check below bounds what it lets through: whole years up to 80,
// pounds up to 400, half inches up to 140, so the sums fit an int.
OneSiteEstimate EstimateExactly(
    Sex sex, std::optional<ExactDecimal> age,
    std::optional<ExactDecimal> weight,
    std::span<const std::optional<ExactDecimal>> readings, Units units) {
  OneSiteEstimate estimate;
  const ExactFraction years = Scaled(age.value_or(ExactDecimal{}), 1, 1);
  if (!age || !WithinExactly(years, kOneSiteMinAge, kOneSiteMaxAge)) {
    return Reject(estimate, kAgeMessage, Field::kAge);
  }
  // Whole years: the age groups start at whole years.
  estimate.years = static_cast<int>(FloorTimes(years, 1));

  const ExactFraction pounds =
      Pounds(weight.value_or(ExactDecimal{}), units.weight);
  if (!weight || !WithinExactly(pounds, kOneSiteMinPounds, kOneSiteMaxPounds)) {
    return Reject(estimate, kWeightMessage.For(units.weight), Field::kWeight);
  }
  // floor(w + 1/2) is floor((floor(2w) + 1) / 2).
  const int weightPounds = static_cast<int>((FloorTimes(pounds, 2) + 1) / 2);
  estimate.weightPounds = weightPounds;

  const std::size_t count = std::min(readings.size(), kMaxAbdomenReadings);
  if (count == 0) {
    return Reject(estimate, kAbdomenMessage.For(units.length), Field::kAbdomen);
  }
  std::array<int, kMaxAbdomenReadings> halfInches{};
  for (std::size_t i = 0; i < count; ++i) {
    const ExactFraction inches =
        Inches(readings[i].value_or(ExactDecimal{}), units.length);
    if (!readings[i] ||
        !WithinExactly(inches, kOneSiteMinAbdomen, kOneSiteMaxAbdomen)) {
      return Reject(estimate, kAbdomenMessage.For(units.length),
                    Field::kAbdomen);
    }
    halfInches[i] = static_cast<int>(FloorTimes(inches, 2));
    estimate.readings[i] = halfInches[i] / 2.0;
    estimate.readingCount = i + 1;
  }
  const auto taken = std::span(halfInches).first(count);
  const auto [low, high] = std::minmax_element(taken.begin(), taken.end());
  if (*high - *low > kOneSiteMaxSpreadHalfInches) {
    return Reject(estimate, kSpreadMessage.For(units.length), Field::kAbdomen);
  }

  int sum = 0;
  for (const int reading : taken) sum += reading;
  // The average of half inches, rounded down to a half inch.
  const int average = sum / static_cast<int>(count);
  estimate.averageInches = average / 2.0;
  // 1.99 x inches is 0.995 x half inches; likewise 1.27 is 0.635.
  estimate.formulaThousandths =
      sex == Sex::kMale ? -26'970 - 120 * weightPounds + 995 * average
                        : -9'150 - 15 * weightPounds + 635 * average;
  estimate.formula = estimate.formulaThousandths / 1000.0;
  estimate.percent = RoundToWholePercent(estimate.formulaThousandths);
  return estimate;
}

}  // namespace

int RoundToWholePercent(int thousandths) {
  // Division that rounds toward minus infinity, also below zero.
  const int shifted = thousandths + 500;
  const int quotient = shifted / 1000;
  return shifted % 1000 < 0 ? quotient - 1 : quotient;
}

OneSiteEstimate EstimateOneSite(Sex sex, double age, double weight,
                                std::span<const double> abdomenReadings,
                                Units units) {
  std::array<std::optional<ExactDecimal>, kMaxAbdomenReadings> readings;
  const std::size_t count =
      std::min(abdomenReadings.size(), kMaxAbdomenReadings);
  for (std::size_t i = 0; i < count; ++i) {
    readings[i] = ExactDecimalOf(abdomenReadings[i]);
  }
  return EstimateExactly(sex, ExactDecimalOf(age), ExactDecimalOf(weight),
                         std::span(readings).first(count), units);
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
  std::array<std::optional<ExactDecimal>, kMaxAbdomenReadings> readings;
  std::size_t count = 0;
  for (const std::string_view text : abdomen) {
    if (text.empty() || count == readings.size()) continue;
    readings[count++] = ReadExactDecimal(text);
  }
  outcome.estimate =
      EstimateExactly(sex, ReadExactDecimal(age), ReadExactDecimal(weight),
                      std::span(readings).first(count), units);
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
  outcome.judgement =
      JudgeBfp(Standard::kOneSite2023, estimate.percent, estimate.years,
               estimate.weightPounds, WeightUnit::kPound, sex);
  char verdict[kVerdictCapacity + 9] = {};
  WordVerdict(outcome.judgement, estimate.years, sex, verdict);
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
