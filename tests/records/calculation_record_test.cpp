#include "records/calculation_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace varnok {
namespace {

// Packed little-endian by an independent tool: key, units 1 and -2, the
// eight doubles, the save time, then "Tape test\r\nafter run" and zeros.
constexpr char kGoldenHead[] =
    "31322f33312f323030395f32333a35393a3539000100feff0000000000c04140000000"
    "0000003e400000000000905140d38d6eba353f2e400000000000806640000000000000"
    "254000000000006044400000000000001940d9070c0004001f0017003b003b00e70354"
    "61706520746573740d0a61667465722072756e";

std::vector<std::uint8_t> FromHex(const char* hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; hex[i] != '\0'; i += 2) {
    bytes.push_back(
        static_cast<std::uint8_t>(std::stoi(std::string(hex + i, 2), 0, 16)));
  }
  return bytes;
}

CalculationRecord GoldenRecord() {
  CalculationRecord record;
  SetRecordKey(record, "12/31/2009_23:59:59");
  record.heightUnit = 1;
  record.weightUnit = -2;
  record.abdomen = 35.5;
  record.age = 30;
  record.height = 70.25;
  record.neck = 15.1234567890123;
  record.weight = 180;
  record.forearm = 10.5;
  record.hips = 40.75;
  record.wrist = 6.25;
  record.savedAt = {2009, 12, 4, 31, 23, 59, 59, 999};
  SetRecordDescription(record, "Tape test\nafter run");
  return record;
}

TEST(CalculationRecordTest, SerializesToTheGoldenBytes) {
  std::vector<std::uint8_t> golden = FromHex(kGoldenHead);
  golden.resize(kRecordSize, 0);
  const RecordBytes bytes = SerializeRecord(GoldenRecord());
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), golden);
}

TEST(CalculationRecordTest, ParsesTheGoldenBytesBack) {
  std::vector<std::uint8_t> golden = FromHex(kGoldenHead);
  golden.resize(kRecordSize, 0);
  const CalculationRecord record = ParseRecord(golden);
  const RecordBytes again = SerializeRecord(record);
  EXPECT_EQ(std::vector<std::uint8_t>(again.begin(), again.end()), golden);
  EXPECT_EQ(RecordKeyText(record), "12/31/2009_23:59:59");
  EXPECT_EQ(record.weightUnit, -2);
  EXPECT_EQ(record.neck, 15.1234567890123);
  EXPECT_EQ(record.savedAt,
            (platform::LocalTime{2009, 12, 4, 31, 23, 59, 59, 999}));
  EXPECT_EQ(RecordDescriptionText(record), "Tape test\r\nafter run");
}

TEST(CalculationRecordTest, PartialRecordReadsItsMissingBytesAsZero) {
  std::vector<std::uint8_t> golden = FromHex(kGoldenHead);
  // Cut inside the neck: the bytes present are kept, the rest read as 0.
  const std::size_t cut = 52;
  const CalculationRecord record =
      ParseRecord(std::span<const std::uint8_t>(golden.data(), cut));
  EXPECT_EQ(RecordKeyText(record), "12/31/2009_23:59:59");
  EXPECT_EQ(record.height, 70.25);
  EXPECT_NE(record.neck, 0.0);  // its low four bytes survive
  EXPECT_NE(record.neck, 15.1234567890123);
  EXPECT_EQ(record.weight, 0.0);
  EXPECT_EQ(record.forearm, 0.0);
  EXPECT_EQ(record.savedAt, platform::LocalTime{});
  EXPECT_EQ(RecordDescriptionText(record), "");
}

TEST(CalculationRecordTest, KeyIsTheClockReadingWithoutLeadingZeros) {
  EXPECT_EQ(FormatRecordKey({2009, 1, 0, 2, 3, 4, 5, 6}), "1/2/2009_03:04:05");
  EXPECT_EQ(FormatRecordKey({2009, 12, 4, 31, 23, 59, 59, 999}),
            "12/31/2009_23:59:59");
  // An over-long key is cut so that the terminator still fits.
  CalculationRecord record;
  SetRecordKey(record, "123456789012345678901234");
  EXPECT_EQ(RecordKeyText(record), "1234567890123456789");
}

