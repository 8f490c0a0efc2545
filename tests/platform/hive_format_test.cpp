#include "platform/hive_format.h"

#include <gtest/gtest.h>

#include <string>

namespace varnok::platform {
namespace {

TEST(HiveFormat, RoundTripsEveryValueByteForByte) {
  Hive hive;
  hive.keys.push_back({"Software", {}});
  HiveKey key{"Software\\Vendor",
              {{"AR609", 4, {0xde, 0, 0, 0}},
               {"AppPath",
                1,
                {'/', 'h', 'o', 'm', 'e', '/', 'a', ' ', 'b', '\\', '"', 0xc3,
                 0xa9, 0}},
               {"TextDefScr", 1, {'2', '2', '2', 0}},
               {"NoTerminator", 1, {'a', 'b'}},
               {"Embedded", 1, {'a', 0, 'b', 0}},
               {"LineBreak", 1, {'a', '\n', 0}},
               {"ShortDword", 4, {1, 2}},
               {"Binary", 3, {}},
               {"Odd type", 0x2a, {0xff}},
               {"", 1, {'d', 0}}}};
  std::vector<std::uint8_t> big(300);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = i & 0xff;
  key.values.push_back({"Big", 3, big});
  hive.keys.push_back(key);

  const std::string text = SerializeHive(hive);
  EXPECT_TRUE(text.starts_with("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n"));
  EXPECT_NE(text.find("\"AR609\"=dword:000000de\n"), std::string::npos);
  EXPECT_NE(text.find("\"AppPath\"=\"/home/a b\\\\\\\"\xc3\xa9\"\n"),
            std::string::npos);
  EXPECT_NE(text.find("\"NoTerminator\"=hex(1):61,62\n"), std::string::npos);
  EXPECT_NE(text.find("@=\"d\"\n"), std::string::npos);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    EXPECT_LE(end - start, 80u) << "long lines are wrapped";
    start = end + 1;
  }

  const auto parsed = ParseHive(text);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->keys.size(), 2u);
  EXPECT_EQ(parsed->keys[1].path, key.path);
  ASSERT_EQ(parsed->keys[1].values.size(), key.values.size());
  for (std::size_t i = 0; i < key.values.size(); ++i) {
    SCOPED_TRACE(key.values[i].name);
    EXPECT_EQ(parsed->keys[1].values[i].name, key.values[i].name);
    EXPECT_EQ(parsed->keys[1].values[i].type, key.values[i].type);
    EXPECT_EQ(parsed->keys[1].values[i].data, key.values[i].data);
  }
}

TEST(HiveFormat, ReadsWhatTheRegistryEditorWrites) {
  const auto hive = ParseHive(
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
      "; exported\r\n"
      "[HKEY_CURRENT_USER\\Software\\V]\r\n"
      "\"A\"=dword:6F\r\n"
      "\"B\"=hex:01,02,\\\r\n  03\r\n"
      "[HKEY_CURRENT_USER\\software\\v]\r\n"
      "\"a\"=dword:00000001\r\n");
  ASSERT_TRUE(hive);
  ASSERT_EQ(hive->keys.size(), 1u) << "keys and values compare without case";
  ASSERT_EQ(hive->keys[0].values.size(), 2u);
  EXPECT_EQ(hive->keys[0].values[0].data,
            (std::vector<std::uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(hive->keys[0].values[1].data, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(HiveFormat, RefusesWhatItCannotRead) {
  const char* broken[] = {
      "",
      "garbage",
      "REGEDIT4\n\"A\"=dword:1\n",                    // value before a key
      "REGEDIT4\n[HKEY_LOCAL_MACHINE\\X]\n",          // another hive
      "REGEDIT4\n[-HKEY_CURRENT_USER\\X]\n",          // a deletion
      "REGEDIT4\n[HKEY_CURRENT_USER\\X\n",            // unclosed
      "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=-\n",  // value deletion
      "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=dword:123456789\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=dword:xyz\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=hex:1,2\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=hex:01,\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"open\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"x\" trailing\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"bad \\n escape\"\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\X]\nstray text\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=hex:01,\\\n",
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseHive(text));
  }
  EXPECT_TRUE(ParseHive("REGEDIT4\n"));
}

}  // namespace
}  // namespace varnok::platform
