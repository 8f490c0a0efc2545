#include "engine/field_text.h"

#include <locale.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace varnok {
namespace {

locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return locale;
}

// from_chars and strtod agree on plain decimal text (both round correctly),
// and from_chars is several times faster; anything else (blanks, a sign of
// "+", hexadecimal, inf, nan, out of range) goes to strtod itself.
bool IsPlainDecimal(std::string_view text) {
  if (text.empty()) return false;
  const char lead = text.front() == '-' && text.size() > 1 ? text[1] : text[0];
  if (!((lead >= '0' && lead <= '9') || lead == '.')) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' ||
          c == '-' || c == '+')) {
      return false;
    }
  }
  return true;
}

char* Format(char* first, char* last, double value, std::chars_format format,
             int precision) {
  auto [end, error] = std::to_chars(first, last, value, format, precision);
  return error == std::errc{} ? end : first;
}

// Exact decimal formatting of the doubles a result line holds (magnitudes
// from 2^-14 to 2^52): std::to_chars with a precision takes a general path
// several times slower, and the batch formats three numbers a row. The
// value's exact binary expansion is scaled by a power of ten in 128-bit
// integers and rounded half to even, as printf rounds, so the text is the
// same to the last digit; anything else goes to std::to_chars.
using Wide = unsigned __int128;

constexpr int kMinBinaryExponent = -14;  // 2^-14 and up
constexpr int kMaxBinaryExponent = 52;   // below 2^52

constexpr std::uint64_t kPowers10[] = {1u,
                                       10u,
                                       100u,
                                       1000u,
                                       10000u,
                                       100000u,
                                       1000000u,
                                       10000000u,
                                       100000000u,
                                       1000000000u,
                                       10000000000u,
                                       100000000000u,
                                       1000000000000u,
                                       10000000000000u,
                                       100000000000000u,
                                       1000000000000000u,
                                       10000000000000000u,
                                       100000000000000000u,
                                       1000000000000000000u};

Wide Power10(int n) {
  return n < 19 ? Wide{kPowers10[n]} : Wide{kPowers10[18]} * kPowers10[n - 18];
}

// A finite nonzero double's magnitude as mantissa × 2^exponent, the
// mantissa with its leading bit 52 set for normal numbers.
struct Binary {
  std::uint64_t mantissa;
  int exponent;
};

Binary Decompose(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074};
  return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// mantissa × 2^exponent × 10^scale rounded to an integer, half to even;
// exponent in [-127, -1], scale in [0, 22].
Wide ScaleAndRound(Binary binary, int scale) {
  const Wide scaled = Wide{binary.mantissa} * Power10(scale);
  const int shift = -binary.exponent;
  Wide whole = scaled >> shift;
  const Wide rest = scaled & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
  return whole;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

// Writes the `count` last decimal digits of `digits` (leading zeros
// included), two at a time.
void WriteDigits(char* out, std::uint64_t digits, int count) {
  while (count >= 2) {
    count -= 2;
    std::memcpy(out + count, kDigitPairs + 2 * (digits % 100), 2);
    digits /= 100;
  }
  if (count == 1) out[0] = static_cast<char>('0' + digits % 10);
}

// "%.<precision>g" for precision up to 17 when the value is in the exact
// range and prints without an exponent; nullptr when it is not.
char* FormatGeneralExact(char* first, char* last, double value, int precision) {
  if (!std::isfinite(value) || value == 0) return nullptr;
  const Binary binary = Decompose(value);
  const int top = binary.exponent + 52;  // 2^top <= |value| < 2^(top + 1)
  if (top < kMinBinaryExponent || top >= kMaxBinaryExponent) return nullptr;
  // floor(log10 |value|) is this or one more.
  int power = (top * 78913) >> 18;
  int scale = precision - 1 - power;
  if (scale < 1) return nullptr;
  Wide digits = ScaleAndRound(binary, scale);
  if (digits >= Power10(precision)) {
    ++power;
    --scale;
    digits = ScaleAndRound(binary, scale);
  }
  if (digits == Power10(precision)) {
    // Rounding carried into a new digit.
    ++power;
    digits = Power10(precision - 1);
  }
  // printf's %g switches to an exponent outside these.
  if (power < -4 || power >= precision) return nullptr;
  // %g drops the fraction's trailing zeros.
  auto whole = static_cast<std::uint64_t>(digits);
  int used = precision;
  const int integerDigits = power >= 0 ? power + 1 : 0;
  const int keep = std::max(integerDigits, 1);
  for (const int step : {8, 4, 2, 1}) {
    const auto unit = kPowers10[step];
    while (used - step >= keep && whole % unit == 0) {
      whole /= unit;
      used -= step;
    }
  }
  char all[20];
  WriteDigits(all, whole, used);
  const bool negative = std::signbit(value);
  const int zeros = power >= 0 ? 0 : -power - 1;  // after "0."
  const int length = negative + (power >= 0 ? used + (used > integerDigits)
                                            : 2 + zeros + used);
  if (last - first < length) return first;
  char* out = first;
  if (negative) *out++ = '-';
  if (power < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int i = 0; i < zeros; ++i) *out++ = '0';
  }
  const int before = power >= 0 ? std::min(integerDigits, used) : 0;
  std::memcpy(out, all, static_cast<std::size_t>(before));
  out += before;
  if (used > before) {
    if (power >= 0) *out++ = '.';
    std::memcpy(out, all + before, static_cast<std::size_t>(used - before));
    out += used - before;
  }
  return out;
}

