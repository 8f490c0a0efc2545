// A saved calculation worked out again under the standard selected now, the
// way each caller puts it back: as the Open flow fills a page (and export
// writes its rows), or as the Graph window charts it. The two differ on
// purpose in how they take a unit index that no unit box has; see each.
#ifndef VARNOK_RECORDS_RECOMPUTE_H_
#define VARNOK_RECORDS_RECOMPUTE_H_

#include <array>
#include <cstdint>
#include <string>

#include "engine/compute.h"
#include "engine/types.h"
#include "records/calculation_record.h"

namespace varnok {

// A record as Open puts it into a page: each measurement's field text
// (a man's page has no hips, forearm or wrist, so theirs are empty) and the
// unit boxes' indexes, -1 (nothing selected) for an index a box has not.
struct OpenedRecord {
  std::array<std::string, std::size(kMeasurementRows)> texts;
  std::int16_t lengthUnit = 0;
  std::int16_t weightUnit = 0;

  const std::string& TextOf(Field field) const;
  MeasurementTexts Texts() const;
  Units UnitsOf() const;
};
OpenedRecord OpenRecord(const CalculationRecord& record, Sex sex);

// What Compute shows for the opened record: the Open flow's and export's
// result. An unknown unit index reads as no unit at all, as the page's box
// then selects nothing.
ComputeOutcome RecomputeOpened(const CalculationRecord& record, Sex sex,
                               Standard standard);

// The Graph window's value: every measurement first rounded to 12
// significant digits, as a field would show it, and the engine's estimate
// when above 0, else -1. The unit indexes go to the engine as stored, and
// the age is not read (only the verdict needs it).
double RecomputeForChart(const CalculationRecord& record, Sex sex,
                         Standard standard);

}  // namespace varnok

#endif  // VARNOK_RECORDS_RECOMPUTE_H_
