#include "engine/field_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace varnok {
namespace {

bool SameDouble(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

TEST(FieldText, ParsesAsCStrtod) {
  const char* texts[] = {
      "",
      "70",
      "1.2.3",
      " 12",
      "\t7",
      "+5",
      "-5",
      "0x1p3",
      "inf",
      "-Infinity",
      "nan",
      "1e400",
      "1e-400",
      "4.9e-324",
      ".",
      "-",
      "-.",
      "abc",
      "12abc",
      "5.",
      ".5",
      "-0",
      "1e",
      "1e+",
      "35.50",
      "15.1234567890123",
      "000000000000000000000000070.25",
      "1,5",
      "7 8",
      "2.2094955279810513",
      "0.39370078740157477",
      "179769313486231580793728971405303415079934132710037826936173778980444"
      "968292764750946649017977587207096330286416692887910946555547851940402"
      "630657488671505820681908902000708383676273854845817711531764475730270"
      "069855571366959622842914819860834936475292719074168444365510704342711"
      "559699508093042880177904174497792",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const double expected = std::strtod(text, nullptr);
    EXPECT_TRUE(SameDouble(ParseFieldText(text), expected))
        << ParseFieldText(text) << " vs " << expected;
  }
  // Random decimals of every length, so each parsing path meets strtod.
  std::mt19937_64 random(99);
  for (int i = 0; i < 20000; ++i) {
    std::string text = i % 7 == 0 ? "-" : "";
    const int length = 1 + static_cast<int>(random() % 22);
    const int point =
        static_cast<int>(random() % static_cast<std::uint64_t>(length + 2));
    for (int d = 0; d < length; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    SCOPED_TRACE(text);
    ASSERT_TRUE(
        SameDouble(ParseFieldText(text), std::strtod(text.c_str(), nullptr)));
  }
  // A NUL ends the text, as in the field's C string.
  EXPECT_EQ(ParseFieldText(std::string_view("12\0"
                                            "34",
                                            5)),
            12);
}

TEST(FieldText, FormatsAsPrintf) {
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> uniform(-3, 9);
  std::vector<double> values = {0,       -0.0,   1,     0.5,
                                2.15358, 1.7676, 19.65, 23.455,
                                23.465,  1e-5,   1e6,   999999.5,
                                1234567, 1e100,  35.5,  15.1234567890123,
                                70.0,    0.125,  2.675, 99.48 - 79.83};
  for (int i = 0; i < 2000; ++i) {
    values.push_back(std::pow(10.0, uniform(random)) * (i % 2 ? 1 : -1));
  }
  // Magnitudes between 2^-14 and 2^52 are rounded exactly in integers:
  // random doubles there, halves exactly between two outputs, the short
  // decimals results are made of, and the edges of that range.
  values.insert(values.end(), {1e-5, 6.103515625e-05, 0.0001, 0.000099999999,
                               99999.95, 999999.4999, 9999995.0, 1e15,
                               4503599627370495.5, 4503599627370496.0});
  for (int i = 0; i < 50000; ++i) {
    const std::uint64_t exponent = 1023 - 20 + random() % 80;
    values.push_back(
        std::bit_cast<double>((random() & ((std::uint64_t{1} << 52) - 1)) |
                              (exponent << 52) | (random() % 2) << 63));
    values.push_back(static_cast<double>(random() % 2000000) /
                     static_cast<double>(std::uint64_t{1} << (random() % 20)));
    values.push_back(static_cast<double>(random() % 100000) / 100.0 - 10);
  }
  for (double v : values) {
    char ours[400], theirs[400];
    const struct {
      char* (*format)(char*, char*, double);
      const char* printf;
    } formats[] = {{FormatG, "%g"},
                   {FormatFixed2, "%0.2f"},
                   {FormatG12, "%.12g"},
                   {FormatG17, "%.17g"}};
    for (const auto& f : formats) {
      std::snprintf(theirs, sizeof theirs, f.printf, v);
      ASSERT_EQ(std::string(ours, f.format(ours, ours + sizeof ours, v)),
                theirs)
          << f.printf << " of " << std::hexfloat << v;
    }
  }
  EXPECT_EQ(FieldTextOf(35.50), "35.5");
  EXPECT_EQ(FieldTextOf(15.1234567890123), "15.123456789");
  EXPECT_EQ(FieldTextOf(70.0), "70");
}

TEST(FieldText, FormattingNeverWritesPastTheEnd) {
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  char* end = FormatFixed2(buffer, buffer + 4, 123456.0);
  EXPECT_EQ(end, buffer);
  EXPECT_EQ(buffer[4], '#');
  for (char* (*format)(char*, char*, double) : {FormatG, FormatG17}) {
    end = format(buffer, buffer + 4, 29.430000000000007);
    EXPECT_EQ(end, buffer);
    EXPECT_EQ(buffer[4], '#');
  }
}

}  // namespace
}  // namespace varnok
