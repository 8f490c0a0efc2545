// The wizard with real widgets and events: the welcome page and its window
// menu, the destination page with Browse, Back and Finish, and the loop
// between them.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "installer/destination_page.h"
#include "installer/installer_about_box.h"
#include "installer/installer_app.h"
#include "installer/welcome_page.h"
#include "platform/ui/folder_browser.h"
#include "platform/ui/menu.h"
#include "resources/installer_about_box.h"
#include "resources/installer_destination_page.h"
#include "resources/installer_welcome_page.h"
#include "tests/installer/install_fixture.h"
#include "tests/support/modal_script.h"
#include "tests/support/ui_test_support.h"

namespace varnok::installer {
namespace {

namespace fs = std::filesystem;
using namespace varnok::resources;
using platform::MessageIcon;
using testing::ModalScript;

// Answers the folder chooser for the user and records what it was asked.
class FolderAnswer {
 public:
  explicit FolderAnswer(std::optional<QString> answer) {
    platform::SetFolderBrowserSink(
        [this, answer](const platform::FolderBrowserRequest& request) {
          requests_.push_back(request);
          return answer;
        });
  }
  ~FolderAnswer() { platform::SetFolderBrowserSink({}); }
  const std::vector<platform::FolderBrowserRequest>& requests() const {
    return requests_;
  }

 private:
  std::vector<platform::FolderBrowserRequest> requests_;
};

QPushButton* Button(platform::TemplateDialog* page, int id) {
  return page->ControlAs<QPushButton>(id);
}

void Click(platform::TemplateDialog* page, int id) {
  QTest::mouseClick(Button(page, id), Qt::LeftButton);
}

QStringList LabelTexts(QWidget* window) {
  QStringList texts;
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) texts << label->text();
  }
  return texts;
}

class WizardTest : public testing::InstallTest {
 protected:
  WizardTest() {
    QApplication::setApplicationName(QStringLiteral("GirvaneInstaller"));
  }
  ~WizardTest() override {
    QApplication::setApplicationName(QStringLiteral("DesktopVarnok"));
  }

  QString DefaultFolder() const {
    return QString::fromStdString(account_.DefaultFolder().string());
  }

  testing::MessageBoxRecorder boxes_;
  testing::ShellRecorder shell_;
};

TEST_F(WizardTest, WelcomePageShowsItsTextsAndButtons) {
  WelcomePage page;
  EXPECT_EQ(page.windowTitle(), "Girvane Installer");
  EXPECT_FALSE(page.windowIcon().isNull());
  const QStringList texts = LabelTexts(&page);
  EXPECT_TRUE(texts.contains(
      "Welcome to Girvane Setup Program. This program will install Desktop "
      "Girvane  on your computer"));
  EXPECT_TRUE(texts.contains("Warning: this program is protected by law."));
  EXPECT_TRUE(texts.contains(
      "Unauthorised reproduction or distribution of this program is "
      "prosecuted."));
  EXPECT_EQ(Button(&page, kIdcWizardOk)->text(), "&Next >");
  EXPECT_EQ(Button(&page, kIdcWizardCancel)->text(), "&Cancel");
  EXPECT_TRUE(Button(&page, kIdcWizardCancel)->isDefault());
  EXPECT_EQ(Button(&page, kIdcWizardBack)->text(), "< &Back");
  EXPECT_FALSE(Button(&page, kIdcWizardBack)->isEnabled());
  // The icon and the picture down the left side are drawn.
  int pictures = 0;
  for (QLabel* label : page.findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) ++pictures;
  }
  EXPECT_EQ(pictures, 2);
}

TEST_F(WizardTest, WelcomePageEndsWithNextOrCancel) {
  const struct {
    const char* how;
    std::function<void(WelcomePage*)> act;
    int result;
  } kCases[] = {
      {"Next", [](WelcomePage* p) { Click(p, kIdcWizardOk); },
       QDialog::Accepted},
      {"Cancel", [](WelcomePage* p) { Click(p, kIdcWizardCancel); },
       QDialog::Rejected},
      {"Escape", [](WelcomePage* p) { QTest::keyClick(p, Qt::Key_Escape); },
       QDialog::Rejected},
      // Cancel is the default button.
      {"Enter", [](WelcomePage* p) { QTest::keyClick(p, Qt::Key_Return); },
       QDialog::Rejected},
      {"Alt+N",
       [](WelcomePage* p) { QTest::keyClick(p, Qt::Key_N, Qt::AltModifier); },
       QDialog::Accepted},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.how);
    WelcomePage page;
    ModalScript script;
    script.Then<WelcomePage>([&](WelcomePage* p) {
      p->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(p));
      c.act(p);
    });
    EXPECT_EQ(page.exec(), c.result);
    EXPECT_TRUE(script.Done());
  }
}

