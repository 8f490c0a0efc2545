// The waist-to-height ratio worksheet of one assessment as plain data: who
// was assessed and by which teams, the height and every waist reading as
// taken and as recorded, the averages and ratios of the first measurement
// and of its confirmation, the result of record and the largest waist that
// meets the standard, filled from the field texts through the engine.
// Laying it out on a page is worksheet_page.h's job.
#ifndef VARNOK_WORKSHEET_WHTR_WORKSHEET_H_
#define VARNOK_WORKSHEET_WHTR_WORKSHEET_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"
#include "engine/whtr.h"
#include "worksheet/worksheet.h"

namespace varnok {

// The title the page and its PDF file carry.
inline constexpr char kWhtrWorksheetTitle[] = "Waist-to-height ratio worksheet";

// One line of the measurements: as the first team took it and recorded it,
// and the same for the confirmation. An empty cell is a line to write on.
struct WhtrRow {
  std::string measurement;
  std::string firstTaken;
  std::string firstRecorded;
  std::string confirmationTaken;
  std::string confirmationRecorded;
};

// Whether the first measurement must be confirmed, and whether it was.
enum class WhtrConfirmation { kNotNeeded, kToBeTaken, kTaken };

struct WhtrWorksheetData {
  WorksheetIdentity identity;
  // The names of the team that measured first and of the one confirming;
  // empty ones leave lines to write on.
  std::string firstTeam;
  std::string secondTeam;
  std::string standard;
  // How the "recorded" column came about, with the sources of its rules.
  std::string readingRule;
  WhtrConfirmation confirmation = WhtrConfirmation::kNotNeeded;
  // The height, each reading, the average, the ratio and the result.
  std::vector<WhtrRow> rows;
  // "0.547 Meets the standard" of the first measurement, and of the
  // confirmation (empty unless taken).
  std::string firstResult;
  std::string confirmationResult;
  // The result of record, or what it waits for.
  std::string resultOfRecord;
  // Whether the result of record meets the standard; false while it waits.
  bool meets = false;
  // "38.0 in" and "70.0 in" (or in centimetres, as measured), and the
  // engine's line saying both.
  std::string largestWaist;
  std::string recordedHeight;
  std::string largestWaistLine;
};

// A worksheet, or the refusal that stops it: the message, the field it
// names and, for a waist reading, which one (an index into the texts given,
// empty ones counted); `inConfirmation` when it is the confirmation's.
struct WhtrWorksheetOutcome {
  bool accepted = false;
  WhtrWorksheetData data;
  std::string message;
  WhtrField field = WhtrField::kNone;
  int reading = -1;
  bool inConfirmation = false;
};

// The worksheet of the height and the first team's waist readings, with
// the second team's confirmation when `confirmation` holds any text. A
// first measurement that does not meet the standard and has no
// confirmation yet gives a worksheet whose confirmation is still to be
// taken; confirmation readings for one that meets it are refused.
WhtrWorksheetOutcome FillWhtrWorksheet(
    std::string_view height, std::span<const std::string_view> waist,
    std::span<const std::string_view> confirmation, LengthUnit unit);

}  // namespace varnok

#endif  // VARNOK_WORKSHEET_WHTR_WORKSHEET_H_
