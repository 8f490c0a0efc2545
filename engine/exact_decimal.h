// Reads decimal numbers exactly, from a field's text or from a double's
// shortest decimal form, and compares and rounds exact fractions of them, for
// rules that round at exact thresholds; which thresholds is the callers'.
#ifndef VARNOK_ENGINE_EXACT_DECIMAL_H_
#define VARNOK_ENGINE_EXACT_DECIMAL_H_

#include <optional>
#include <string_view>

namespace varnok {

__extension__ using Uint128 = unsigned __int128;

// Fraction digits read exactly. Any nonzero digit after them counts as a one
// in the next place: the number then lies strictly between the same two
// neighbours of kExactDecimalPlaces digits as the whole text does, so it
// compares with every number of that many fraction digits as the text would.
inline constexpr int kExactDecimalPlaces = 18;
// 10^(kExactDecimalPlaces + 1): one unit of ExactDecimal.
inline constexpr Uint128 kExactDecimalScale =
    Uint128{10'000'000'000'000'000'000u};

// A number of at least 0, as `units` / kExactDecimalScale. A million or more
// is kept as a million, above every limit a measurement has.
struct ExactDecimal {
  Uint128 units = 0;
};

// Digits with at most one "." and at least one digit, what a numeric field
// can hold; nothing for any other text (signs, exponents, blanks, empty).
// Linear in the text's length, whatever its length.
std::optional<ExactDecimal> ReadExactDecimal(std::string_view text);

// The shortest decimal that reads back as `value` (the number a user typed
// to get it); nothing for a negative number, NaN or infinity.
std::optional<ExactDecimal> ExactDecimalOf(double value);

// numerator / denominator, the denominator above 0. Callers keep numerators
// below 2^110, denominators below 2^96 and the whole numbers they give below
// below 2^16, so that every product stays within 128 bits.
struct ExactFraction {
  Uint128 numerator = 0;
  Uint128 denominator = 1;
};

// The decimal times factorNumerator / factorDenominator: a unit conversion.
ExactFraction Scaled(ExactDecimal value, Uint128 factorNumerator,
                     Uint128 factorDenominator);

// Whether low <= value <= high, for whole numbers low and high.
bool WithinExactly(const ExactFraction& value, Uint128 low, Uint128 high);

// floor(value × multiplier).
Uint128 FloorTimes(const ExactFraction& value, Uint128 multiplier);

}  // namespace varnok

#endif  // VARNOK_ENGINE_EXACT_DECIMAL_H_
