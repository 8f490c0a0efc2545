// The help opener and the calculator's own help window, with the built help
// file, hand-made hostile ones and real mouse and key events: which way a
// file is opened, the messages, the contents list and the keyword index,
// links followed inside the file, Back and Forward; nothing loaded from
// outside the file, only web and mail links handed to the desktop, heavy
// pages and deep contents kept within bounds.
#include "help/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

#include "help/help_opener.h"
#include "platform/ui/shell.h"
#include "tests/help/chm_builder.h"
#include "tests/support/config_home.h"
#include "tests/support/desktop_home.h"
#include "tests/support/ui_test_support.h"

namespace varnok::help {
namespace {

namespace fs = std::filesystem;
using platform::MessageIcon;

const QString kBuilt = QStringLiteral(VARNOK_HELP_FILE);

using DefaultApplication = testing::DefaultApplicationAnswer;

class HelpTest : public ::testing::Test {
 protected:
  ~HelpTest() override {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<HelpWindow*>(w)) delete w;
    }
  }

  // Opens the built file in a help window and waits until it is shown.
  HelpWindow* OpenWindow(QWidget* owner = nullptr) {
    HelpWindow* window = nullptr;
    EXPECT_EQ(OpenHelpFile(owner, kBuilt, &window), HelpOpened::kInWindow);
    if (window) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
  }

  // Clicks the link whose text is `text` on the page shown.
  static void ClickLink(HelpWindow* window, const QString& text) {
    QTextBrowser* page = window->Page();
    const QTextCursor found = page->document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor middle(page->document());
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    page->setTextCursor(middle);
    page->ensureCursorVisible();
    const QPoint at = page->cursorRect(middle).center();
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, at);
  }

  testing::MessageBoxRecorder boxes_;
  testing::ShellRecorder shell_;
};

// Hand-made help files, written into a folder of the test's own.
class HandMadeHelpTest : public HelpTest {
 protected:
  HandMadeHelpTest() : dir_(testing::MakeTempDir("varnok-help")) {}
  ~HandMadeHelpTest() override { fs::remove_all(dir_); }

  QString Write(const std::string& bytes) {
    const fs::path path = dir_ / "hand.chm";
    testing::WriteWholeFile(path, bytes);
    return QString::fromStdString(path.string());
  }

  HelpWindow* OpenHandMade(const std::string& bytes) {
    HelpWindow* window = nullptr;
    EXPECT_EQ(OpenHelpFile(nullptr, Write(bytes), &window),
              HelpOpened::kInWindow);
    if (window) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
  }

  fs::path dir_;
  DefaultApplication none_{QString()};
};

std::string Page(const std::string& body) {
  return "<html><head><title>Page</title></head><body>" + body +
         "</body></html>";
}

std::string PngBytes() {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

TEST_F(HelpTest, MissingFileIsNamedInTheMessage) {
  DefaultApplication viewer(QStringLiteral("xchm.desktop"));
  const QString missing =
      QStringLiteral("/nowhere/Desktop Girvane/Girvane.chm");
  EXPECT_EQ(OpenHelpFile(nullptr, missing), HelpOpened::kMissing);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "The help file \"/nowhere/Desktop Girvane/Girvane.chm\" does not "
            "exist. Install Desktop Girvane again with GirvaneInstaller to "
            "restore it.");
  EXPECT_EQ(boxes_.boxes()[0].caption, "Girvane");
  EXPECT_EQ(boxes_.boxes()[0].icon, MessageIcon::kExclamation);
  EXPECT_TRUE(shell_.paths().isEmpty());
}

