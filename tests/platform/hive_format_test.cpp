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

// UTF-16LE with a byte-order mark, as the registry editor exports.
std::string Utf16(std::u16string_view text) {
  std::string out = "\xFF\xFE";
  for (const char16_t unit : text) {
    out.push_back(static_cast<char>(unit & 0xff));
    out.push_back(static_cast<char>(unit >> 8));
  }
  return out;
}

const HiveValue* Find(const Hive& hive, std::string_view key,
                      std::string_view name) {
  for (const HiveKey& k : hive.keys) {
    if (!SameName(k.path, key)) continue;
    for (const HiveValue& value : k.values) {
      if (SameName(value.name, name)) return &value;
    }
  }
  return nullptr;
}

std::vector<std::uint8_t> Sz(std::string_view text) {
  std::vector<std::uint8_t> data(text.begin(), text.end());
  data.push_back(0);
  return data;
}

TEST(HiveFormat, OnlyHexDataGoesOnOverALineEnd) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"comment ending in a backslash",
       "REGEDIT4\n"
       "[HKEY_CURRENT_USER\\Software]\n"
       "; folder was C:\\\n"
       "[HKEY_CURRENT_USER\\Software\\P]\n"
       "\"AppPath\"=\"/opt/p\"\n"},
      {"comment with CRLF",
       "REGEDIT4\r\n; C:\\\r\n[HKEY_CURRENT_USER\\Software\\P]\r\n"
       "\"AppPath\"=\"/opt/p\"\r\n"},
      {"comment before the header",
       "; C:\\\nREGEDIT4\n"
       "[HKEY_CURRENT_USER\\Software\\P]\n"
       "\"AppPath\"=\"/opt/p\"\n"},
      {"comment after a value",
       "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\P]\n"
       "\"A\"=dword:00000001 ; was C:\\\n\"AppPath\"=\"/opt/p\"\n"},
      {"key header ending in a backslash",
       "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Q] ; C:\\\n"
       "[HKEY_CURRENT_USER\\Software\\P]\n\"AppPath\"=\"/opt/p\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    const auto hive = ParseHive(c.text, &why);
    ASSERT_TRUE(hive) << why;
    const HiveValue* path = Find(*hive, "Software\\P", "AppPath");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->data, Sz("/opt/p"));
  }
  // A string is never continued: a backslash before its line end leaves it
  // open.
  EXPECT_FALSE(
      ParseHive("REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"C:\\\n"
                "\"B\"=\"x\"\n"));
  // Hex data is, with a comment or blanks after the backslash.
  const auto hex = ParseHive(
      "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n"
      "\"B\"=hex:01,02,\\ ; more below\n  03,\\\n\n");
  EXPECT_FALSE(hex) << "a blank line ends the data after a comma";
  const auto hex2 = ParseHive(
      "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n"
      "\"B\"=hex(7):01,02,\\ ; more below\n  03,\\\n  04 ; "
      "done\n\"C\"=dword:2\n");
  ASSERT_TRUE(hex2);
  ASSERT_NE(Find(*hex2, "X", "B"), nullptr);
  EXPECT_EQ(Find(*hex2, "X", "B")->type, 7u);
  EXPECT_EQ(Find(*hex2, "X", "B")->data,
            (std::vector<std::uint8_t>{1, 2, 3, 4}));
  ASSERT_NE(Find(*hex2, "X", "C"), nullptr);
}

