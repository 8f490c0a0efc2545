#include "engine/whtr.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace varnok {
namespace {

// Exact enough for any text of kWhtrMaxTextLength characters: its digits
// stay below 10^20 and every product below stays under 10^25.
using Wide = __int128;

struct UnitMessages {
  const char* inch;
  const char* centimetre;
  const char* For(LengthUnit unit) const {
    return unit == LengthUnit::kCentimetre ? centimetre : inch;
  }
};

constexpr UnitMessages kHeightMessage{
    "Height must be a number from 48 to 96 inches.",
    "Height must be a number from 121.92 to 243.84 cm."};
constexpr std::array<UnitMessages, kMaxWaistReadings> kReadingMessages{{
    {"Waist reading 1 must be a number from 20 to 70 inches.",
     "Waist reading 1 must be a number from 50.80 to 177.80 cm."},
    {"Waist reading 2 must be a number from 20 to 70 inches.",
     "Waist reading 2 must be a number from 50.80 to 177.80 cm."},
    {"Waist reading 3 must be a number from 20 to 70 inches.",
     "Waist reading 3 must be a number from 50.80 to 177.80 cm."},
}};
// A fourth reading can only come from a caller that lists its own texts.
constexpr char kTooManyMessage[] =
    "No more than three waist readings are taken.";
constexpr char kSpreadMessage[] =
    "Waist readings differ by more than 1 inch: take all three again.";
constexpr char kNotToConfirmMessage[] =
    "Only a ratio of 0.550 or more is confirmed.";

// A length as the exact fraction numerator / denominator of an inch.
struct Inches {
  Wide numerator;
  Wide denominator;
};

// Digits with at most one "." (at least one digit) in inches or
// centimetres; nothing for any other text.
bool ReadLength(std::string_view text, LengthUnit unit, Inches* length) {
  if (text.empty() || text.size() > kWhtrMaxTextLength) return false;
  Wide digits = 0;
  Wide scale = 1;
  bool point = false;
  bool anyDigit = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = digits * 10 + (c - '0');
      if (point) scale *= 10;
      anyDigit = true;
    } else {
      return false;
    }
  }
  if (!anyDigit) return false;
  // 2.54 cm to the inch: digits / scale cm is 50 digits / (127 scale) in.
  *length = unit == LengthUnit::kCentimetre ? Inches{digits * 50, scale * 127}
                                            : Inches{digits, scale};
  return true;
}

// Every text a person types gives a fraction small enough for 64 bits, and
// 128-bit division is several times slower: the wide path is for the rest.
bool Narrow(const Inches& length) {
  constexpr Wide kLimit = Wide{1} << 52;
  return length.numerator < kLimit && length.denominator < kLimit;
}

bool Within(const Inches& length, int lowest, int highest) {
  return length.numerator >= lowest * length.denominator &&
         length.numerator <= highest * length.denominator;
}

// The nearest half inch, a quarter going up: floor(2x + 1/2).
int NearestHalfInch(const Inches& length) {
  if (Narrow(length)) {
    const auto n = static_cast<std::int64_t>(length.numerator);
    const auto d = static_cast<std::int64_t>(length.denominator);
    return static_cast<int>((4 * n + d) / (2 * d));
  }
  return static_cast<int>((4 * length.numerator + length.denominator) /
                          (2 * length.denominator));
}

// The half inch at or below: floor(2x).
int HalfInchBelow(const Inches& length) {
  if (Narrow(length)) {
    return static_cast<int>(2 * static_cast<std::int64_t>(length.numerator) /
                            static_cast<std::int64_t>(length.denominator));
  }
  return static_cast<int>(2 * length.numerator / length.denominator);
}

WhtrEstimate Refuse(WhtrEstimate estimate, const char* message, WhtrField field,
                    int reading = -1) {
  estimate.message = message;
  estimate.field = field;
  estimate.reading = reading;
  return estimate;
}

