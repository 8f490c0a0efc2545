// Exact decimals: which texts are numbers, their exact value at the edges
// of the digits kept, the clamp at a million, doubles read as typed, and
// the fractions' comparisons and floors.
#include "engine/exact_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace varnok {
namespace {

constexpr Uint128 kUnit = kExactDecimalScale;  // one, in units
constexpr Uint128 kMillionUnits = 1'000'000 * kExactDecimalScale;

std::string UnitsText(std::optional<ExactDecimal> value) {
  if (!value) return "none";
  std::string digits;
  Uint128 units = value->units;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + units % 10));
    units /= 10;
  } while (units != 0);
  return digits;
}

std::string UnitsText(Uint128 units) { return UnitsText(ExactDecimal{units}); }

TEST(ExactDecimal, ReadsDigitsWithOnePointOnly) {
  const std::string nineteenth = "0." + std::string(18, '0') + "7";
  const std::string eighteenth = "0." + std::string(17, '0') + "7";
  const struct {
    std::string text;
    std::string units;
  } cases[] = {
      {"34", UnitsText(34 * kUnit)},
      {"034.50", UnitsText(34 * kUnit + kUnit / 2)},
      {".5", UnitsText(kUnit / 2)},
      {"5.", UnitsText(5 * kUnit)},
      {"0", "0"},
      {eighteenth, "70"},
      // Beyond the eighteenth place only "more than" is kept.
      {nineteenth, "1"},
      {"999999.999", UnitsText(999'999 * kUnit + 999 * kUnit / 1000)},
      {"1000000", UnitsText(kMillionUnits)},
      {std::string(5000, '9') + ".5", UnitsText(kMillionUnits)},
      {"", "none"},
      {".", "none"},
      {"1.2.3", "none"},
      {"-1", "none"},
      {"+1", "none"},
      {"1e2", "none"},
      {" 1", "none"},
      {"1 ", "none"},
      {"nan", "none"},
      {"0x10", "none"},
      {std::string("1\0", 2), "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(UnitsText(ReadExactDecimal(c.text)), c.units);
  }
}

TEST(ExactDecimal, DoublesAreReadAsTheShortestDecimalThatGivesThem) {
  const struct {
    double value;
    std::string units;
  } cases[] = {
      {88.8999999999, UnitsText(ReadExactDecimal("88.8999999999"))},
      {0.1, UnitsText(kUnit / 10)},
      {-0.0, "0"},
      {5e-324, "1"},  // far below the places kept, but above zero
      {1e300, UnitsText(kMillionUnits)},
      {-1, "none"},
      {std::nan(""), "none"},
      {std::numeric_limits<double>::infinity(), "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(UnitsText(ExactDecimalOf(c.value)), c.units);
  }
}

TEST(ExactDecimal, FractionsCompareAndFloorExactly) {
  // 88.9 cm is 35 inches exactly; a hair less is below 35.
  const ExactFraction inches = Scaled(*ReadExactDecimal("88.9"), 50, 127);
  EXPECT_EQ(UnitsText(FloorTimes(inches, 2)), "70");
  EXPECT_TRUE(WithinExactly(inches, 35, 35));
  const ExactFraction less =
      Scaled(*ReadExactDecimal("88.8999999999999999999"), 50, 127);
  EXPECT_EQ(UnitsText(FloorTimes(less, 2)), "69");
  EXPECT_FALSE(WithinExactly(less, 35, 70));
  // 181.436948 kg is 400 lb exactly.
  const ExactFraction pounds =
      Scaled(*ReadExactDecimal("181.436948"), 100'000'000, 45'359'237);
  EXPECT_TRUE(WithinExactly(pounds, 80, 400));
  EXPECT_EQ(UnitsText(FloorTimes(pounds, 1)), "400");
  EXPECT_FALSE(
      WithinExactly(Scaled(*ReadExactDecimal("181.4369480000000000001"),
                           100'000'000, 45'359'237),
                    80, 400));
  // The largest numbers stay within 128 bits.
  const ExactFraction most =
      Scaled(ExactDecimal{kMillionUnits}, 100'000'000, 45'359'237);
  EXPECT_FALSE(WithinExactly(most, 80, 400));
  EXPECT_EQ(UnitsText(FloorTimes(most, 2)), "4409245");
}

}  // namespace
}  // namespace varnok