TEST(HiveFormat, ReadsTheRegistryEditorsUtf16Exports) {
  // "é", a character outside the BMP (a surrogate pair) and CRLF line ends.
  const std::u16string text =
      u"Windows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_CURRENT_USER\\Software\\P]\r\n"
      u"\"AppPath\"=\"/home/ren\u00e9/\U0001F600\"\r\n"
      u"\"AR609\"=dword:0000006f\r\n\r\n";
  std::string why;
  const auto hive = ParseHive(Utf16(text), &why);
  ASSERT_TRUE(hive) << why;
  ASSERT_NE(Find(*hive, "Software\\P", "AppPath"), nullptr);
  EXPECT_EQ(Find(*hive, "Software\\P", "AppPath")->data,
            Sz("/home/ren\xC3\xA9/\xF0\x9F\x98\x80"));
  ASSERT_NE(Find(*hive, "Software\\P", "AR609"), nullptr);
  EXPECT_EQ(Find(*hive, "Software\\P", "AR609")->data,
            (std::vector<std::uint8_t>{0x6f, 0, 0, 0}));
  // Written back as our own format.
  EXPECT_TRUE(SerializeHive(*hive).starts_with("REGEDIT4\n"));

  const std::string header = Utf16(u"REGEDIT4\r\n");
  const std::pair<const char*, std::string> broken[] = {
      {"odd length", header + "x"},
      {"lone high surrogate", header + Utf16(u"\xD83D").substr(2)},
      {"high surrogate before a letter", header + Utf16(u"\xD83D"
                                                        u"a")
                                                      .substr(2)},
      {"lone low surrogate", header + Utf16(u"\xDE00").substr(2)},
  };
  for (const auto& [name, bytes] : broken) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ParseHive(bytes, &why));
    EXPECT_EQ(why, "it is UTF-16 text with a broken character");
  }
}

TEST(HiveFormat, ReadsRootNamesInAnyCaseAndCommentsAfterData) {
  std::string why;
  const auto hive = ParseHive(
      "REGEDIT4\n"
      "[hkey_current_user\\Software\\P] ; the program\n"
      "\"S\"=\"a;b\" ; a string\n"
      "\"T\"=\"x\";tight\n"
      "\"D\"=dword:0000000a ; ten\n"
      "\"E\"=dword:b;tight\n"
      "\"H\"=hex:01,02 ; bytes\n"
      "@=\"default\"  ;\n"
      "[Hkey_Current_User\\Software\\Q]; see [Q]\n"
      "[HKEY_CURRENT_USER\\Odd ]Name]\n"
      "[HKEY_CURRENT_USER\\With;Semicolon] ; a key named with a ]\n",
      &why);
  ASSERT_TRUE(hive) << why;
  ASSERT_EQ(hive->keys.size(), 4u);
  EXPECT_EQ(hive->keys[0].path, "Software\\P");
  EXPECT_EQ(hive->keys[1].path, "Software\\Q");
  EXPECT_EQ(hive->keys[2].path, "Odd ]Name");
  EXPECT_EQ(hive->keys[3].path, "With;Semicolon");
  const std::pair<const char*, std::vector<std::uint8_t>> values[] = {
      {"S", Sz("a;b")},     {"T", Sz("x")}, {"D", {10, 0, 0, 0}},
      {"E", {11, 0, 0, 0}}, {"H", {1, 2}},  {"", Sz("default")},
  };
  for (const auto& [name, data] : values) {
    SCOPED_TRACE(name);
    ASSERT_NE(Find(*hive, "Software\\P", name), nullptr);
    EXPECT_EQ(Find(*hive, "Software\\P", name)->data, data);
  }
}

TEST(HiveFormat, SaysWhereAndWhyItCannotRead) {
  const std::pair<const char*, const char*> cases[] = {
      {"",
       "it does not begin with REGEDIT4 or Windows Registry Editor "
       "Version 5.00"},
      {"REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\X]\n",
       "line 3 is not a key of HKEY_CURRENT_USER"},
      {"REGEDIT4\n\"A\"=dword:1\n", "line 2 holds a value before any key"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=dword:1 x\n",
       "line 3 is not a value this program can read"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=hex:01,\\\n zz\n",
       "line 3 is not a value this program can read"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\nstray\n",
       "line 3 is not a key, a value or a comment"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=hex:01,\\\n",
       "the value of line 3 goes on past the end of the file"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    std::string why;
    EXPECT_FALSE(ParseHive(text, &why));
    EXPECT_EQ(why, expected);
  }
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
      "REGEDIT4\n[HKEY_CURRENT_USER\\X] trailing\n",         // not a comment
      "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"x\" \\\n",  // no continuing
      "\xFE\xFFREGEDIT4\n",                                  // UTF-16BE
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseHive(text));
  }
  EXPECT_TRUE(ParseHive("REGEDIT4\n"));
}

}  // namespace
}  // namespace varnok::platform
