// Hive text: ParseHive takes any bytes without a fault and says why when it
// refuses them, and a hive it reads, written in our format and read again,
// is the same hive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/hive_format.h"

namespace {

using varnok::platform::Hive;

bool Same(const Hive& a, const Hive& b) {
  if (a.keys.size() != b.keys.size()) return false;
  for (std::size_t k = 0; k < a.keys.size(); ++k) {
    const auto& x = a.keys[k];
    const auto& y = b.keys[k];
    if (x.path != y.path || x.values.size() != y.values.size()) return false;
    for (std::size_t v = 0; v < x.values.size(); ++v) {
      if (x.values[v].name != y.values[v].name ||
          x.values[v].type != y.values[v].type ||
          x.values[v].data != y.values[v].data) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto hive = varnok::platform::ParseHive(text, &why);
  if (!hive) {
    if (why.empty()) std::abort();
    return 0;
  }
  const std::string written = varnok::platform::SerializeHive(*hive);
  const auto again = varnok::platform::ParseHive(written, &why);
  if (!again || !Same(*hive, *again)) std::abort();
  if (varnok::platform::SerializeHive(*again) != written) std::abort();
  return 0;
}