// The readings' checks and the result, on a height already recorded and
// readings already range-checked.
WhtrEstimate Judge(WhtrEstimate estimate) {
  const std::size_t count = estimate.readingCount;
  const auto first = estimate.readingHalfInches.begin();
  const auto [low, high] =
      std::minmax_element(first, first + static_cast<std::ptrdiff_t>(count));
  if (*high - *low > kWhtrMaxSpreadHalfInches) {
    return Refuse(estimate, kSpreadMessage, WhtrField::kSpread);
  }
  int sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += estimate.readingHalfInches[i];
  // sum / (2 count) inches, to the thousandth, a half going up.
  const int n = static_cast<int>(count);
  estimate.averageThousandths = (1000 * sum + n) / (2 * n);
  // (average / 1000) / (height / 2), its digits past the third dropped.
  estimate.ratioThousandths =
      2 * estimate.averageThousandths / estimate.heightHalfInches;
  estimate.meets = estimate.ratioThousandths < kWhtrLimitThousandths;
  return estimate;
}

// The largest half inch w with w / h < 0.55, that is 20 w < 11 h.
int LargestWaist(int heightHalfInches) {
  return (11 * heightHalfInches - 1) / 20;
}

WhtrEstimate WithHeight(int heightHalfInches) {
  WhtrEstimate estimate;
  estimate.heightHalfInches = heightHalfInches;
  estimate.largestWaistHalfInches = LargestWaist(heightHalfInches);
  return estimate;
}

// The readings of `waist` (empty ones left out) on a recorded height.
WhtrEstimate ReadReadings(WhtrEstimate estimate,
                          std::span<const std::string_view> waist,
                          LengthUnit unit) {
  for (std::size_t i = 0; i < waist.size(); ++i) {
    if (waist[i].empty()) continue;
    const int index = static_cast<int>(i);
    if (estimate.readingCount == kMaxWaistReadings) {
      return Refuse(estimate, kTooManyMessage, WhtrField::kWaist, index);
    }
    Inches length{};
    if (!ReadLength(waist[i], unit, &length) ||
        !Within(length, kWhtrMinWaistHalfInches / 2,
                kWhtrMaxWaistHalfInches / 2)) {
      return Refuse(
          estimate,
          kReadingMessages[std::min(i, kMaxWaistReadings - 1)].For(unit),
          WhtrField::kWaist, index);
    }
    estimate.readingHalfInches[estimate.readingCount++] = HalfInchBelow(length);
  }
  if (estimate.readingCount == 0) {
    return Refuse(estimate, kReadingMessages[0].For(unit), WhtrField::kWaist,
                  0);
  }
  return Judge(estimate);
}

std::string Digits(int value) { return std::to_string(value); }

// "0.547" from 547 at `out` (room for 16 characters); the end.
char* WriteThousandths(int thousandths, char* out) {
  out = std::to_chars(out, out + 12, thousandths / 1000).ptr;
  const int fraction = thousandths % 1000;
  *out++ = '.';
  *out++ = static_cast<char>('0' + fraction / 100);
  *out++ = static_cast<char>('0' + fraction / 10 % 10);
  *out++ = static_cast<char>('0' + fraction % 10);
  return out;
}

}  // namespace

WhtrEstimate EstimateWhtr(std::string_view height,
                          std::span<const std::string_view> waist,
                          LengthUnit unit) {
  Inches length{};
  if (!ReadLength(height, unit, &length) ||
      !Within(length, kWhtrMinHeightHalfInches / 2,
              kWhtrMaxHeightHalfInches / 2)) {
    return Refuse(WhtrEstimate(), kHeightMessage.For(unit), WhtrField::kHeight);
  }
  return ReadReadings(WithHeight(NearestHalfInch(length)), waist, unit);
}