char* FormatGeneral(char* first, char* last, double value, int precision) {
  if (char* end = FormatGeneralExact(first, last, value, precision)) {
    return end;
  }
  return Format(first, last, value, std::chars_format::general, precision);
}

// Digits with at most one point and at most 15 digits in all: the digits as
// an integer and the power of ten to divide by are both exact doubles, so one
// correctly rounded division gives exactly what strtod gives. Most field texts
// take this path.
bool ParseShortDecimal(std::string_view text, double& value) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  // Sixteen characters with a point, or fifteen without, hold at most 15
  // digits; longer text takes the general path.
  if (text.empty() || text.size() > 16) return false;
  std::uint64_t digits = 0;
  std::size_t point = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto digit = static_cast<unsigned>(text[i] - '0');
    if (digit < 10) {
      digits = digits * 10 + digit;
    } else if (text[i] == '.' && point == text.size()) {
      point = i;
    } else {
      return false;
    }
  }
  const bool hasPoint = point < text.size();
  const std::size_t count = text.size() - (hasPoint ? 1 : 0);
  if (count == 0 || count > 15) return false;
  const std::size_t decimals = hasPoint ? text.size() - 1 - point : 0;
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3, 1e4,  1e5,
                                       1e6,  1e7,  1e8,  1e9, 1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15};
  value = static_cast<double>(digits) / kPowers[decimals];
  if (negative) value = -value;
  return true;
}

}  // namespace

double ParseFieldText(std::string_view text) {
  // A text with a NUL is never a short decimal.
  if (double value; ParseShortDecimal(text, value)) return value;
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    text = text.substr(0, nul);
  }
  if (IsPlainDecimal(text)) {
    double value = 0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc{}) return value;
  }
  const std::string copy(text);
  return strtod_l(copy.c_str(), nullptr, CLocale());
}

char* FormatG(char* first, char* last, double value) {
  return FormatGeneral(first, last, value, 6);
}

char* FormatFixed2(char* first, char* last, double value) {
  if (std::isfinite(value)) {
    const Binary binary = Decompose(value);
    if (binary.exponent + 52 < kMaxBinaryExponent) {
      // Below 2^-68 the hundredths round to 0.
      const std::uint64_t hundredths =
          value == 0 || binary.exponent < -120
              ? 0
              : static_cast<std::uint64_t>(ScaleAndRound(binary, 2));
      char text[32];
      char* end = text;
      if (std::signbit(value)) *end++ = '-';
      end = std::to_chars(end, text + sizeof text, hundredths / 100).ptr;
      *end++ = '.';
      WriteDigits(end, hundredths % 100, 2);
      end += 2;
      const auto length = end - text;
      if (last - first < length) return first;
      std::memcpy(first, text, static_cast<std::size_t>(length));
      return first + length;
    }
  }
  return Format(first, last, value, std::chars_format::fixed, 2);
}

char* FormatG12(char* first, char* last, double value) {
  return FormatGeneral(first, last, value, 12);
}

char* FormatG17(char* first, char* last, double value) {
  return FormatGeneral(first, last, value, 17);
}

std::string FieldTextOf(double value) {
  char buffer[32];
  return std::string(buffer, FormatG12(buffer, buffer + sizeof buffer, value));
}

}  // namespace varnok
