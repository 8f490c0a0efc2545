// The built help file read through libchm: its title, start page and
// contents, every page it should hold, and links that all lead to pages in
// the file; the sitemap reader on the forms other compilers write.
#include "help/chm_file.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/one_site.h"
#include "tests/support/config_home.h"
#include "tests/support/desktop_home.h"

namespace varnok::help {
namespace {

const char* const kPages[] = {
    "index.html",     "calculating.html", "measuring.html",
    "standards.html", "one_site.html",    "worksheet.html",
    "messages.html",  "saving.html",      "opening.html",
    "charting.html",  "installing.html",  "command_line.html"};

std::unique_ptr<ChmFile> OpenBuilt() {
  std::string error;
  auto file = ChmFile::Open(VARNOK_HELP_FILE, &error);
  EXPECT_TRUE(file) << error;
  return file;
}

void CollectLocals(const std::vector<ContentsEntry>& entries,
                   std::set<std::string>* locals) {
  for (const ContentsEntry& entry : entries) {
    locals->insert(entry.local);
    CollectLocals(entry.children, locals);
  }
}

TEST(ChmFileTest, BuiltHelpFileHasTitleStartPageAndContents) {
  const auto file = OpenBuilt();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Title(), "Desktop Girvane Help");
  EXPECT_EQ(file->DefaultTopic(), "index.html");
  const std::vector<ContentsEntry> contents = file->Contents();
  ASSERT_EQ(contents.size(), 4u);
  EXPECT_EQ(contents[0].name, "Desktop Girvane");
  EXPECT_EQ(contents[0].children.size(), 6u);
  EXPECT_EQ(contents[1].name, "Saved calculations");
  EXPECT_EQ(contents[1].children.size(), 3u);
  EXPECT_EQ(contents[3].name, "The command line");
  std::set<std::string> locals;
  CollectLocals(contents, &locals);
  for (const char* page : kPages) EXPECT_TRUE(locals.contains(page)) << page;
}

TEST(ChmFileTest, EveryLinkOfEveryPageLeadsToAPageOfTheFile) {
  const auto file = OpenBuilt();
  ASSERT_TRUE(file);
  const std::regex link("href=\"([^\"#]*)(#[^\"]*)?\"");
  for (const char* page : kPages) {
    SCOPED_TRACE(page);
    const auto html = file->Read(page);
    ASSERT_TRUE(html);
    EXPECT_NE(html->find("<title>"), std::string::npos);
    int links = 0;
    for (auto it = std::sregex_iterator(html->begin(), html->end(), link);
         it != std::sregex_iterator(); ++it) {
      const std::string target = (*it)[1].str();
      if (target.empty()) continue;  // an anchor on the same page
      ++links;
      EXPECT_TRUE(file->Read(target)) << target;
    }
    EXPECT_GT(links, 0);
  }
}

TEST(ChmFileTest, HelpTellsTheMessagesAsTheProgramsWordThem) {
  const auto file = OpenBuilt();
  ASSERT_TRUE(file);
  const auto messages = file->Read("/messages.html");
  const auto installing = file->Read("/installing.html");
  ASSERT_TRUE(messages && installing);
  for (const char* text :
       {"Difference between Abdominal and Neck must be in between 5 and 40 "
        "inches.",
        "Abdomen must not 0.", "Inputs are Invalid",
        "Please specify correct age and press Compute again.",
        "Age must be Grater than 16", "Weight, Enter correct Weight.",
        "Problem while setting Weight preference",
        "Values not available for graph"}) {
    EXPECT_NE(messages->find(text), std::string::npos) << text;
  }
  for (const char* text :
       {"Could not copy files in installation path, please re-select path",
        "Girvane Installed Successfully,Shortcuts are available on your "
        "Desktop",
        "Could not found Desktop Girvane on your machine!",
        "Desktop Girvane  UnInstalled Successfully"}) {
    EXPECT_NE(installing->find(text), std::string::npos) << text;
  }
}

TEST(ChmFileTest, OneSitePageGivesTheRulesSourcesAndMessages) {
  const auto file = OpenBuilt();
  ASSERT_TRUE(file);
  const auto page = file->Read("/one_site.html");
  ASSERT_TRUE(page);
  for (const char* text :
       {"Army Directive 2023-11", "AR 600-9, appendix B", "DA Form 5500",
        "DA Form 5501", "round down to the nearest 0.50 inch",
        "Where the sources disagree",
        "\u221226.97 \u2212 0.12 \u00d7 weight + 1.99 \u00d7 abdomen",
        "\u22129.15 \u2212 0.015 \u00d7 weight + 1.27 \u00d7 abdomen",
        "17 to 80 years", "80 to 400 lbs", "36.29 to 181.43 kg",
        kAcftExemptText, "Age must be in between 17 and 80 years.",
        "Weight must be in between 80 and 400 lbs.",
        "Weight must be in between 36.29 and 181.43 kg.",
        "Abdomen must be in between 20 and 70 inches.",
        "Abdomen must be in between 50.80 and 177.80 cm.",
        "Abdomen readings differ by more than 1 inch: take all three again.",
        "Abdomen readings differ by more than 2.54 cm: take all three "
        "again."}) {
    EXPECT_NE(page->find(text), std::string::npos) << text;
  }
  const auto worksheet = file->Read("/worksheet.html");
  ASSERT_TRUE(worksheet);
  for (const char* text : {"Print to File", "Save as PDF...", "Prepared by",
                           "Approved by", "quarter-inch", "half inch"}) {
    EXPECT_NE(worksheet->find(text), std::string::npos) << text;
  }
}

TEST(ChmFileTest, MissingPagesAndFilesAreNothing) {
  const auto file = OpenBuilt();
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->Read("/no-such-page.html"));
  EXPECT_TRUE(file->Read("index.html"));