TEST(CalculationRecordTest, DescriptionIsCutOnCharacterBoundaries) {
  struct Case {
    const char* name;
    std::string typed;
    std::string stored;
  };
  const std::string e = "\xC3\xA9";  // é, two bytes
  const Case cases[] = {
      {"empty", "", ""},
      {"300 ascii keeps 255", std::string(300, 'a'), std::string(255, 'a')},
      {"exactly 255", std::string(255, 'b'), std::string(255, 'b')},
      {"two-byte letter not split", std::string(254, 'c') + e,
       std::string(254, 'c')},
      {"two-byte letter that fits", std::string(253, 'c') + e,
       std::string(253, 'c') + e},
      {"line break becomes CR LF", "a\nb", "a\r\nb"},
      {"CR LF kept once", "a\r\nb", "a\r\nb"},
      {"CR LF not split", std::string(254, 'd') + "\nx", std::string(254, 'd')},
      {"NUL ends the text", std::string("ab\0cd", 5), "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalculationRecord record;
    record.description.fill('#');
    SetRecordDescription(record, c.typed);
    const std::string_view raw(record.description.data(),
                               record.description.size());
    EXPECT_EQ(raw.substr(0, c.stored.size()), c.stored);
    if (c.stored.size() < kDescriptionSize) {
      // The rest of the field is cleared, not left from before.
      EXPECT_EQ(raw.substr(c.stored.size()),
                std::string(kDescriptionSize - c.stored.size(), '\0'));
    }
    EXPECT_EQ(RecordDescriptionText(record), c.stored);
  }
}

TEST(CalculationRecordTest, DescriptionThatIsNotUtf8ReadsAsWindows1252) {
  struct Case {
    const char* name;
    std::string stored;
    std::string shown;
  };
  const Case cases[] = {
      {"utf-8 as is", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"latin-1 letter", "caf\xE9", "caf\xC3\xA9"},
      {"euro and quotes", "\x80 \x93x\x94",
       "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
      {"undefined byte", "\x81", "\xC2\x81"},
      {"overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalculationRecord record;
    std::memcpy(record.description.data(), c.stored.data(), c.stored.size());
    EXPECT_EQ(RecordDescriptionText(record), c.shown);
  }
}

TEST(CalculationRecordTest, DescriptionStoresWhatIsNotUtf8AsReplacements) {
  // What was given comes back, each ill-formed sequence as one U+FFFD (the
  // longest start of a sequence that could have been well formed counts as
  // one), and the cut still falls on a character boundary.
  struct Case {
    const char* name;
    std::string typed;
    std::string shown;
  };
  const std::string r = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"stray byte among letters", "na\xC3\xAFve \xFF", "na\xC3\xAFve " + r},
      {"latin-1 letter", "caf\xE9 ok", "caf" + r + " ok"},
      {"sequence cut short", "\xE2\x82x", r + "x"},
      {"surrogate", "\xED\xA0\x80!", r + r + r + "!"},
      {"overlong form", "\xC0\xAF", r + r},
      {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"lone continuation byte", "\x80\xC3\xA9", r + "\xC3\xA9"},
      {"replacement that does not fit", std::string(253, 'a') + "\xFF",
       std::string(253, 'a')},
      {"replacements fill the field", std::string(100, '\xFF'),
       [&] {
         std::string all;
         for (int i = 0; i < 85; ++i) all += r;
         return all;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalculationRecord record;
    SetRecordDescription(record, c.typed);
    const std::string_view raw(record.description.data(),
                               record.description.size());
    EXPECT_EQ(raw.substr(0, raw.find('\0')), c.shown);
    EXPECT_EQ(RecordDescriptionText(record), c.shown);
  }
}

TEST(CalculationRecordTest, FullDescriptionWithoutTerminatorComesBackWhole) {
  // The bytes after the field (none in the record) must never be read: the
  // description is the whole 255-byte field.
  CalculationRecord record;
  record.description.fill('z');
  EXPECT_EQ(RecordDescriptionText(record), std::string(255, 'z'));
  const RecordBytes bytes = SerializeRecord(record);
  EXPECT_EQ(bytes[kRecordSize - 1], 'z');
}

TEST(CalculationRecordTest, ListTextsOfTheSaveTime) {
  struct Case {
    std::uint16_t hour, minute, second;
    const char* shown;
  };
  const Case cases[] = {
      {0, 5, 9, "12:05:09 AM"},    {1, 0, 0, "01:00:00 AM"},
      {11, 59, 59, "11:59:59 AM"}, {12, 5, 9, "12:05:09 PM"},
      {13, 30, 0, "01:30:00 PM"},  {23, 59, 59, "11:59:59 PM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(RecordTimeText({2024, 3, 0, 7, c.hour, c.minute, c.second, 0}),
              c.shown);
  }
  EXPECT_EQ(RecordDateText({2024, 3, 0, 7, 0, 0, 0, 0}), "3/7/2024");
  EXPECT_EQ(ClockTimeText({2024, 3, 0, 7, 0, 5, 9, 0}), "00:05:09");
  EXPECT_EQ(ClockTimeText({2024, 3, 0, 7, 23, 59, 59, 0}), "23:59:59");
}

TEST(CalculationRecordTest, ListShowsLineBreaksAsBlanks) {
  CalculationRecord record;
  SetRecordDescription(record, "first\nsecond\n\nthird");
  EXPECT_EQ(RecordListDescription(record), "first second  third");
}

TEST(CalculationRecordTest, UnitIndexesOutsideTheBoxesSelectNothing) {
  EXPECT_EQ(UnitIndexAfterOpen(0), 0);
  EXPECT_EQ(UnitIndexAfterOpen(1), 1);
  EXPECT_EQ(UnitIndexAfterOpen(2), -1);
  EXPECT_EQ(UnitIndexAfterOpen(-1), -1);
  EXPECT_EQ(HeightUnitText(1), "cm");
  EXPECT_EQ(WeightUnitText(0), "lbs");
  EXPECT_EQ(WeightUnitText(-1), "");
}

}  // namespace
}  // namespace varnok
