// The built help file read through libchm: its title, start page, contents
// and index, every page it should hold, and links that all lead to pages in
// the file; hand-made and damaged files refused with a reason, before any
// allocation they ask for; the sitemap reader on the forms other compilers
// write and on hostile nesting; the page check.
#include "help/chm_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>
#include <string_view>
#include <vector>

#include "engine/one_site.h"
#include "engine/whtr.h"
#include "help/page_check.h"
#include "tests/help/chm_builder.h"
#include "tests/support/config_home.h"
#include "tests/support/desktop_home.h"

namespace varnok::help {
namespace {

const char* const kPages[] = {
    "index.html",    "calculating.html", "measuring.html",  "standards.html",
    "one_site.html", "worksheet.html",   "messages.html",   "saving.html",
    "opening.html",  "charting.html",    "installing.html", "command_line.html",
    "whtr.html"};

std::unique_ptr<ChmFile> OpenBuilt() {
  std::string error;
  auto file = ChmFile::Open(VARNOK_HELP_FILE, &error);
  EXPECT_TRUE(file) << error;
  return file;
}

void CollectLocals(const std::vector<ContentsEntry>& entries,
                   std::set<std::string>* locals) {
  for (const ContentsEntry& entry : entries) {
    locals->insert(entry.local.substr(0, entry.local.find('#')));
    CollectLocals(entry.children, locals);
  }
}

int Depth(const std::vector<ContentsEntry>& entries) {
  int deepest = 0;
  for (const ContentsEntry& entry : entries) {
    deepest = std::max(deepest, 1 + Depth(entry.children));
  }
  return deepest;
}

std::size_t Count(const std::vector<ContentsEntry>& entries) {
  std::size_t count = entries.size();
  for (const ContentsEntry& entry : entries) count += Count(entry.children);
  return count;
}

std::string BuiltBytes() {
  return testing::ReadWholeFile(VARNOK_HELP_FILE).value();
}

// Writes `bytes` as a help file in a folder of its own and opens it.
class HandMadeFile {
 public:
  explicit HandMadeFile(const std::string& bytes)
      : dir_(testing::MakeTempDir("varnok-chm")), path_(dir_ / "hand.chm") {
    testing::WriteWholeFile(path_, bytes);
  }
  ~HandMadeFile() { std::filesystem::remove_all(dir_); }
  std::unique_ptr<ChmFile> Open(std::string* error) const {
    return ChmFile::Open(path_.string(), error);
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path path_;
};

TEST(ChmFileTest, BuiltHelpFileHasTitleStartPageAndContents) {
  const auto file = OpenBuilt();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Title(), "Desktop Girvane Help");
  EXPECT_EQ(file->DefaultTopic(), "index.html");
  const std::vector<ContentsEntry> contents = file->Contents();
  ASSERT_EQ(contents.size(), 4u);
  EXPECT_EQ(contents[0].name, "Desktop Girvane");
  EXPECT_EQ(contents[0].children.size(), 7u);
  EXPECT_EQ(contents[1].name, "Saved calculations");
  EXPECT_EQ(contents[1].children.size(), 3u);
  EXPECT_EQ(contents[3].name, "The command line");
  std::set<std::string> locals;
  CollectLocals(contents, &locals);
  for (const char* page : kPages) EXPECT_TRUE(locals.contains(page)) << page;
}

TEST(ChmFileTest, IndexHasKeywordsForEveryPageThatAllLeadToPages) {
  const auto file = OpenBuilt();
  ASSERT_TRUE(file);
  const std::vector<ContentsEntry> index = file->Index();
  ASSERT_GT(index.size(), 40u);
  EXPECT_EQ(index.front().name, "Abdomen");
  ASSERT_FALSE(index.front().children.empty());
  EXPECT_EQ(index.front().children[0].name, "measuring");
  std::set<std::string> locals;
  CollectLocals(index, &locals);
  locals.erase("");
  for (const char* page : kPages) EXPECT_TRUE(locals.contains(page)) << page;
  for (const std::string& local : locals) {
    EXPECT_TRUE(file->Read(local)) << local;
  }
}

TEST(ChmFileTest, EveryPageOfTheBuiltFilePassesThePageCheck) {
  const auto file = OpenBuilt();
  ASSERT_TRUE(file);
  for (const char* page : kPages) {
    EXPECT_EQ(CheckPage(*file->Read(page)), "") << page;
  }
}

// A directory entry may claim any place and length; none is allocated or
// handed to libchm before it is checked against the file.
TEST(ChmFileTest, EntriesBeyondTheFileAreRefusedWithAReason) {
  const struct {
    const char* path;
    std::uint64_t section;
    std::uint64_t offset;
    std::uint64_t length;
    const char* error;
  } kCases[] = {
      {"/index.html", 1, 2751, std::uint64_t{1} << 40, "larger than"},
      {"/index.html", 1, std::uint64_t{1} << 40, 100, "compressed data"},
      {"/index.html", 0, 0, 1u << 20, "truncated"},
      {"/index.html", 0, std::uint64_t{1} << 62, 100, "truncated"},
      {"/index.html", 7, 0, 10, "damaged"},
  };
  const std::string built = BuiltBytes();
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message()
                 << c.section << " " << c.offset << " " << c.length);
    testing::ChmLayout layout = testing::ReadChmLayout(built);
    testing::ChmEntry& entry = testing::EntryAt(layout, c.path);
    entry.section = c.section;
    entry.offset = c.offset;
    entry.length = c.length;
    const HandMadeFile hand(testing::WriteChm(layout));
    std::string error;
    const auto file = hand.Open(&error);
    ASSERT_TRUE(file) << error;
    std::string why;
    EXPECT_FALSE(file->Read(c.path, &why));
    EXPECT_NE(why.find(c.error), std::string::npos) << why;
    // The rest of the file is still there.
    EXPECT_EQ(file->Title(), "Desktop Girvane Help");
    EXPECT_TRUE(file->Read("/measuring.html"));
  }
}

