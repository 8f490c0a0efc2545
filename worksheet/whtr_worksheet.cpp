#include "worksheet/whtr_worksheet.h"

#include <algorithm>
#include <array>

namespace varnok {
namespace {

constexpr char kStandard[] =
    "Waist-to-height ratio below 0.550 (DoD memorandum of 18 December 2025; "
    "Army Directive 2026-13, in force 7 July 2026)";
constexpr char kReadingRule[] =
    "Height to the nearest half inch, a quarter inch going up. Each waist "
    "reading at the navel to the half inch below it; readings more than an "
    "inch apart are all taken again. Their average to three decimals, a half "
    "going up; the ratio, average \u00f7 height, to three decimals with the "
    "further digits dropped. The standard is met below 0.550, whatever the "
    "age or sex; 0.550 or more is confirmed the same duty day by a different "
    "team, whose result is the result of record (Army Directive 2026-13).";
constexpr char kMetricNote[] =
    " Centimetres are converted exactly, 2.54 cm to the inch, before "
    "rounding; the inches in brackets are to the thousandth below.";
constexpr char kAwaiting[] =
    "To be decided by the confirmation, taken the same duty day by a "
    "different team";
constexpr char kNotTaken[] = "not taken";

// The texts given, empty ones left out, as the engine reads them.
std::vector<std::string_view> Given(std::span<const std::string_view> texts) {
  std::vector<std::string_view> given;
  for (const std::string_view text : texts) {
    if (!text.empty()) given.push_back(text);
  }
  return given;
}

// A length as typed, with its exact inches when it was typed in
// centimetres.
std::string Taken(std::string_view text, LengthUnit unit) {
  if (unit != LengthUnit::kCentimetre) return std::string(text) + " in";
  return std::string(text) + " cm (" +
         ThousandthsText(ThousandthsOfInch(text, unit)) + " in)";
}

std::string Inches(int halfInches) {
  return HalfInchesText(halfInches, LengthUnit::kInch);
}

std::string Verdict(const WhtrEstimate& estimate) {
  return estimate.meets ? "Meets the standard" : "Does not meet the standard";
}

WhtrWorksheetOutcome Refused(const WhtrEstimate& estimate,
                             bool inConfirmation) {
  WhtrWorksheetOutcome outcome;
  outcome.message = estimate.message;
  outcome.field = estimate.field;
  outcome.reading = estimate.reading;
  outcome.inConfirmation = inConfirmation;
  return outcome;
}

}  // namespace

WhtrWorksheetOutcome FillWhtrWorksheet(
    std::string_view height, std::span<const std::string_view> waist,
    std::span<const std::string_view> confirmation, LengthUnit unit) {
  const WhtrEstimate first = EstimateWhtr(height, waist, unit);
  if (!first.accepted()) return Refused(first, false);
  const std::vector<std::string_view> second = Given(confirmation);
  WhtrEstimate confirmed;
  if (!second.empty()) {
    confirmed = ConfirmWhtr(first, confirmation, unit);
    if (!confirmed.accepted()) return Refused(confirmed, true);
  }

  WhtrWorksheetOutcome outcome;
  outcome.accepted = true;
  WhtrWorksheetData& data = outcome.data;
  data.standard = kStandard;
  data.readingRule = kReadingRule;
  if (unit == LengthUnit::kCentimetre) data.readingRule += kMetricNote;
  data.confirmation = !NeedsConfirmation(first) ? WhtrConfirmation::kNotNeeded
                      : second.empty()          ? WhtrConfirmation::kToBeTaken
                                                : WhtrConfirmation::kTaken;
  const bool taken = data.confirmation == WhtrConfirmation::kTaken;
  const bool toTake = data.confirmation == WhtrConfirmation::kToBeTaken;
  const bool secondColumns = data.confirmation != WhtrConfirmation::kNotNeeded;

  const std::string recordedHeight = Inches(first.heightHalfInches);
  data.rows.push_back({"Height", Taken(height, unit), recordedHeight,
                       secondColumns ? "the same" : "",
                       secondColumns ? recordedHeight : ""});
  const std::vector<std::string_view> firstTexts = Given(waist);
  const std::size_t rows =
      std::max({first.readingCount, toTake ? kMaxWaistReadings : 0,
                taken ? confirmed.readingCount : 0});
  for (std::size_t i = 0; i < rows; ++i) {
    WhtrRow row{"Waist, reading " + std::to_string(i + 1), kNotTaken, "", "",
                ""};
    if (i < first.readingCount) {
      row.firstTaken = Taken(firstTexts[i], unit);
      row.firstRecorded = Inches(first.readingHalfInches[i]);
    }
    if (taken) {
      row.confirmationTaken = kNotTaken;
      if (i < confirmed.readingCount) {
        row.confirmationTaken = Taken(second[i], unit);
        row.confirmationRecorded = Inches(confirmed.readingHalfInches[i]);
      }
    }
    data.rows.push_back(std::move(row));
  }
  const auto thousandths = [](int value) { return ThousandthsText(value); };
  data.rows.push_back(
      {"Waist, average", "", thousandths(first.averageThousandths) + " in", "",
       taken ? thousandths(confirmed.averageThousandths) + " in" : ""});
  data.rows.push_back({"Ratio", "", thousandths(first.ratioThousandths), "",
                       taken ? thousandths(confirmed.ratioThousandths) : ""});
  data.rows.push_back(
      {"Result", "", Verdict(first), "", taken ? Verdict(confirmed) : ""});

  data.firstResult = WhtrResultLine(first);
  if (taken) data.confirmationResult = WhtrResultLine(confirmed);
  const WhtrEstimate* record =
      ResultOfRecord(first, taken ? &confirmed : nullptr);
  data.resultOfRecord = record != nullptr ? WhtrResultLine(*record) : kAwaiting;
  data.meets = record != nullptr && record->meets;
  data.largestWaist = HalfInchesText(first.largestWaistHalfInches, unit);
  data.recordedHeight = HalfInchesText(first.heightHalfInches, unit);
  data.largestWaistLine = LargestWaistLine(first, unit);
  return outcome;
}

}  // namespace varnok
