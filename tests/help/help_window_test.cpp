// The help opener and the calculator's own help window, with the built help
// file and real mouse and key events: which way a file is opened, the
// messages, the contents list, links followed inside the file, Back and
// Forward.
#include "help/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

#include "help/help_opener.h"
#include "platform/ui/shell.h"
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

}  // namespace
}  // namespace varnok::help
