#include "worksheet/worksheet.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/compute.h"
#include "engine/estimate.h"
#include "engine/field_text.h"
#include "engine/limits.h"
#include "engine/one_site.h"
#include "engine/standards.h"
#include "engine/verdict.h"

namespace varnok {
namespace {

std::string Text(char* (*format)(char*, char*, double), double value) {
  char buffer[64];
  return std::string(buffer, format(buffer, buffer + sizeof buffer, value));
}
std::string G(double value) { return Text(FormatG, value); }
std::string Fixed2(double value) { return Text(FormatFixed2, value); }

// A value as taken, written as a field shows it, with its unit. The engine
// converts only centimetres and kilograms; any other unit is read as inches
// or pounds.
std::string Length(double value, LengthUnit unit) {
  return FieldTextOf(value) + (unit == LengthUnit::kCentimetre ? " cm" : " in");
}
std::string Weight(double value, WeightUnit unit) {
  return FieldTextOf(value) + (unit == WeightUnit::kKilogram ? " kg" : " lbs");
}
std::string Inches(double value) { return G(value) + " in"; }
std::string Pounds(double value) { return G(value) + " lbs"; }

std::string ConvertedLength(double inches, Units units) {
  return units.length == LengthUnit::kCentimetre ? Fixed2(inches) + " in"
                                                 : std::string();
}
std::string ConvertedWeight(double pounds, Units units) {
  return units.weight == WeightUnit::kKilogram ? Fixed2(pounds) + " lbs"
                                               : std::string();
}

constexpr char kMetricNote[] =
    " Centimetres and kilograms are converted first (1 cm = 0.3937 in, "
    "1 kg = 2.2095 lbs).";
constexpr char kOneSiteMetricNote[] =
    " Centimetres and kilograms are converted first, exactly (1 in = 2.54 cm, "
    "1 lb = 0.45359237 kg).";

bool Metric(Units units) {
  return units.length == LengthUnit::kCentimetre ||
         units.weight == WeightUnit::kKilogram;
}

void FillPerson(WorksheetData& data, Sex sex, std::string_view age) {
  data.sex = sex == Sex::kMale ? "Male" : "Female";
  if (!age.empty()) data.age = FieldTextOf(ParseFieldText(age)) + " years";
}

// Met or not met, with the limit and the pounds to lose; false when the
// verdict cannot judge the age or the weight.
bool Judge(WorksheetData& data, const Judgement& judgement) {
  if (judgement.kind != VerdictKind::kMet &&
      judgement.kind != VerdictKind::kNotMet) {
    return false;
  }
  data.limit = std::to_string(judgement.limit) + "%";
  if (judgement.kind == VerdictKind::kMet) {
    data.compliance = Compliance::kMet;
    data.complianceText = "Meets the standard";
  } else {
    data.compliance = Compliance::kNotMet;
    data.complianceText = "Does not meet the standard";
    data.toLose = Pounds(judgement.poundsToLose);
  }
  return true;
}

WorksheetOutcome Rejected(std::string message, Field field) {
  WorksheetOutcome outcome;
  outcome.message = std::move(message);
  outcome.field = field;
  return outcome;
}

}  // namespace

WorksheetOutcome OneSiteWorksheet(Sex sex, const MeasurementTexts& texts,
                                  Units units, bool acftExempt) {
  const std::array<std::string_view, kMaxAbdomenReadings> readings = {
      texts.abdomen, texts.abdomen2, texts.abdomen3};
  const OneSiteOutcome judged =
      ComputeOneSite(sex, texts.age, texts.weight, readings, units, acftExempt);
  // An exempt Soldier is not judged, but what was measured is recorded.
  const OneSiteOutcome measured =
      acftExempt
          ? ComputeOneSite(sex, texts.age, texts.weight, readings, units, false)
          : judged;
  if (!judged.accepted) {
    WorksheetOutcome outcome = Rejected(judged.text, judged.estimate.field);
    outcome.reading = RejectedReading(judged, readings);
    return outcome;
  }

  WorksheetOutcome outcome;
  outcome.accepted = true;
  WorksheetData& data = outcome.data;
  FillPerson(data, sex, texts.age);
  data.height = "Not used by the one-site test";
  data.standard = EntryOf(Standard::kOneSite2023).title;
  data.method =
      sex == Sex::kMale
          ? "Men: \u221226.97 \u2212 0.12 \u00d7 weight + 1.99 \u00d7 abdomen"
          : "Women: \u22129.15 \u2212 0.015 \u00d7 weight + 1.27 \u00d7 "
            "abdomen";
  data.method +=
      ", with the weight in pounds and the average abdomen at the navel in "
      "inches, to the nearest whole percent.";
  data.readingRule =
      "Weight to the nearest pound, a half pound up (AR 600-9, appendix B). "
      "Each abdomen reading to the half inch below it (DA Form 5500/5501); "
      "readings more than an inch apart are taken again. Their average to "
      "the half inch below it.";
  if (Metric(units)) data.readingRule += kOneSiteMetricNote;

  const OneSiteEstimate& estimate = measured.estimate;
  const bool recorded = measured.accepted;
  if (!texts.weight.empty()) {
    const double weight = ParseFieldText(texts.weight);
    data.weight = Weight(weight, units.weight);
    data.rows.push_back(
        {"Weight", data.weight,
         ConvertedWeight(weight / kKilogramsPerPound, units),
         recorded ? Pounds(estimate.weightPounds) : std::string()});
  }
  std::size_t index = 0;
  for (const std::string_view text : readings) {
    if (text.empty()) continue;
    const double value = ParseFieldText(text);
    const double inches = InInchesAndPounds({.abdomen = value}, units).abdomen;
    data.rows.push_back(
        {"Abdomen, reading " + std::to_string(index + 1),
         Length(value, units.length), ConvertedLength(inches, units),
         recorded ? Inches(estimate.readings[index]) : std::string()});
    ++index;
  }
  if (recorded) {
    data.rows.push_back(
        {"Abdomen, average", "", "", Inches(estimate.averageInches)});
  }

  data.resultLine = judged.text;
  if (acftExempt) {
    data.bodyFat = "Not judged";
    data.compliance = Compliance::kExempt;
    data.complianceText =
        "Exempt: an ACFT score of 540 or more, with at least 80 points in "
        "each event";
    return outcome;
  }
  data.bodyFat = std::to_string(estimate.percent) + "%";
  data.equation = Fixed2(estimate.formula);
  if (!Judge(data, measured.judgement)) {
    return Rejected(judged.text, Field::kNone);
  }
  return outcome;
}

WorksheetOutcome ClassicWorksheet(Sex sex, const MeasurementTexts& texts,
                                  Units units, Standard standard) {
  const ComputeOutcome computed = Compute(sex, texts, units, standard);
  if (!computed.accepted) return Rejected(computed.text, computed.field);
  const Measurements m = MeasurementsOf(sex, texts);
  const Judgement& judgement = computed.judgement;
  WorksheetOutcome outcome;
  WorksheetData& data = outcome.data;
  if (!Judge(data, judgement)) {
    // The page shows this verdict after the percentage; a worksheet cannot
    // be judged on it.
    char verdict[kVerdictCapacity] = {};
    WordVerdict(judgement, m.age, sex, verdict);
    return Rejected(verdict, judgement.kind == VerdictKind::kBadAge
                                 ? Field::kAge
                                 : Field::kWeight);
  }
  outcome.accepted = true;

  const bool male = sex == Sex::kMale;
  const bool chart = EntryOf(standard).method == Method::kChart;
  const Measurements inches = InInchesAndPounds(m, units);
  const TableReading reading = ReadingOf(sex, standard, inches);
  FillPerson(data, sex, texts.age);
  data.height = Length(m.height, units.length);
  data.weight = Weight(m.weight, units.weight);
  data.standard = EntryOf(standard).title;
  if (chart) {
    data.method = male ? "Read from the 2006 chart for men by the "
                         "circumference value (abdomen \u2212 neck) and "
                         "the height."
                       : "Read from the 2006 chart for women by the "
                         "circumference value (hips + abdomen \u2212 neck) "
                         "and the height.";
    data.readingRule =
        "Circumferences to the half inch: a fraction up to 0.21 inch is "
        "dropped, up to 0.71 inch gives the half inch, more the next inch. "
        "The height at the chart's half-inch column at or below it.";
  } else {
    data.method = male ? "The factor of the circumference value (abdomen "
                         "\u2212 neck) less the factor of the height, each "
                         "from its quarter-inch table."
                       : "The factors of the weight and the hips less the "
                         "factors of the wrist, neck, forearm and height, "
                         "each from its table.";
    data.readingRule =
        male ? "Each value at the quarter-inch row of its table at or below "
               "it; the men's table is read at the abdomen less the neck."
             : "Each length at the quarter-inch row of its table at or below "
               "it; the weight at the whole pound below it.";
  }
  if (Metric(units)) data.readingRule += kMetricNote;

  const auto length = [&](const char* name, double taken, double converted,
                          double read) {
    data.rows.push_back({name, Length(taken, units.length),
                         ConvertedLength(converted, units),
                         std::isnan(read) ? std::string() : Inches(read)});
  };
  length("Height", m.height, inches.height, reading.read.height);
  if (male || chart) {
    length("Abdomen", m.abdomen, inches.abdomen, reading.read.abdomen);
  }
  length("Neck", m.neck, inches.neck, reading.read.neck);
  if (!male) length("Hips", m.hips, inches.hips, reading.read.hips);
  if (!male && !chart) {
    length("Forearm", m.forearm, inches.forearm, reading.read.forearm);
    length("Wrist", m.wrist, inches.wrist, reading.read.wrist);
  }
  if (!std::isnan(reading.circumference)) {
    data.rows.push_back(
        {male ? "Abdomen \u2212 neck" : "Hips + abdomen \u2212 neck", "", "",
         Inches(reading.circumference)});
  }
  data.rows.push_back(
      {"Weight", data.weight, ConvertedWeight(inches.weight, units),
       std::isnan(reading.read.weight) ? std::string()
                                       : Pounds(reading.read.weight)});

  data.bodyFat = Fixed2(computed.bfp) + "%";
  data.resultLine = computed.text;
  return outcome;
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string WorksheetDate(int year, int month, int day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

WorksheetOutcome FillWorksheet(Sex sex, const MeasurementTexts& texts,
                               Units units, Standard standard,
                               bool acftExempt) {
  return EntryOf(standard).method == Method::kOneSite
             ? OneSiteWorksheet(sex, texts, units, acftExempt)
             : ClassicWorksheet(sex, texts, units, standard);
}

}  // namespace varnok
