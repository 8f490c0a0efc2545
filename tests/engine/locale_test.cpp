// Field texts under a desktop locale whose decimal separator is a comma: Qt
// sets the locale from the environment, and such a locale must not change
// how "1.5" reads or how numbers print. The locale is VARNOK_COMMA_LOCALE,
// built into LOCPATH by the test's fixture; without it the test fails.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/field_text.h"

namespace varnok {
namespace {

TEST(FieldText, IgnoresTheDesktopLocale) {
  const char* comma = std::getenv("VARNOK_COMMA_LOCALE");
  ASSERT_NE(comma, nullptr) << "run through ctest, which builds the locale";
  ASSERT_NE(std::setlocale(LC_NUMERIC, comma), nullptr)
      << comma << " is not available in LOCPATH";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5") << comma << " is in force";

  EXPECT_EQ(ParseFieldText("1.5"), 1.5);
  EXPECT_EQ(ParseFieldText(" +1.5e1"), 15);
  EXPECT_EQ(ParseFieldText("1,5"), 1);
  char buffer[32];
  EXPECT_EQ(std::string(buffer, FormatFixed2(buffer, buffer + 32, 23.456)),
            "23.46");
  EXPECT_EQ(std::string(buffer, FormatG(buffer, buffer + 32, 2.153584)),
            "2.15358");
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace varnok