TEST_F(WizardTest, WindowMenuOffersAboutOnRightClickAndAltSpace) {
  WelcomePage page;
  testing::ShowActive(&page);
  QMenu* menu = page.WindowMenu();
  const auto actions = menu->actions();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_TRUE(actions[0]->isSeparator());
  EXPECT_EQ(actions[1]->text(), "&About GirvaneInstaller...");
  EXPECT_EQ(platform::CommandIdOf(actions[1]), kCommandAboutInstaller);

  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 20),
                               page.mapToGlobal(QPoint(20, 20)));
  QApplication::sendEvent(&page, &rightClick);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();

  QTest::keyClick(&page, Qt::Key_Space, Qt::AltModifier);
  ASSERT_TRUE(menu->isVisible());

  // Choosing the item opens the About box.
  ModalScript script;
  QString caption;
  QStringList texts;
  script.Then<InstallerAboutBox>([&](InstallerAboutBox* about) {
    caption = about->windowTitle();
    texts = LabelTexts(about);
    QTest::mouseClick(about->ControlAs<QPushButton>(kIdcAboutOk),
                      Qt::LeftButton);
  });
  QTest::mouseClick(menu, Qt::LeftButton, {},
                    menu->actionGeometry(actions[1]).center());
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(caption, "About Girvane Installer");
  EXPECT_TRUE(texts.contains("Girvane Installer Version 1.0"));
}

TEST_F(WizardTest, DestinationPageStartsAtTheDefaultFolderReadOnly) {
  DestinationPage page;
  ModalScript script;
  script.Then<DestinationPage>([&](DestinationPage* p) {
    EXPECT_EQ(p->FolderField()->text(), DefaultFolder());
    EXPECT_TRUE(p->FolderField()->isReadOnly());
    EXPECT_TRUE(Button(p, kIdcWizardOk)->isDefault());
    EXPECT_EQ(Button(p, kIdcWizardOk)->text(), "&Finish >");
    QTest::keyClicks(p->FolderField(), "typed");
    EXPECT_EQ(p->FolderField()->text(), DefaultFolder());
    Click(p, kIdcWizardCancel);
  });
  EXPECT_EQ(page.Run(), QDialog::Rejected);
  EXPECT_FALSE(fs::exists(account_.DefaultFolder()));
}

TEST_F(WizardTest, BrowseReplacesTheFolderAndCancellingChangesNothing) {
  DestinationPage page;
  page.FolderField()->setText(DefaultFolder());
  {
    FolderAnswer answer(QStringLiteral("/srv/chosen folder"));
    Click(&page, kIdcBrowse);
    EXPECT_EQ(page.FolderField()->text(), "/srv/chosen folder");
    ASSERT_EQ(answer.requests().size(), 1u);
    EXPECT_EQ(answer.requests()[0].title, "Choose Installation folder");
    EXPECT_EQ(answer.requests()[0].start, DefaultFolder());
    EXPECT_EQ(answer.requests()[0].owner, &page);
  }
  FolderAnswer cancel(std::nullopt);
  Click(&page, kIdcBrowse);
  EXPECT_EQ(page.FolderField()->text(), "/srv/chosen folder");
}

TEST_F(WizardTest, BrowseRunsTheDesktopFolderChooser) {
  const fs::path chosen = account_.Root() / "picked";
  fs::create_directory(chosen);
  DestinationPage page;
  page.FolderField()->setText(QString::fromStdString(account_.Root().string()));
  testing::ShowActive(&page);
  ModalScript script;
  QString title;
  bool foldersOnly = false;
  script.Then<QFileDialog>([&](QFileDialog* chooser) {
    title = chooser->windowTitle();
    foldersOnly = chooser->fileMode() == QFileDialog::Directory &&
                  chooser->testOption(QFileDialog::ShowDirsOnly);
    chooser->selectFile(QString::fromStdString(chosen.string()));
    static_cast<QDialog*>(chooser)->accept();
  });
  Click(&page, kIdcBrowse);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(title, "Choose Installation folder");
  EXPECT_TRUE(foldersOnly);
  EXPECT_EQ(page.FolderField()->text(),
            QString::fromStdString(chosen.string()));
}

