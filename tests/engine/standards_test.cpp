// The standards table: codes, names, the fields each standard reads and when
// each applied.
#include "engine/standards.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace varnok {
namespace {

TEST(Standards, CodesAndNamesAreUniqueAndRoundTrip) {
  std::set<int> codes;
  std::set<std::string> names;
  for (const StandardEntry& entry : kStandards) {
    SCOPED_TRACE(std::string(entry.name));
    EXPECT_TRUE(codes.insert(entry.code).second);
    EXPECT_TRUE(names.insert(std::string(entry.name)).second);
    if (!entry.alias.empty()) {
      EXPECT_TRUE(names.insert(std::string(entry.alias)).second);
    }
    EXPECT_EQ(StandardOfCode(entry.code), entry.standard);
    EXPECT_EQ(CodeOf(entry.standard), entry.code);
    EXPECT_EQ(StandardNamed(entry.name), entry.standard);
    EXPECT_EQ(&EntryOf(entry.standard), &entry);
  }
}

TEST(Standards, TheCommandLineNamesThem) {
  const struct {
    const char* text;
    std::optional<Standard> standard;
  } cases[] = {
      {"111", Standard::k1987},
      {" 222\t", Standard::k2006},
      {"333", Standard::kAr40501},
      {"one-site", Standard::kOneSite2023},
      {"ONE-Site", Standard::kOneSite2023},
      {"2023", Standard::kOneSite2023},
      // What the old digit pattern would have taken for a standard: the
      // women's sex code.
      {"444", std::nullopt},
      {"11", std::nullopt},
      {"1111", std::nullopt},
      {"", std::nullopt},
      {"one site", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StandardNamed(c.text), c.standard);
  }
}

TEST(Standards, PagesReadTheOneSiteAndUnknownCodesAs2006) {
  EXPECT_EQ(StandardOrDefault(2023), Standard::k2006);
  EXPECT_EQ(StandardOrDefault(444), Standard::k2006);
  EXPECT_EQ(StandardOrDefault(111), Standard::k1987);
  EXPECT_FALSE(IsClassic(Standard::kOneSite2023));
}

TEST(Standards, FieldsDecideHowManyAPageNeeds) {
  const struct {
    Standard standard;
    Sex sex;
    int count;
    Field read, unread;
  } cases[] = {
      {Standard::k2006, Sex::kMale, 5, Field::kNeck, Field::kHips},
      {Standard::k1987, Sex::kMale, 5, Field::kAbdomen, Field::kWrist},
      {Standard::k2006, Sex::kFemale, 6, Field::kAbdomen, Field::kForearm},
      {Standard::k1987, Sex::kFemale, 7, Field::kWrist, Field::kAbdomen},
      {Standard::kAr40501, Sex::kFemale, 7, Field::kForearm, Field::kAbdomen},
      {Standard::kOneSite2023, Sex::kFemale, 3, Field::kWeight, Field::kNeck},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CodeOf(c.standard));
    EXPECT_EQ(FieldsOf(c.standard, c.sex).Count(), c.count);
    EXPECT_TRUE(Reads(c.standard, c.sex, c.read));
    EXPECT_FALSE(Reads(c.standard, c.sex, c.unread));
  }
}

TEST(Standards, SayWhenTheyApplied) {
  EXPECT_EQ(AppliedText(EntryOf(Standard::kOneSite2023)),
            "from 12 June 2023 to 7 July 2026");
  EXPECT_EQ(AppliedText(EntryOf(Standard::k1987)),
            "from 10 June 1987 to 1 September 2006");
  EXPECT_EQ(AppliedText(EntryOf(Standard::kAr40501)), "until 7 July 2026");
  for (const StandardEntry& entry : kStandards) {
    SCOPED_TRACE(std::string(entry.name));
    // Every method the program offers has been rescinded for the Army.
    EXPECT_TRUE(entry.rescinded.has_value());
    EXPECT_FALSE(entry.rescindedBy.empty());
  }
}

}  // namespace
}  // namespace varnok