WhtrEstimate EstimateWhtrHalfInches(int heightHalfInches,
                                    std::span<const int> readingHalfInches) {
  if (heightHalfInches < kWhtrMinHeightHalfInches ||
      heightHalfInches > kWhtrMaxHeightHalfInches) {
    return Refuse(WhtrEstimate(), kHeightMessage.inch, WhtrField::kHeight);
  }
  WhtrEstimate estimate = WithHeight(heightHalfInches);
  if (readingHalfInches.empty()) {
    return Refuse(estimate, kReadingMessages[0].inch, WhtrField::kWaist, 0);
  }
  for (std::size_t i = 0; i < readingHalfInches.size(); ++i) {
    const int index = static_cast<int>(i);
    if (i == kMaxWaistReadings) {
      return Refuse(estimate, kTooManyMessage, WhtrField::kWaist, index);
    }
    const int reading = readingHalfInches[i];
    if (reading < kWhtrMinWaistHalfInches ||
        reading > kWhtrMaxWaistHalfInches) {
      return Refuse(estimate, kReadingMessages[i].inch, WhtrField::kWaist,
                    index);
    }
    estimate.readingHalfInches[i] = reading;
    estimate.readingCount = i + 1;
  }
  return Judge(estimate);
}

WhtrEstimate ConfirmWhtr(const WhtrEstimate& first,
                         std::span<const std::string_view> waist,
                         LengthUnit unit) {
  if (!NeedsConfirmation(first)) {
    return Refuse(WhtrEstimate(), kNotToConfirmMessage, WhtrField::kNone);
  }
  return ReadReadings(WithHeight(first.heightHalfInches), waist, unit);
}

bool NeedsConfirmation(const WhtrEstimate& first) {
  return first.accepted() && !first.meets;
}

const WhtrEstimate* ResultOfRecord(const WhtrEstimate& first,
                                   const WhtrEstimate* confirmation) {
  if (!NeedsConfirmation(first)) return &first;
  if (confirmation != nullptr && confirmation->accepted()) return confirmation;
  return nullptr;
}

int ThousandthsOfInch(std::string_view text, LengthUnit unit) {
  Inches length{};
  if (!ReadLength(text, unit, &length)) return -1;
  const Wide thousandths = 1000 * length.numerator / length.denominator;
  return thousandths < 1000 * 1000 ? static_cast<int>(thousandths) : -1;
}

std::size_t WriteWhtrResultLine(const WhtrEstimate& estimate,
                                std::span<char> text) {
  if (text.empty()) return 0;
  // Built in place: a roster computes millions of these.
  char line[96];
  char* end = line;
  const auto append = [&](std::string_view part) {
    const std::size_t room = static_cast<std::size_t>(line + sizeof line - end);
    const std::size_t length = std::min(part.size(), room);
    end = std::copy_n(part.data(), length, end);
  };
  if (!estimate.accepted()) {
    append(estimate.message);
  } else {
    end = WriteThousandths(estimate.ratioThousandths, end);
    append(estimate.meets ? " Meets the standard"
                          : " Does not meet the standard");
  }
  const std::size_t length =
      std::min(static_cast<std::size_t>(end - line), text.size() - 1);
  std::copy_n(line, length, text.data());
  text[length] = '\0';
  return length;
}

std::string WhtrResultLine(const WhtrEstimate& estimate) {
  char text[96];
  return std::string(text, WriteWhtrResultLine(estimate, text));
}

std::string LargestWaistLine(const WhtrEstimate& estimate, LengthUnit unit) {
  return "Largest waist meeting the standard at " +
         HalfInchesText(estimate.heightHalfInches, unit) + ": " +
         HalfInchesText(estimate.largestWaistHalfInches, unit);
}

std::string HalfInchesText(int halfInches, LengthUnit unit) {
  if (unit == LengthUnit::kCentimetre) {
    // A half inch is exactly 1.27 cm.
    const int hundredths = halfInches * 127;
    const int cents = hundredths % 100;
    return Digits(hundredths / 100) + (cents < 10 ? ".0" : ".") +
           Digits(cents) + " cm";
  }
  return Digits(halfInches / 2) + (halfInches % 2 != 0 ? ".5" : ".0") + " in";
}

std::string ThousandthsText(int thousandths) {
  char text[24];
  return std::string(text, WriteThousandths(thousandths, text));
}

}  // namespace varnok