TEST_F(WizardTest, FinishWithAMissingParentKeepsThePageOpen) {
  const fs::path folder = account_.Root() / "no such" / "Girvane";
  FolderAnswer answer(QString::fromStdString(folder.string()));
  DestinationPage page;
  ModalScript script;
  bool stillOpen = false;
  script.Then<DestinationPage>([&](DestinationPage* p) {
    Click(p, kIdcBrowse);
    Click(p, kIdcWizardOk);
    stillOpen = p->isVisible();
    Click(p, kIdcWizardCancel);
  });
  EXPECT_EQ(page.Run(), QDialog::Rejected);
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "Could not copy files in installation path, please re-select path");
  EXPECT_EQ(boxes_.boxes()[0].caption, "GirvaneInstaller");
  EXPECT_EQ(boxes_.boxes()[0].icon, MessageIcon::kStop);
  EXPECT_EQ(boxes_.boxes()[0].owner, &page);
  EXPECT_FALSE(fs::exists(folder.parent_path()));
}

TEST_F(WizardTest, FinishInstallsFromTheWorkingFolderAndEnds) {
  testing::ScopedCurrentDir inSource(source_);
  DestinationPage page;
  ModalScript script;
  script.Then<DestinationPage>(
      [](DestinationPage* p) { QTest::keyClick(p, Qt::Key_Return); });
  EXPECT_EQ(page.Run(), QDialog::Accepted);
  EXPECT_EQ(page.LastResult(), InstallResult::kComplete);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, testing::kSucceeded);
  EXPECT_EQ(boxes_.boxes()[0].icon, MessageIcon::kInformation);
  EXPECT_EQ(testing::ReadWholeFile(account_.DefaultFolder() / "DesktopVarnok"),
            testing::ReadWholeFile(source_ / "DesktopVarnok"));
  // The icon comes from the installer's own resources.
  EXPECT_EQ(testing::ReadWholeFile(account_.DefaultFolder() / "Girvane.svg"),
            InstallerIcon());
  EXPECT_NE(InstallerIcon().find("<svg"), std::string::npos);
}

TEST_F(WizardTest, FinalBoxListsErrorsWithTheStopIcon) {
  fs::remove(source_ / "Girvane.chm");
  testing::ScopedCurrentDir inSource(source_);
  DestinationPage page;
  ModalScript script;
  script.Then<DestinationPage>(
      [](DestinationPage* p) { Click(p, kIdcWizardOk); });
  EXPECT_EQ(page.Run(), QDialog::Accepted);
  ASSERT_EQ(boxes_.boxes().size(), 2u);
  EXPECT_EQ(boxes_.boxes()[0].text, "Could not copy file \"Girvane.chm\"");
  EXPECT_EQ(boxes_.boxes()[1].icon, MessageIcon::kStop);
  EXPECT_TRUE(boxes_.boxes()[1].text.contains("Girvane.chm"));
  EXPECT_FALSE(boxes_.boxes()[1].text.contains("Successfully"));
}

TEST_F(WizardTest, BackThenNextShowsTheDefaultFolderAgain) {
  FolderAnswer answer(QStringLiteral("/srv/elsewhere"));
  WelcomePage welcome;
  DestinationPage destination;
  ModalScript script;
  QString shownFirst, shownAgain;
  script.Then<WelcomePage>([](WelcomePage* p) { Click(p, kIdcWizardOk); });
  script.Then<DestinationPage>([&](DestinationPage* p) {
    Click(p, kIdcBrowse);
    shownFirst = p->FolderField()->text();
    Click(p, kIdcWizardBack);
  });
  script.Then<WelcomePage>([](WelcomePage* p) { Click(p, kIdcWizardOk); });
  script.Then<DestinationPage>([&](DestinationPage* p) {
    shownAgain = p->FolderField()->text();
    QTest::keyClick(p, Qt::Key_Escape);
  });
  EXPECT_EQ(RunWizard(welcome, destination), InstallResult::kRefused);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(shownFirst, "/srv/elsewhere");
  EXPECT_EQ(shownAgain, DefaultFolder());
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(WizardTest, WizardEndsAfterTheInstallation) {
  testing::ScopedCurrentDir inSource(source_);
  WelcomePage welcome;
  DestinationPage destination;
  ModalScript script;
  script.Then<WelcomePage>([](WelcomePage* p) { Click(p, kIdcWizardOk); });
  script.Then<DestinationPage>(
      [](DestinationPage* p) { Click(p, kIdcWizardOk); });
  EXPECT_EQ(RunWizard(welcome, destination), InstallResult::kComplete);
  EXPECT_TRUE(script.Done());
  EXPECT_FALSE(welcome.isVisible());
  EXPECT_FALSE(destination.isVisible());
  EXPECT_TRUE(fs::exists(account_.Desktop() / "DesktopVarnok.desktop"));
}

}  // namespace
}  // namespace varnok::installer
