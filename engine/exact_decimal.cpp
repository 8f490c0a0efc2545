#include "engine/exact_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace varnok {
namespace {

constexpr std::uint64_t kMillion = 1'000'000;

}  // namespace

std::optional<ExactDecimal> ReadExactDecimal(std::string_view text) {
  std::uint64_t whole = 0;
  std::uint64_t fraction = 0;
  int places = 0;
  bool point = false;
  bool digit = false;
  bool beyond = false;
  for (const char c : text) {
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digit = true;
    const auto d = static_cast<std::uint64_t>(c - '0');
    if (!point) {
      // Past a million the value no longer matters: it is above every limit.
      if (whole < kMillion) whole = whole * 10 + d;
    } else if (places < kExactDecimalPlaces) {
      fraction = fraction * 10 + d;
      ++places;
    } else if (d != 0) {
      beyond = true;
    }
  }
  if (!digit) return std::nullopt;
  if (whole >= kMillion) return ExactDecimal{kMillion * kExactDecimalScale};
  for (; places <= kExactDecimalPlaces; ++places) fraction *= 10;
  return ExactDecimal{Uint128{whole} * kExactDecimalScale + fraction +
                      (beyond ? 1u : 0u)};
}

std::optional<ExactDecimal> ExactDecimalOf(double value) {
  if (!std::isfinite(value) || value < 0) return std::nullopt;
  if (value == 0) return ExactDecimal{};  // -0 too, which prints a sign
  if (value >= static_cast<double>(kMillion)) {
    return ExactDecimal{kMillion * kExactDecimalScale};
  }
  // Below a million the shortest fixed form of the smallest double is some
  // 330 characters.
  char text[400];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (error != std::errc{}) return std::nullopt;
  return ReadExactDecimal(std::string_view(text, end));
}

ExactFraction Scaled(ExactDecimal value, Uint128 factorNumerator,
                     Uint128 factorDenominator) {
  return {value.units * factorNumerator,
          kExactDecimalScale * factorDenominator};
}

bool WithinExactly(const ExactFraction& value, Uint128 low, Uint128 high) {
  return value.numerator >= low * value.denominator &&
         value.numerator <= high * value.denominator;
}

Uint128 FloorTimes(const ExactFraction& value, Uint128 multiplier) {
  return value.numerator * multiplier / value.denominator;
}

}  // namespace varnok