TEST_F(HelpTest, DesktopViewerForTheTypeGetsTheFile) {
  DefaultApplication viewer(QStringLiteral("xchm.desktop"));
  EXPECT_EQ(OpenHelpFile(nullptr, kBuilt), HelpOpened::kByDesktop);
  EXPECT_EQ(viewer.asked(), QStringList{"application/vnd.ms-htmlhelp"});
  EXPECT_EQ(shell_.paths(), QStringList{kBuilt});
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(HelpTest, WithoutAViewerTheOwnWindowShowsTheStartPage) {
  DefaultApplication none{QString()};
  HelpWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  EXPECT_TRUE(shell_.paths().isEmpty());
  EXPECT_EQ(window->windowTitle(), "Desktop Girvane Help");
  EXPECT_EQ(window->CurrentTopic(), "/index.html");
  EXPECT_TRUE(window->Page()->toPlainText().contains(
      "estimates a person's body-fat percentage"));
  EXPECT_EQ(window->ContentsList()->topLevelItemCount(), 4);
  EXPECT_EQ(window->ContentsList()->currentItem()->text(0), "Desktop Girvane");
  EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(HelpTest, FileThatIsNoHelpFileIsReported) {
  DefaultApplication none{QString()};
  const fs::path dir = testing::MakeTempDir("varnok-help");
  testing::WriteWholeFile(dir / "Girvane.chm", "plain text");
  const QString path = QString::fromStdString((dir / "Girvane.chm").string());
  EXPECT_EQ(OpenHelpFile(nullptr, path), HelpOpened::kUnreadable);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "The help file \"" + path +
                "\" cannot be read: it is not a compiled HTML help file, or "
                "it is damaged");
  fs::remove_all(dir);
}

TEST_F(HelpTest, ContentsListOpensPagesAndFollowsThePageShown) {
  DefaultApplication none{QString()};
  HelpWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  QTreeWidget* contents = window->ContentsList();
  const auto items = contents->findItems(
      QStringLiteral("The three standards and their limits"),
      Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(items.size(), 1);
  const QRect row = contents->visualItemRect(items[0]);
  QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(window->CurrentTopic(), "/standards.html");
  EXPECT_TRUE(
      window->Page()->toPlainText().contains("Maximum body fat allowed"));

  // Keys reach the same pages.
  contents->setFocus();
  QTest::keyClick(contents, Qt::Key_Down);
  QTest::keyClick(contents, Qt::Key_Return);
  EXPECT_EQ(window->CurrentTopic(), "/messages.html");
}

TEST_F(HelpTest, LinksAreFollowedInsideTheFileAndBackReturns) {
  DefaultApplication none{QString()};
  HelpWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->BackButton()->isEnabled());

  ClickLink(window, QStringLiteral("How to measure"));
  EXPECT_EQ(window->CurrentTopic(), "/measuring.html");
  EXPECT_TRUE(window->Page()->toPlainText().contains("just below the larynx"));
  EXPECT_EQ(window->ContentsList()->currentItem()->text(0), "How to measure");

  // A link with an anchor to another page.
  ClickLink(window, QStringLiteral("Calculating body fat"));
  EXPECT_EQ(window->CurrentTopic(), "/calculating.html");
  ClickLink(window, QStringLiteral("Messages and what to do"));
  EXPECT_EQ(window->CurrentTopic(), "/messages.html");

  ASSERT_TRUE(window->BackButton()->isEnabled());
  QTest::mouseClick(window->BackButton(), Qt::LeftButton);
  EXPECT_EQ(window->CurrentTopic(), "/calculating.html");
  QTest::mouseClick(window->ForwardButton(), Qt::LeftButton);
  EXPECT_EQ(window->CurrentTopic(), "/messages.html");
  EXPECT_TRUE(shell_.paths().isEmpty());
}

TEST_F(HelpTest, LinkOutOfTheFileGoesToTheDesktop) {
  DefaultApplication none{QString()};
  HelpWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  window->Page()->setHtml(QStringLiteral(
      "<p><a href=\"https://example.org/tape\">outside link</a></p>"));
  ClickLink(window, QStringLiteral("outside link"));
  EXPECT_EQ(shell_.paths(), QStringList{"https://example.org/tape"});
}

TEST_F(HelpTest, PageMissingFromTheFileSaysSo) {
  DefaultApplication none{QString()};
  HelpWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  window->ShowTopic(QStringLiteral("gone.html"));
  EXPECT_TRUE(window->Page()->toPlainText().contains(
      "This help file holds no page /gone.html."));
}

TEST_F(HelpTest, SecondOpenRaisesTheWindowAlreadyShowingTheFile) {
  DefaultApplication none{QString()};
  QWidget owner;
  testing::ShowActive(&owner);
  HelpWindow* first = OpenWindow(&owner);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->parentWidget(), &owner);
  EXPECT_TRUE(first->isWindow());
  HelpWindow* second = nullptr;
  EXPECT_EQ(OpenHelpFile(&owner, kBuilt, &second), HelpOpened::kInWindow);
  EXPECT_EQ(second, first);
  EXPECT_EQ(owner.findChildren<HelpWindow*>().size(), 1);
  // Closing deletes it.
  QPointer<HelpWindow> guard(first);
  first->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

// A page of a help file from elsewhere could name /dev/zero, a FIFO or a
// share; the window loads only what the help file holds.
TEST_F(HandMadeHelpTest, PagesLoadNothingFromOutsideTheFile) {
  const fs::path image = dir_ / "outside.png";
  const fs::path style = dir_ / "outside.css";
  testing::WriteWholeFile(image, PngBytes());
  testing::WriteWholeFile(style, "p { color: red }");
  const QUrl outsideImage = QUrl::fromLocalFile(QString::fromStdString(image));
  const QUrl outsideStyle = QUrl::fromLocalFile(QString::fromStdString(style));
  const std::string start = "<html><head><link rel=\"stylesheet\" href=\"" +
                            outsideStyle.toString().toStdString() +
                            "\"></head><body><p>Words</p><img src=\"" +
                            outsideImage.toString().toStdString() +
                            "\"><img src=\"inside.png\"></body></html>";
  HelpWindow* window = OpenHandMade(
      testing::MakeChm({{"/start.html", start}, {"/inside.png", PngBytes()}},
                       "Hand", "start.html", ""));
  ASSERT_TRUE(window);
  ChmBrowser* page = window->Page();
  EXPECT_TRUE(page->toPlainText().contains("Words"));
  EXPECT_FALSE(
      page->loadResource(QTextDocument::ImageResource, outsideImage).isValid());
  EXPECT_FALSE(
      page->loadResource(QTextDocument::StyleSheetResource, outsideStyle)
          .isValid());
  EXPECT_FALSE(
      page->loadResource(QTextDocument::ImageResource,
                         QUrl(QStringLiteral("https://example.org/a.png")))
          .isValid());
  EXPECT_TRUE(page->loadResource(QTextDocument::ImageResource,
                                 QUrl(QStringLiteral("chm:/inside.png")))
                  .isValid());
  // Without an index in the file there is nothing to show in its tab.
  EXPECT_FALSE(window->Tabs()->isTabEnabled(1));
}

TEST_F(HandMadeHelpTest, OnlyWebAndMailLinksReachTheDesktop) {
  const struct {
    const char* text;
    const char* href;
    bool toDesktop;
  } kLinks[] = {
      {"local file", "file:///etc/passwd", false},
      {"script", "javascript:alert(1)", false},
      {"share", "smb://server/share/run.desktop", false},
      {"data", "data:text/html,hello", false},
      {"web", "HTTP://example.org/tape", true},
      {"secure web", "https://example.org/tape", true},
      {"mail", "mailto:clerk@example.org", true},
  };
  std::string body;
  for (const auto& link : kLinks) {
    body += std::string("<p><a href=\"") + link.href + "\">" + link.text +
            " link</a></p>";
  }
  HelpWindow* window = OpenHandMade(testing::MakeChm(
      {{"/start.html", Page(body)}}, "Hand", "start.html", ""));
  ASSERT_TRUE(window);
  QStringList expected;
  for (const auto& link : kLinks) {
    SCOPED_TRACE(link.href);
    const std::size_t boxes = boxes_.boxes().size();
    ClickLink(window, QString::fromLatin1(link.text) + " link");
    EXPECT_EQ(window->CurrentTopic(), "/start.html");
    if (link.toDesktop) {
      expected << QUrl(QString::fromLatin1(link.href)).toString();
      EXPECT_EQ(boxes_.boxes().size(), boxes);
    } else {
      ASSERT_EQ(boxes_.boxes().size(), boxes + 1);
      EXPECT_TRUE(boxes_.boxes().back().text.startsWith(
          "The link \"" +
          QUrl(QString::fromLatin1(link.href)).toDisplayString() +
          "\" is not opened"))
          << boxes_.boxes().back().text.toStdString();
      EXPECT_EQ(boxes_.boxes().back().caption, "Girvane");
    }
  }
  EXPECT_EQ(shell_.paths(), expected);
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// A few dozen nested tables kept the layout busy for minutes; a page that
// cannot be read says so instead of showing what came out of the file.
TEST_F(HandMadeHelpTest, PagesTooHeavyOrUnreadableSaySo) {
  testing::ChmLayout layout = testing::ReadChmLayout(testing::MakeChm(
      {{"/start.html", Page("<p>Start</p>")},
       {"/tables.html", Page(Repeat("<table><tr><td>", 30) + "deep" +
                             Repeat("</td></tr></table>", 30))},
       {"/broken.html", Page("<p>cut</p>")}},
      "Hand", "start.html", ""));
  testing::EntryAt(layout, "/broken.html").length = 1u << 20;
  HelpWindow* window = OpenHandMade(testing::WriteChm(layout));
  ASSERT_TRUE(window);
  const struct {
    const char* topic;
    const char* text;
  } kCases[] = {
      {"tables.html",
       "The page /tables.html of this help file cannot be shown: its tables "
       "are nested more than 8 deep."},
      {"broken.html",
       "The page /broken.html of this help file cannot be read: it is "
       "truncated and ends before its data does."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.topic);
    window->ShowTopic(QString::fromLatin1(c.topic));
    EXPECT_TRUE(window->Page()->toPlainText().contains(c.text))
        << window->Page()->toPlainText().toStdString();
  }
}

TEST_F(HandMadeHelpTest, DeepContentsStayWithinTheDepthLimit) {
  constexpr int kLevels = 3000;
  std::string sitemap;
  for (int i = 0; i < kLevels; ++i) {
    sitemap +=
        "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" "
        "value=\"Level " +
        std::to_string(i) +
        "\"><param name=\"Local\" value=\"start.html\"></object>";
  }
  HelpWindow* window = OpenHandMade(testing::MakeChm(
      {{"/start.html", Page("<p>Start</p>")}, {"/toc.hhc", sitemap}}, "Hand",
      "start.html", "toc.hhc"));
  ASSERT_TRUE(window);
  int items = 0;
  int deepest = 0;
  for (QTreeWidgetItemIterator it(window->ContentsList()); *it; ++it) {
    ++items;
    int depth = 1;
    for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++depth;
    deepest = std::max(deepest, depth);
  }
  EXPECT_EQ(items, kLevels);
  EXPECT_EQ(deepest, kMaxContentsDepth);
}

TEST_F(HandMadeHelpTest, TruncatedFileIsReportedInsteadOfShown) {
  const std::string built = testing::ReadWholeFile(VARNOK_HELP_FILE).value();
  const QString path = Write(built.substr(0, built.size() * 3 / 4));
  EXPECT_EQ(OpenHelpFile(nullptr, path), HelpOpened::kUnreadable);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "The help file \"" + path +
                "\" cannot be read: it is truncated and ends before its data "
                "does");
  EXPECT_TRUE(
      QApplication::topLevelWidgets().empty() ||
      std::none_of(QApplication::topLevelWidgets().begin(),
                   QApplication::topLevelWidgets().end(),
                   [](QWidget* w) { return qobject_cast<HelpWindow*>(w); }));
}

TEST_F(HelpTest, IndexTabFindsKeywordsAsTheyAreTyped) {
  DefaultApplication none{QString()};
  HelpWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  QTabWidget* tabs = window->Tabs();
  ASSERT_TRUE(tabs->isTabEnabled(1));
  EXPECT_EQ(tabs->tabText(1), "&Index");
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                    tabs->tabBar()->tabRect(1).center());
  ASSERT_EQ(tabs->currentIndex(), 1);

  QLineEdit* filter = window->IndexFilter();
  QListWidget* index = window->IndexList();
  filter->setFocus();
  QTest::keyClicks(filter, QStringLiteral("wais"));
  ASSERT_TRUE(index->currentItem());
  EXPECT_EQ(index->currentItem()->text(), "Waist");
  QTest::keyClick(filter, Qt::Key_Return);
  EXPECT_EQ(window->CurrentTopic(), "/measuring.html");

  // A keyword's lines below it are found by the keyword too.
  filter->clear();
  QTest::keyClicks(filter, QStringLiteral("VARNOK"));
  const auto batch =
      index->findItems(QStringLiteral("    batch"), Qt::MatchExactly);
  ASSERT_EQ(batch.size(), 1);
  EXPECT_FALSE(batch[0]->isHidden());
  EXPECT_TRUE(index->findItems(QStringLiteral("Waist"), Qt::MatchExactly)[0]
                  ->isHidden());
  index->scrollToItem(batch[0]);
  QTest::mouseClick(index->viewport(), Qt::LeftButton, {},
                    index->visualItemRect(batch[0]).center());
  EXPECT_EQ(window->CurrentTopic(), "/command_line.html");
  EXPECT_EQ(window->Page()->source().fragment(), "batch");

  // A line below another, found by its own name, shows the line above.
  filter->clear();
  QTest::keyClicks(filter, QStringLiteral("installer a"));
  QStringList shownLines;
  for (int i = 0; i < index->count(); ++i) {
    if (!index->item(i)->isHidden()) shownLines << index->item(i)->text();
  }
  EXPECT_EQ(shownLines,
            (QStringList{"Messages", "    installer and uninstaller"}));
  EXPECT_EQ(index->currentItem()->text(), "Messages");

  // Nothing matches: nothing is opened.
  filter->clear();
  QTest::keyClicks(filter, QStringLiteral("zzz"));
  int shown = 0;
  for (int i = 0; i < index->count(); ++i) shown += !index->item(i)->isHidden();
  EXPECT_EQ(shown, 0);
  QTest::keyClick(filter, Qt::Key_Return);
  EXPECT_EQ(window->CurrentTopic(), "/command_line.html");
}

}  // namespace
}  // namespace varnok::help