  const auto dir = testing::MakeTempDir("varnok-chm");
  const struct {
    std::string path;
    const char* error;
  } kCases[] = {
      {(dir / "missing.chm").string(), "No such file or directory"},
      {dir.string(), "it is not a file"},
      {(dir / "text.chm").string(), "not a compiled HTML help file"},
  };
  testing::WriteWholeFile(dir / "text.chm", "<html>not compiled</html>");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(ChmFile::Open(c.path, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}

TEST(SitemapTest, NestingEntitiesCommentsAndCase) {
  const std::string sitemap = R"(<html><body>
<object type="text/site properties"><param name="Window Styles" value="0x1"></object>
<!-- <UL><LI><OBJECT type="text/sitemap"><param name="Name" value="in a comment"></OBJECT></UL> -->
<ul>
  <li><OBJECT TYPE="text/sitemap"><PARAM NAME="Name" VALUE="Fish &amp; Chips &#233;"><param name="Local" value="fish.html#top"></OBJECT>
  <UL>
    <LI><object type="text/sitemap"><param name='name' value='Inner'><param name="local" value=inner.html></object>
    <UL><LI><object type="text/sitemap"><param name="Name" value="Deepest"></object></UL>
  </UL>
  <LI><object type="text/sitemap"><param name="Name" value="Second"><param name="Local" value="second.html"/></object>
</ul></body></html>)";
  const std::vector<ContentsEntry> entries = ParseSitemap(sitemap);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Fish & Chips \xc3\xa9");
  EXPECT_EQ(entries[0].local, "fish.html#top");
  ASSERT_EQ(entries[0].children.size(), 1u);
  EXPECT_EQ(entries[0].children[0].name, "Inner");
  EXPECT_EQ(entries[0].children[0].local, "inner.html");
  ASSERT_EQ(entries[0].children[0].children.size(), 1u);
  EXPECT_EQ(entries[0].children[0].children[0].name, "Deepest");
  EXPECT_EQ(entries[0].children[0].children[0].local, "");
  EXPECT_EQ(entries[1].name, "Second");
  EXPECT_EQ(entries[1].local, "second.html");
  EXPECT_TRUE(ParseSitemap("").empty());
  EXPECT_TRUE(ParseSitemap("<ul><li><object type=\"text/sitemap\"").empty());
}

}  // namespace
}  // namespace varnok::help
