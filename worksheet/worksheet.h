// The body fat content worksheet of one assessment as plain data: who was
// assessed, every measurement as taken and as the method reads it, the
// method, the result and whether the standard is met, filled from the field
// texts through the engine. Laying it out on a page is worksheet_page.h's job.
#ifndef VARNOK_WORKSHEET_WORKSHEET_H_
#define VARNOK_WORKSHEET_WORKSHEET_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"

namespace varnok {

// The most characters (not bytes) a name, rank, unit or date may have; the
// page shows that many whole in any of its fields.
inline constexpr std::size_t kMaxIdentityCharacters = 100;

// The characters of UTF-8 text: the bytes that start one, so that a
// character of three bytes counts one.
std::size_t CharacterCount(std::string_view utf8);

// What the form asks for; an empty text leaves a line to write on.
struct WorksheetIdentity {
  std::string name;
  std::string rank;
  std::string unit;
  std::string date;
};

// One measurement: as taken in the units used, the same in inches or pounds
// (empty when it was taken in them), and as the method reads it (empty when
// the method does not read it).
struct WorksheetRow {
  std::string measurement;
  std::string taken;
  std::string converted;
  std::string read;
};

enum class Compliance { kMet, kNotMet, kExempt };

struct WorksheetData {
  WorksheetIdentity identity;
  std::string sex;
  std::string age;
  std::string height;
  std::string weight;
  std::string standard;
  std::string method;
  // How the "as read" column came about, with the sources of its rules.
  std::string readingRule;
  std::vector<WorksheetRow> rows;
  std::string bodyFat;
  // The equation's value before rounding; empty for the classic standards.
  std::string equation;
  std::string limit;
  Compliance compliance = Compliance::kMet;
  std::string complianceText;
  // Empty unless the standard is not met.
  std::string toLose;
  // The calculator's own result line.
  std::string resultLine;
};

// A worksheet, or the rejection that stops it: the message of the box the
// calculator shows and the field it names. For the one-site test's abdomen,
// `reading` is the reading that failed its range (0 abdomen, 1 abdomen2,
// 2 abdomen3), or -1 when they failed together (none given, or too far
// apart); see RejectedReading.
struct WorksheetOutcome {
  bool accepted = false;
  WorksheetData data;
  std::string message;
  Field field = Field::kNone;
  int reading = -1;
};

// The date as a worksheet carries it: YYYY-MM-DD.
std::string WorksheetDate(int year, int month, int day);

// The one-site test of 2023 on the age, weight and abdomen readings
// (abdomen, abdomen2, abdomen3; empty ones left out). With `acftExempt` the
// Soldier is exempt and no percentage is judged; the measurements given are
// still recorded.
WorksheetOutcome OneSiteWorksheet(Sex sex, const MeasurementTexts& texts,
                                  Units units, bool acftExempt);

// A calculator page's texts under one of the three classic standards. A
// result whose verdict cannot judge the age or the weight is refused with
// that verdict.
WorksheetOutcome ClassicWorksheet(Sex sex, const MeasurementTexts& texts,
                                  Units units, Standard standard);

// Whichever of the two `standard` calls for; `acftExempt` counts only for the
// one-site test.
WorksheetOutcome FillWorksheet(Sex sex, const MeasurementTexts& texts,
                               Units units, Standard standard, bool acftExempt);

}  // namespace varnok

#endif  // VARNOK_WORKSHEET_WORKSHEET_H_
