#include "engine/field_text.h"

#include <locale.h>

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdlib>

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

// Digits with at most one point and at most 15 digits in all: the digits as
// an integer and the power of ten to divide by are both exact doubles, so one
// correctly rounded division gives exactly what strtod gives. Most field texts
// take this path.
bool ParseShortDecimal(std::string_view text, double& value) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  std::uint64_t digits = 0;
  int count = 0, decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++count > 15) return false;
      digits = digits * 10 + static_cast<unsigned>(c - '0');
      decimals += point;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3, 1e4,  1e5,
                                       1e6,  1e7,  1e8,  1e9, 1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15};
  value = static_cast<double>(digits) / kPowers[decimals];
  if (negative) value = -value;
  return true;
}

}  // namespace

double ParseFieldText(std::string_view text) {
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    text = text.substr(0, nul);
  }
  if (double value; ParseShortDecimal(text, value)) return value;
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
  return Format(first, last, value, std::chars_format::general, 6);
}

char* FormatFixed2(char* first, char* last, double value) {
  return Format(first, last, value, std::chars_format::fixed, 2);
}

char* FormatG12(char* first, char* last, double value) {
  return Format(first, last, value, std::chars_format::general, 12);
}

char* FormatG17(char* first, char* last, double value) {
  return Format(first, last, value, std::chars_format::general, 17);
}

std::string FieldTextOf(double value) {
  char buffer[32];
  return std::string(buffer, FormatG12(buffer, buffer + sizeof buffer, value));
}

}  // namespace varnok
