#include "engine/field_text.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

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

}  // namespace

double ParseFieldText(std::string_view text) {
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
