// Desktop entries: every value written for a hostile folder reads back to the
// same text by the Desktop Entry rules, and desktop-file-validate accepts the
// file.
#include "installer/desktop_entry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/installer/desktop_entry_reader.h"
#include "tests/support/config_home.h"
#include "tests/support/desktop_home.h"

namespace varnok::installer {
namespace {

using testing::ReadDesktopEntryFile;
using testing::SplitExec;
using testing::UnescapeString;

// Folder names that break naive quoting in one way or another.
const char* const kHostile[] = {
    "/opt/plain",
    "/home/a b/Desktop Girvane",
    "/tmp/quote\"d",
    "/tmp/it's",
    "/tmp/$HOME and ${PATH}",
    "/tmp/100%/%f %u %%",
    "/tmp/back`tick`",
    "/tmp/back\\slash\\\\two",
    "/tmp/semi;colon&amp|pipe>gt<lt",
    "/tmp/star*question?hash#(paren)~tilde",
    "/tmp/Grüße/日本語",
    "/tmp/trailing space ",
    "/tmp/tab\there",
    "/tmp/=equals=",
};

TEST(DesktopEntryTest, ExecReadsBackToTheSameArguments) {
  for (const char* folder : kHostile) {
    SCOPED_TRACE(folder);
    const std::vector<std::string> command = {
        std::string(folder) + "/DesktopVarnok", "--help-file",
        std::string(folder) + "/Girvane.chm"};
    const std::string value = ExecValue(command);
    // One physical line, whatever the folder holds.
    EXPECT_EQ(value.find('\n'), std::string::npos);
    EXPECT_EQ(value.find('\t'), std::string::npos);
    const auto unescaped = UnescapeString(value);
    ASSERT_TRUE(unescaped);
    EXPECT_EQ(SplitExec(*unescaped), command);
  }
}

TEST(DesktopEntryTest, PlainArgumentsStayUnquotedAndPercentIsDoubled) {
  EXPECT_EQ(QuoteExecArgument("/opt/x/DesktopVarnok"), "/opt/x/DesktopVarnok");
  EXPECT_EQ(QuoteExecArgument("/opt/50%"), "/opt/50%%");
  EXPECT_EQ(QuoteExecArgument("/a b/50%"), "\"/a b/50%%\"");
  EXPECT_EQ(QuoteExecArgument(""), "\"\"");
  EXPECT_EQ(QuoteExecArgument("a\"b`c$d\\e"), "\"a\\\"b\\`c\\$d\\\\e\"");
}

TEST(DesktopEntryTest, StringValuesKeepLeadingBlanksAndEscapes) {
  const struct {
    const char* text;
    const char* written;
  } kCases[] = {
      {"plain", "plain"},
      {" leading", "\\sleading"},
      {"trailing ", "trailing\\s"},
      {"in side", "in side"},
      {"a\\b", "a\\\\b"},
      {"line\nbreak\ttab\rcr", "line\\nbreak\\ttab\\rcr"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EscapeStringValue(c.text), c.written);
    EXPECT_EQ(UnescapeString(EscapeStringValue(c.text)), c.text);
  }
}

TEST(DesktopEntryTest, EntriesForHostileFoldersPassValidationAndReadBack) {
  const auto folder = testing::MakeTempDir("varnok-entry");
  for (const char* name : kHostile) {
    SCOPED_TRACE(name);
    const DesktopEntry entry{.name = "Girvane Help",
                             .comment = "Girvane.chm",
                             .command = {std::string(name) + "/DesktopVarnok"},
                             .workingFolder = name,
                             .icon = std::string(name) + "/Girvane.svg"};
    const auto path = folder / "Girvane Help.desktop";
    testing::WriteWholeFile(path, DesktopEntryText(entry));
    EXPECT_EQ(testing::ValidateDesktopFile(path), "");
    const auto keys = ReadDesktopEntryFile(path);
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->at("Type"), "Application");
    EXPECT_EQ(UnescapeString(keys->at("Name")), "Girvane Help");
    EXPECT_EQ(UnescapeString(keys->at("Comment")), "Girvane.chm");
    EXPECT_EQ(UnescapeString(keys->at("Path")), name);
    EXPECT_EQ(UnescapeString(keys->at("Icon")),
              std::string(name) + "/Girvane.svg");
    const auto exec = UnescapeString(keys->at("Exec"));
    ASSERT_TRUE(exec);
    EXPECT_EQ(SplitExec(*exec), entry.command);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace varnok::installer