// The #SYSTEM data is read while opening: a huge length there used to end
// the program before any window showed.
TEST(ChmFileTest, HugeSystemEntryIsNotAllocated) {
  testing::ChmLayout layout = testing::ReadChmLayout(BuiltBytes());
  testing::EntryAt(layout, "/#SYSTEM").length = std::uint64_t{1} << 50;
  const HandMadeFile hand(testing::WriteChm(layout));
  std::string error;
  const auto file = hand.Open(&error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->Title(), "");
  EXPECT_TRUE(file->Read("/index.html"));
}

// Damaged headers and tables that libchm would loop on, divide by zero
// with, or decode with a window it cannot make.
TEST(ChmFileTest, DamagedTablesAreRefusedBeforeLibchmSeesThem) {
  const std::string built = BuiltBytes();
  const testing::ChmLayout plain = testing::ReadChmLayout(built);
  const auto at = [&plain](const char* path) {
    testing::ChmLayout copy = plain;
    return static_cast<std::size_t>(testing::EntryAt(copy, path).offset);
  };
  const std::size_t control =
      at("::DataSpace/Storage/MSCompressed/ControlData");
  const std::size_t reset =
      at("::DataSpace/Storage/MSCompressed/Transform/"
         "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable");
  using Damage = std::function<void(testing::ChmLayout*)>;
  const struct {
    const char* name;
    Damage damage;
    const char* error;
  } kCases[] = {
      {"index chunk leading to itself",
       [](testing::ChmLayout* layout) {
         std::string index = "PMGI";
         testing::PutLe(&index, 4, 0, 4);
         index += std::string(1, '\x01') + "/" + std::string(1, '\x01');
         testing::PutLe(&index, 4, layout->chunkLength - index.size(), 4);
         index.resize(layout->chunkLength, '\0');
         layout->moreChunks.push_back(index);
         layout->indexRoot = 1;
       },
       "damaged"},
      {"no windows per reset",
       [control](testing::ChmLayout* layout) {
         testing::PutLe(&layout->content, control + 20, 0, 4);
       },
       "compressed data"},
      {"window of four bytes",
       [control](testing::ChmLayout* layout) {
         testing::PutLe(&layout->content, control + 8, 1, 4);
         testing::PutLe(&layout->content, control + 12, 2, 4);
         testing::PutLe(&layout->content, control + 16, 4, 4);
       },
       "compressed data"},
      {"compressed blocks of no length",
       [reset](testing::ChmLayout* layout) {
         testing::PutLe(&layout->content, reset + 32, 0, 8);
       },
       "compressed data"},
      {"compressed blocks going backwards",
       [reset](testing::ChmLayout* layout) {
         testing::PutLe(&layout->content, reset + 48, 15000, 8);
         testing::PutLe(&layout->content, reset + 56, 14000, 8);
       },
       "compressed data"},
      {"the control data twice",
       [](testing::ChmLayout* layout) {
         layout->entries.push_back(testing::EntryAt(
             *layout, "::DataSpace/Storage/MSCompressed/ControlData"));
         layout->entries.back().path =
             "::DataSpace/Storage/MSCompressed/CONTROLDATA";
       },
       "damaged"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::ChmLayout layout = plain;
    c.damage(&layout);
    const HandMadeFile hand(testing::WriteChm(layout));
    std::string error;
    const auto file = hand.Open(&error);
    EXPECT_FALSE(file);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    if (file) (void)file->Read("/index.html");
  }
}

TEST(ChmFileTest, TruncatedFileCannotBeRead) {
  const std::string built = BuiltBytes();
  for (const std::size_t keep : {built.size() - 1, built.size() * 3 / 4,
                                 std::size_t{4500}, std::size_t{200}}) {
    SCOPED_TRACE(keep);
    const HandMadeFile hand(built.substr(0, keep));
    std::string error;
    EXPECT_FALSE(hand.Open(&error));
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;
  }
}

TEST(ChmFileTest, HandMadeUncompressedFileReads) {
  const HandMadeFile hand(
      testing::MakeChm({{"/start.html", "<html><body>Start</body></html>"},
                        {"/toc.hhc",
                         "<ul><li><object type=\"text/sitemap\"><param "
                         "name=\"Name\" value=\"Start\"><param name=\"Local\" "
                         "value=\"start.html\"></object></ul>"}},
                       "Hand Made", "start.html", "toc.hhc"));
  std::string error;
  const auto file = hand.Open(&error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->Title(), "Hand Made");
  EXPECT_EQ(file->DefaultTopic(), "start.html");
  EXPECT_EQ(file->Read("START.HTML"), "<html><body>Start</body></html>");
  ASSERT_EQ(file->Contents().size(), 1u);
  EXPECT_EQ(file->Contents()[0].local, "start.html");
  EXPECT_TRUE(file->Index().empty());
  EXPECT_EQ(file->Paths(),
            (std::vector<std::string>{"/#SYSTEM", "/start.html", "/toc.hhc"}));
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
        "Values not available for graph",
        "of this help file cannot be read: <i>reason</i>.",
        "of this help file cannot be shown: <i>reason</i>.",
        "is not opened: from help, only web and mail links are."}) {
    EXPECT_NE(messages->find(text), std::string::npos) << text;
  }
  // Every refusal of the installer, and its other messages.
  for (const char* text :
       {"Could not copy files in installation path, please re-select path",
        "Girvane Installed Successfully,Shortcuts are available on your "
        "Desktop",
        "Choose an installation folder.",
        "The installation folder must be a full path, starting with \"/\": ",
        "The installation folder's name holds a line break or another "
        "control character, which Desktop Varnok cannot record or start "
        "from. Choose another folder.",
        "The installation folder's name is not UTF-8 text, which the desktop "
        "links cannot hold. Choose another folder.",
        "bytes long; Desktop Varnok can find its files only in a folder of at "
        "most 259 bytes. Choose a shorter path.",
        "bytes long, more than the 259 bytes Desktop Varnok can handle. "
        "Choose a shorter installation path.",
        "bytes long, more than the 259 bytes allowed.",
        "Could not copy file \"",
        "Could not write the icon: ", "Could not create the link \"",
        "Could not record the installation folder in ",
        "The installation of Desktop Girvane finished with errors:",
        "GirvaneInstaller: --dir needs a folder",
        "GirvaneInstaller: --dir is for --unattended; the wizard asks for the "
        "folder",
        "GirvaneInstaller: unknown argument \"",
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

TEST(ChmFileTest, WaistToHeightPageGivesTheRulesSourcesAndMessages) {
  const auto file = OpenBuilt();
  ASSERT_TRUE(file);
  const auto page = file->Read("/whtr.html");
  ASSERT_TRUE(page);
  for (const char* text :
       {"18 December 2025", "Army Directive 2026-13", "7 July 2026",
        "less than 0.55", "DA Form 5500 (July 2026)", "DA Form 5501",
        "Army Directive 2023-11", "AR 600-9 of 10 June 1987",
        "AR 600-9 of 1 September 2006", "AR 40-501", "ACFT", "AFT 465",
        "Where the sources disagree", "The confirmation",
        "The largest waist meeting the standard", "48 to 96",
        "121.92 to 243.84", "50.80 to 177.80",
        "Largest waist meeting the standard at 177.80 cm: 96.52 cm"}) {
    EXPECT_NE(page->find(text), std::string::npos) << text;
  }
  // Every message as the engine words it.
  using Texts = std::vector<std::string_view>;
  constexpr LengthUnit kIn = LengthUnit::kInch;
  constexpr LengthUnit kCm = LengthUnit::kCentimetre;
  const WhtrEstimate meets = EstimateWhtr("70", Texts{"38"}, kIn);
  const WhtrEstimate refused[] = {
      EstimateWhtr("", Texts{"38"}, kIn),
      EstimateWhtr("", Texts{"38"}, kCm),
      EstimateWhtr("70", Texts{}, kIn),
      EstimateWhtr("180", Texts{}, kCm),
      EstimateWhtr("70", Texts{"38", "39.5"}, kIn),
      EstimateWhtr("70", Texts{"38", "38", "38", "38"}, kIn),
      ConfirmWhtr(meets, Texts{"38"}, kIn),
  };
  for (const WhtrEstimate& estimate : refused) {
    ASSERT_NE(estimate.message, nullptr);
    EXPECT_NE(page->find(estimate.message), std::string::npos)
        << estimate.message;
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

TEST(SitemapTest, IndexEntryKeepsItsKeywordAndFirstPage) {
  const std::vector<ContentsEntry> entries = ParseSitemap(
      R"(<ul><li><object type="text/sitemap"><param name="Name" value="Neck">
<param name="Name" value="How to measure"><param name="Local" value="measuring.html">
<param name="Name" value="Messages"><param name="Local" value="messages.html">
</object></ul>)");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "Neck");
  EXPECT_EQ(entries[0].local, "measuring.html");
}

// Every level of a tree this deep would be a stack frame for whatever walks
// it; the entries below the limit are kept at the deepest level.
TEST(SitemapTest, DeepNestingIsKeptAtTheDepthLimit) {
  constexpr int kLevels = 20000;
  std::string sitemap;
  for (int i = 0; i < kLevels; ++i) {
    sitemap +=
        "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" "
        "value=\"" +
        std::to_string(i) + "\"></object>";
  }
  const std::vector<ContentsEntry> entries = ParseSitemap(sitemap);
  EXPECT_EQ(Depth(entries), kMaxContentsDepth);
  EXPECT_EQ(Count(entries), static_cast<std::size_t>(kLevels));
  const ContentsEntry* above = &entries.at(0);
  for (int i = 2; i < kMaxContentsDepth; ++i) above = &above->children.at(0);
  EXPECT_EQ(above->name, std::to_string(kMaxContentsDepth - 2));
  EXPECT_EQ(above->children.size(),
            static_cast<std::size_t>(kLevels - kMaxContentsDepth + 1));
  EXPECT_EQ(above->children.back().name, std::to_string(kLevels - 1));
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(PageCheckTest, HeavyPagesAreRefusedWithTheReason) {
  const struct {
    std::string html;
    const char* refusal;  // empty: shown
  } kCases[] = {
      {Repeat("<table><tr><td>", 8) + "x" + Repeat("</td></tr></table>", 8),
       ""},
      {Repeat("<table><tr><td>", 9) + "x",
       "its tables are nested more than 8 deep"},
      // Tables side by side are not nested.
      {Repeat("<table><tr><td>x</td></tr></table>", 40), ""},
      {Repeat("<div>", 64), ""},
      {Repeat("<div>", 65), "its elements are nested more than 64 deep"},
      {Repeat("<b>", 65), "its elements are nested more than 64 deep"},
      // Unclosed paragraphs, items and cells end each other.
      {Repeat("<p>x", 500) + Repeat("<ul><li>a<li>b</ul>", 100) + "<table>" +
           Repeat("<tr><td>a<td>b", 300) + "</table>",
       ""},
      {"<table>" + Repeat("<tr><td>a</td><td>b</td></tr>", 1001) + "</table>",
       "it has more than 2000 table cells"},
      {Repeat("<img src=\"a.png\">", 501), "it has more than 500 images"},
      {std::string(600 * 1024, 'x'), "it is larger than 512 KB"},
      {"<!-- " + Repeat("<div>", 100) + " --><p>x</p><br/><hr>", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.html.substr(0, 60));
    EXPECT_EQ(CheckPage(c.html), c.refusal);
  }
}

}  // namespace
}  // namespace varnok::help
