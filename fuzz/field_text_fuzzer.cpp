// Field texts: ParseFieldText reads exactly what C strtod reads in the C
// locale, whatever the bytes, and what the formatters print reads back.
#include <locale.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/field_text.h"

namespace {

bool Same(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double parsed = varnok::ParseFieldText(text);
  // strtod stops at the first NUL, as a C string would.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  const double expected = strtod_l(text.c_str(), nullptr, c);
  if (!Same(parsed, expected)) std::abort();

  // "%.12g" of any value reads back within 12 significant digits; of the
  // value it came from exactly when printed with 17.
  char buffer[64];
  const std::string_view g17(
      buffer,
      static_cast<std::size_t>(
          varnok::FormatG17(buffer, buffer + sizeof buffer, parsed) - buffer));
  if (parsed == parsed && !Same(varnok::ParseFieldText(g17), parsed)) {
    std::abort();
  }
  return 0;
}
