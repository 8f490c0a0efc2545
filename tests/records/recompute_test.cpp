// A saved calculation worked out again, as the Open flow (and export) and as
// the Graph window do it.
#include "records/recompute.h"

#include <gtest/gtest.h>

#include <string>

namespace varnok {
namespace {

CalculationRecord Man(std::int16_t lengthUnit) {
  CalculationRecord record;
  record.heightUnit = lengthUnit;
  record.age = 30;
  record.height = 70;
  record.abdomen = 36;
  record.neck = 16;
  record.weight = 180;
  // A man's page has no hips: a stray value is not put back.
  record.hips = 40;
  return record;
}

TEST(Recompute, OpenedRecordHoldsWhatThePageShows) {
  const OpenedRecord opened = OpenRecord(Man(0), Sex::kMale);
  EXPECT_EQ(opened.TextOf(Field::kAbdomen), "36");
  EXPECT_EQ(opened.TextOf(Field::kHips), "");
  EXPECT_EQ(opened.Texts().neck, "16");
  CalculationRecord woman = Man(0);
  EXPECT_EQ(OpenRecord(woman, Sex::kFemale).TextOf(Field::kHips), "40");
}

// The two callers take a unit index no box has differently, on purpose:
// Open selects nothing in the box (-1), the chart passes the index on. Both
// then convert nothing; only index 1 means centimetres.
TEST(Recompute, OddUnitIndexes) {
  const struct {
    std::int16_t stored;
    std::int16_t opened;
    double bfp;
  } cases[] = {
      {0, 0, 19},
      {7, -1, 19},
      {-3, -1, 19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const CalculationRecord record = Man(c.stored);
    EXPECT_EQ(OpenRecord(record, Sex::kMale).lengthUnit, c.opened);
    EXPECT_EQ(RecomputeOpened(record, Sex::kMale, Standard::k2006).bfp, c.bfp);
    EXPECT_EQ(RecomputeForChart(record, Sex::kMale, Standard::k2006), c.bfp);
  }
  // 70 cm of height is refused by both once converted.
  EXPECT_FALSE(RecomputeOpened(Man(1), Sex::kMale, Standard::k2006).accepted);
  EXPECT_EQ(RecomputeForChart(Man(1), Sex::kMale, Standard::k2006), -1);
}

// The chart charts the estimate alone; the page's result line also judges
// the age.
TEST(Recompute, OnlyOpenJudgesTheAge) {
  CalculationRecord record = Man(0);
  record.age = 0;
  const ComputeOutcome opened =
      RecomputeOpened(record, Sex::kMale, Standard::k2006);
  EXPECT_EQ(opened.judgement.kind, VerdictKind::kBadAge);
  EXPECT_EQ(RecomputeForChart(record, Sex::kMale, Standard::k2006), 19);
}

}  // namespace
}  // namespace varnok
