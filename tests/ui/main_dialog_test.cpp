// The main window: menu, tabs, the page shown at start, page
// switching by mouse only, Preferences with the page refresh, Help, About,
// the one-site tape test and the page's worksheet, Escape, and the
// application title.
#include "ui/main_dialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/registry.h"
#include "platform/ui/menu.h"
#include "resources/main_dialog.h"
#include "resources/preferences_dialog.h"
#include "settings/preferences.h"
#include "settings/ui/preferences_dialog.h"
#include "tests/support/modal_script.h"
#include "tests/support/ui_test_support.h"
#include "ui/about_dialog.h"
#include "ui/calculator_app.h"
#include "ui/calculator_page.h"
#include "ui/female_page.h"
#include "ui/male_page.h"
#include "ui/numeric_edit.h"
#include "ui/one_site_dialog.h"
#include "ui/page_tab_ctrl.h"
#include "ui/whtr_page.h"
#include "worksheet/ui/worksheet_form.h"
#include "worksheet/worksheet.h"

namespace varnok {
namespace {

using namespace varnok::resources;
using testing::ShowActive;

// Runs `act` on the next modal dialog of type T once it is the active window,
// then closes it with `close` (or reject()).
template <class T>
void OnNextModal(std::function<void(T*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog || QApplication::activeWindow() != dialog) return;
    timer->stop();
    timer->deleteLater();
    act(dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  timer->start();
}

class MainDialogTest : public testing::UiTest {
 protected:
  void Open() {
    main_ = std::make_unique<MainDialog>();
    ShowActive(main_.get());
  }
  PageTabCtrl* Tabs() const { return main_->Tabs(); }
  QAction* MenuItem(int commandId) const {
    for (QAction* a : main_->MenuBar()->actions()[0]->menu()->actions()) {
      if (platform::CommandIdOf(a) == commandId) return a;
    }
    return nullptr;
  }
  void ClickTab(int index) {
    QTest::mouseClick(Tabs()->Strip(), Qt::LeftButton, {},
                      Tabs()->Strip()->tabRect(index).center());
  }
  void ExpectShown(int index) {
    EXPECT_EQ(Tabs()->Current(), index);
    EXPECT_EQ(Tabs()->Male()->isVisible(), index == 0);
    EXPECT_EQ(Tabs()->Female()->isVisible(), index == 1);
    EXPECT_EQ(Tabs()->WaistToHeight()->isVisible(), index == 2);
  }

  std::unique_ptr<MainDialog> main_;
};

TEST_F(MainDialogTest, CaptionIconAndSize) {
  Open();
  EXPECT_EQ(main_->windowTitle(), "Varnok Body Fat Percentage Calculator");
  EXPECT_FALSE(main_->windowIcon().isNull());
  EXPECT_EQ(main_->height() - main_->MenuBar()->height(),
            platform::MulDiv(271, main_->BaseUnitY(), 8));
  EXPECT_EQ(main_->width(), platform::MulDiv(376, main_->BaseUnitX(), 4));
  EXPECT_FALSE(main_->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(main_->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainDialogTest, MenuTextsAndCommandIds) {
  Open();
  const QList<QAction*> bar = main_->MenuBar()->actions();
  ASSERT_EQ(bar.size(), 1);
  EXPECT_EQ(bar[0]->text(), "Options");
  ASSERT_NE(bar[0]->menu(), nullptr);
  const QList<QAction*> items = bar[0]->menu()->actions();
  // The calculator's three items keep their places; the one-site test and
  // the worksheet follow them, set apart.
  ASSERT_EQ(items.size(), 6);
  EXPECT_EQ(items[0]->text(), "&Preferences...");
  EXPECT_EQ(platform::CommandIdOf(items[0]), 32778);
  EXPECT_EQ(items[1]->text(), "Help");
  EXPECT_EQ(platform::CommandIdOf(items[1]), 32776);
  EXPECT_EQ(items[2]->text(), "About");
  EXPECT_EQ(platform::CommandIdOf(items[2]), 32777);
  EXPECT_TRUE(items[3]->isSeparator());
  EXPECT_EQ(items[4]->text(), "&One-Site Tape Test...");
  EXPECT_EQ(platform::CommandIdOf(items[4]), 32779);
  EXPECT_EQ(items[5]->text(), "Print &Worksheet...");
  EXPECT_EQ(platform::CommandIdOf(items[5]), 32780);
}

TEST_F(MainDialogTest, TabTextsKeepTheirBlanks) {
  Open();
  // The standard in force has a page of its own after the classic two.
  ASSERT_EQ(Tabs()->ItemCount(), 3);
  EXPECT_EQ(Tabs()->Strip()->tabText(0), "  Male            ");
  EXPECT_EQ(Tabs()->Strip()->tabText(1), "  Female          ");
  EXPECT_EQ(Tabs()->Strip()->tabText(2), "  Waist-to-Height  ");
  EXPECT_EQ(Tabs()->Strip()->tabText(0).size(), 18);
  EXPECT_EQ(Tabs()->Strip()->tabText(1).size(), 18);
  EXPECT_EQ(Tabs()->PageCount(), 3);
}

TEST_F(MainDialogTest, MalePageFirstWithoutPreference) {
  Open();
  ExpectShown(0);
  EXPECT_EQ(Tabs()->CurSel(), 0);
  // The dialog manager's first tab stop: the strip.
  EXPECT_EQ(QApplication::focusWidget(), Tabs()->Strip());
}

TEST_F(MainDialogTest, HomeScreenPreferenceChoosesPageAndTab) {
  for (std::uint32_t code : {444u, 5u, 0u}) {
    SCOPED_TRACE(code);
    StoreDword("DefScr", code);
    Open();
    ExpectShown(1);
    EXPECT_EQ(Tabs()->CurSel(), 1);
  }
  StoreDword("DefScr", 333);
  Open();
  ExpectShown(0);
  StoreDword("DefScr", kHomeWaistToHeight);
  Open();
  ExpectShown(2);
  EXPECT_EQ(Tabs()->CurSel(), 2);
}

TEST_F(MainDialogTest, TheWaistToHeightTabComputesAndPrintsFromTheMenu) {
  Open();
  ClickTab(2);
  ExpectShown(2);
  WhtrPage* page = Tabs()->WaistToHeight();
  page->HeightField()->setText("70");
  for (int i = 0; i < 3; ++i) page->WaistField(i)->setText("38");
  page->WaistField(2)->setFocus();
  QTest::keyClick(page->WaistField(2), Qt::Key_Return);
  EXPECT_EQ(page->ResultField()->text(), "0.542 Meets the standard");
  // Options > Print Worksheet... prints the page shown.
  bool seen = false;
  testing::RunModal([&] { MenuItem(kCommandPrintWorksheet)->trigger(); },
                    [&](QDialog* dialog) {
                      seen = dynamic_cast<WorksheetForm*>(dialog) != nullptr;
                      dialog->reject();
                    });
  EXPECT_TRUE(seen);
}

TEST_F(MainDialogTest, PagesFillTheDisplayAreaBelowTheFirstItem) {
  Open();
  const QRect item = Tabs()->ItemRect(0);
  for (int i = 0; i < Tabs()->PageCount(); ++i) {
    const QRect page = Tabs()->Page(i)->geometry();
    EXPECT_EQ(page.left(), item.left());
    EXPECT_EQ(page.top(), item.top() + item.height() + 1);
    EXPECT_EQ(page.width(), Tabs()->width() - item.left() - 1);
    EXPECT_EQ(page.height(), Tabs()->height() - page.top() - 1);
  }
}

TEST_F(MainDialogTest, ClickingTheOtherTabSwitchesPages) {
  StoreDword("DefHtUnit", kHeightCm);
  Open();
  MalePage* male = Tabs()->Male();
  male->HeightField()->setText("70");
  male->LengthUnitBox()->setCurrentIndex(0);  // chosen on the page
  ClickTab(1);
  ExpectShown(1);
  EXPECT_TRUE(Tabs()->Female()->isAncestorOf(QApplication::focusWidget()));
  ClickTab(0);
  ExpectShown(0);
  // Back at the stored unit; the typed value unchanged.
  EXPECT_EQ(male->LengthUnitBox()->currentIndex(), 1);
  EXPECT_EQ(male->HeightField()->text(), "70");
  EXPECT_TRUE(male->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(MainDialogTest, ClickingTheCurrentTabChangesNothing) {
  Open();
  MalePage* male = Tabs()->Male();
  male->WeightUnitBox()->setCurrentIndex(1);  // not the preference
  male->AgeField()->setFocus();
  ClickTab(0);
  ExpectShown(0);
  EXPECT_EQ(male->WeightUnitBox()->currentIndex(), 1);
}

TEST_F(MainDialogTest, ArrowKeysOnTheStripDoNotSwitchPages) {
  Open();
  Tabs()->Strip()->setFocus();
  QTest::keyClick(Tabs()->Strip(), Qt::Key_Right);
  EXPECT_EQ(Tabs()->CurSel(), 1);  // the highlight moves
  ExpectShown(0);                  // the page does not
  QTest::keyClick(Tabs()->Strip(), Qt::Key_Left);
  EXPECT_EQ(Tabs()->CurSel(), 0);
  ExpectShown(0);
}

TEST_F(MainDialogTest, PressAfterArrowsSwitchesToTheHighlightedTab) {
  Open();
  Tabs()->Strip()->setFocus();
  QTest::keyClick(Tabs()->Strip(), Qt::Key_Right);
  ClickTab(1);
  ExpectShown(1);
}

TEST_F(MainDialogTest, RightButtonDoesNotSwitch) {
  Open();
  QTest::mouseClick(Tabs()->Strip(), Qt::RightButton, {},
                    Tabs()->Strip()->tabRect(1).center());
  ExpectShown(0);
}

TEST_F(MainDialogTest, PreferencesRefreshTheCurrentPage) {
  InstallProgramKey();
  Open();
  MalePage* male = Tabs()->Male();
  male->AgeField()->setText("25");
  OnNextModal<PreferencesDialog>([](PreferencesDialog* dialog) {
    QTest::mouseClick(dialog->Choice(kIdcWeightKg), Qt::LeftButton);
    QTest::mouseClick(dialog->Choice(kIdcHeightCm), Qt::LeftButton);
  });
  MenuItem(kCommandPreferences)->trigger();
  EXPECT_EQ(StoredDword("DefWtUnit"), 888);
  EXPECT_EQ(male->WeightUnitBox()->currentIndex(), 1);
  EXPECT_EQ(male->LengthUnitBox()->currentIndex(), 1);
  EXPECT_EQ(male->AgeField()->text(), "25");
  ExpectShown(0);
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(MainDialogTest, PreferencesClosedWithoutChangesStillResetTheUnits) {
  Open();
  FemalePage* female = nullptr;
  ClickTab(1);
  female = Tabs()->Female();
  female->LengthUnitBox()->setCurrentIndex(1);
  OnNextModal<PreferencesDialog>([](PreferencesDialog*) {});
  MenuItem(kCommandPreferences)->trigger();
  EXPECT_EQ(female->LengthUnitBox()->currentIndex(), 0);
  ExpectShown(1);
}

TEST_F(MainDialogTest, PreferencesChangeTheFemaleLayoutOnRefresh) {
  InstallProgramKey();
  StoreDword("DefScr", 444);
  Open();
  FemalePage* female = Tabs()->Female();
  ASSERT_TRUE(female->AbdomenField()->isVisible());
  OnNextModal<PreferencesDialog>([](PreferencesDialog* dialog) {
    QTest::mouseClick(dialog->Choice(kIdcStandard1987), Qt::LeftButton);
  });
  MenuItem(kCommandPreferences)->trigger();
  EXPECT_FALSE(female->AbdomenField()->isVisible());
  EXPECT_TRUE(female->WristField()->isVisible());
}

TEST_F(MainDialogTest, PreferencesAfterArrowsShowOnlyTheHighlightedPage) {
  Open();
  Tabs()->Strip()->setFocus();
  QTest::keyClick(Tabs()->Strip(), Qt::Key_Right);
  OnNextModal<PreferencesDialog>([](PreferencesDialog*) {});
  MenuItem(kCommandPreferences)->trigger();
  ExpectShown(1);
  // The window's focus child, which has the focus once the window is
  // active again (the offscreen platform does not reactivate it by itself).
  EXPECT_TRUE(Tabs()->Female()->isAncestorOf(main_->focusWidget()));
}

TEST_F(MainDialogTest, PreferencesFailuresWithoutTheKeyThenRefresh) {
  Open();
  OnNextModal<PreferencesDialog>([](PreferencesDialog* dialog) {
    QTest::mouseClick(dialog->Choice(kIdcWeightKg), Qt::LeftButton);
  });
  MenuItem(kCommandPreferences)->trigger();
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, "Problem while setting Weight preference");
  EXPECT_EQ(boxes_.boxes()[0].caption, "DesktopVarnok");
  EXPECT_EQ(Tabs()->Male()->WeightUnitBox()->currentIndex(), 0);
}

TEST_F(MainDialogTest, HelpOpensTheHelpFileInTheInstallationFolder) {
  const auto folder = testing::MakeTempDir("varnok help folder");
  std::ofstream(folder / "Girvane.chm") << "ITSF";
  InstallProgramKey();
  ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath", folder.string()),
            platform::RegStatus::kOk);
  testing::DefaultApplicationAnswer viewer(QStringLiteral("viewer.desktop"));
  Open();
  MenuItem(kCommandHelp)->trigger();
  EXPECT_EQ(
      shell_.paths(),
      QStringList{QString::fromStdString(folder.string()) + "/Girvane.chm"});
  EXPECT_TRUE(boxes_.boxes().empty());
  std::filesystem::remove_all(folder);
}

TEST_F(MainDialogTest, HelpNamesAMissingHelpFile) {
  InstallProgramKey();
  ASSERT_EQ(
      platform::RegSetString(kProgramKey, "AppPath", "/opt/Desktop Varnok"),
      platform::RegStatus::kOk);
  testing::DefaultApplicationAnswer viewer(QStringLiteral("viewer.desktop"));
  Open();
  MenuItem(kCommandHelp)->trigger();
  EXPECT_TRUE(shell_.paths().isEmpty());
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "The help file \"/opt/Desktop Varnok/Girvane.chm\" does not exist. "
            "Install Desktop Girvane again with GirvaneInstaller to restore "
            "it.");
  EXPECT_EQ(boxes_.boxes()[0].caption, "Girvane");
}

TEST_F(MainDialogTest, HelpWithoutInstallationLooksBesideTheProgram) {
  for (const char* stored : {"", "relative/folder"}) {
    SCOPED_TRACE(stored);
    InstallProgramKey();
    ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath", stored),
              platform::RegStatus::kOk);
    EXPECT_EQ(HelpFilePath(),
              QApplication::applicationDirPath() + "/Girvane.chm");
  }
}

TEST(HelpFileArgumentTest, ReadsTheOptionInBothSpellings) {
  const QString cwd = QDir::currentPath();
  const struct {
    QStringList args;
    std::optional<QString> file;
  } kCases[] = {
      {{"DesktopVarnok"}, std::nullopt},
      {{"DesktopVarnok", "--other"}, std::nullopt},
      {{"DesktopVarnok", "--help-file", "/opt/a b/Girvane.chm"},
       QStringLiteral("/opt/a b/Girvane.chm")},
      {{"DesktopVarnok", "--help-file=/x/$y.chm"}, QStringLiteral("/x/$y.chm")},
      {{"DesktopVarnok", "--help-file", "rel.chm"}, cwd + "/rel.chm"},
      {{"DesktopVarnok", "--help-file"}, QString()},
      {{"DesktopVarnok", "--help-file="}, QString()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    EXPECT_EQ(HelpFileArgument(c.args), c.file);
  }
}

TEST_F(MainDialogTest, AboutShowsNameVersionAndIcon) {
  Open();
  bool seen = false;
  OnNextModal<AboutDialog>([&seen](AboutDialog* about) {
    seen = true;
    EXPECT_EQ(about->windowTitle(), "About Girvane");
    EXPECT_FALSE(about->windowIcon().isNull());
    QStringList texts;
    for (QWidget* w : about->Controls()) {
      if (auto* label = qobject_cast<QLabel*>(w);
          label && !label->text().isEmpty())
        texts << label->text();
    }
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0], "Varnok Body Fat % Calculator");
    EXPECT_EQ(texts[1], "Version 1.3");
    auto* ok = about->ControlAs<QPushButton>(kIdOk);
    EXPECT_TRUE(ok->isDefault());
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(about->isVisible());
  });
  MenuItem(kCommandAbout)->trigger();
  EXPECT_TRUE(seen);
  ExpectShown(0);
}

TEST_F(MainDialogTest, OneSiteTapeTestOpensWithTheSexOfThePageShown) {
  for (const int tab : {0, 1}) {
    SCOPED_TRACE(tab);
    Open();
    if (tab == 1) ClickTab(1);
    bool seen = false;
    testing::RunModal([&] { MenuItem(kCommandOneSite)->trigger(); },
                      [&](QDialog* dialog) {
                        auto* oneSite = dynamic_cast<OneSiteDialog*>(dialog);
                        ASSERT_NE(oneSite, nullptr);
                        seen = true;
                        EXPECT_EQ(oneSite->parentWidget(), main_.get());
                        EXPECT_EQ(oneSite->MaleButton()->isChecked(), tab == 0);
                        EXPECT_EQ(oneSite->FemaleButton()->isChecked(),
                                  tab == 1);
                        dialog->reject();
                      });
    EXPECT_TRUE(seen);
    ExpectShown(tab);
  }
}

TEST_F(MainDialogTest, PrintWorksheetOfRejectedInputsSaysSoAndPrintsNothing) {
  Open();
  MalePage* male = Tabs()->Male();
  male->AgeField()->setText("25");
  male->AbdomenField()->setText("34");
  male->NeckField()->setText("15");
  male->WeightField()->setText("180");
  male->HeightField()->setText("59");
  male->ResultField()->setText("earlier result");
  bool opened = false;
  testing::ModalScript script;
  script.Then<QDialog>([&](QDialog* dialog) {
    opened = true;
    dialog->reject();
  });
  MenuItem(kCommandPrintWorksheet)->trigger();
  EXPECT_FALSE(opened);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "Height must be in between 60 and 84 inches.");
  EXPECT_EQ(boxes_.boxes()[0].caption, "Girvane");
  EXPECT_EQ(QApplication::focusWidget(), male->HeightField());
  EXPECT_EQ(male->ResultField()->text(), "earlier result");

  // An age the verdict cannot judge is refused too.
  boxes_.Clear();
  male->HeightField()->setText("70");
  male->AgeField()->setText("16");
  MenuItem(kCommandPrintWorksheet)->trigger();
  EXPECT_FALSE(opened);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "Please specify correct age and press Compute again.");
  EXPECT_EQ(QApplication::focusWidget(), male->AgeField());
}

TEST_F(MainDialogTest, PrintWorksheetOpensTheFormForThePageShown) {
  StoreDword("AR609", 111);
  StoreDword("DefHtUnit", kHeightCm);
  Open();
  ClickTab(1);
  FemalePage* female = Tabs()->Female();
  const std::pair<NumericEdit*, const char*> entries[] = {
      {female->AgeField(), "19"},     {female->HeightField(), "165"},
      {female->WeightField(), "150"}, {female->NeckField(), "33"},
      {female->HipsField(), "102"},   {female->ForeArmField(), "25.5"},
      {female->WristField(), "15.5"}};
  for (auto [field, text] : entries) field->setText(text);
  bool seen = false;
  testing::RunModal([&] { MenuItem(kCommandPrintWorksheet)->trigger(); },
                    [&](QDialog* dialog) {
                      auto* form = dynamic_cast<WorksheetForm*>(dialog);
                      ASSERT_NE(form, nullptr);
                      seen = true;
                      EXPECT_EQ(form->parentWidget(), main_.get());
                      const WorksheetData data = form->Data();
                      EXPECT_EQ(data.standard, "AR 600-9 of 10 June 1987");
                      EXPECT_EQ(data.sex, "Female");
                      EXPECT_EQ(data.height, "165 cm");
                      EXPECT_EQ(data.weight, "150 lbs");
                      ASSERT_FALSE(data.rows.empty());
                      EXPECT_EQ(data.rows[0].read, "64.75 in");
                      dialog->reject();
                    });
  EXPECT_TRUE(seen);
  EXPECT_TRUE(boxes_.boxes().empty());
  ExpectShown(1);
}

TEST_F(MainDialogTest, EscapeDoesNotCloseTheMainWindow) {
  Open();
  Tabs()->Strip()->setFocus();
  QTest::keyClick(Tabs()->Strip(), Qt::Key_Escape);
  EXPECT_TRUE(main_->isVisible());
  Tabs()->Male()->AgeField()->setFocus();
  QTest::keyClick(Tabs()->Male()->AgeField(), Qt::Key_Escape);
  EXPECT_TRUE(main_->isVisible());
  ExpectShown(0);
}

TEST_F(MainDialogTest, EnterInAPageComputesThroughTheMainWindow) {
  Open();
  MalePage* male = Tabs()->Male();
  const std::pair<NumericEdit*, const char*> entries[] = {
      {male->AgeField(), "25"},
      {male->AbdomenField(), "34"},
      {male->NeckField(), "15"},
      {male->WeightField(), "180"},
      {male->HeightField(), "70"}};
  for (auto [field, text] : entries) {
    field->setFocus();
    QTest::keyClicks(field, text);
  }
  QTest::keyClick(male->HeightField(), Qt::Key_Return);
  EXPECT_EQ(male->ResultField()->text(), "18.00% Your BFP is OK");
  EXPECT_TRUE(main_->isVisible());
}

// Enter computes again after a page button had the focus: a click on Clear
// (or Save, Open, Graph) makes that button the default while it has the
// focus, and the page's Compute must take the role back once the focus is in
// a field again.
TEST_F(MainDialogTest, EnterComputesAfterAPageButtonHadTheFocus) {
  struct Case {
    const char* name;
    int page;
    std::vector<std::pair<Field, const char*>> entries;
    const char* result;
  };
  const Case cases[] = {
      {"male",
       0,
       {{Field::kAge, "25"},
        {Field::kAbdomen, "34"},
        {Field::kNeck, "15"},
        {Field::kWeight, "180"},
        {Field::kHeight, "70"}},
       "18.00% Your BFP is OK"},
      {"female",
       1,
       {{Field::kAge, "30"},
        {Field::kHips, "38.3"},
        {Field::kWeight, "150"},
        {Field::kNeck, "13.2"},
        {Field::kHeight, "64"},
        {Field::kAbdomen, "30.8"}},
       "31.00% Your BFP is OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    if (c.page == 1) ClickTab(1);
    CalculatorPage* page = c.page == 0
                               ? static_cast<CalculatorPage*>(Tabs()->Male())
                               : static_cast<CalculatorPage*>(Tabs()->Female());
    const auto typeAndPressEnter = [&] {
      for (const auto& [field, text] : c.entries) {
        page->FieldFor(field)->setFocus();
        QTest::keyClicks(page->FieldFor(field), text);
      }
      QTest::keyClick(page->FieldFor(c.entries.back().first), Qt::Key_Return);
    };
    typeAndPressEnter();
    ASSERT_EQ(page->ResultField()->text(), c.result);
    QTest::mouseClick(page->ClearButton(), Qt::LeftButton);
    ASSERT_EQ(page->ResultField()->text(), "");
    typeAndPressEnter();
    EXPECT_EQ(page->ResultField()->text(), c.result);
    EXPECT_TRUE(page->ComputeButton()->isDefault());

    // Through the Save dialog, cancelled, and back into a field.
    testing::RunModal(
        [&] { QTest::mouseClick(page->SaveButton(), Qt::LeftButton); },
        [](QDialog* dialog) { dialog->reject(); });
    page->ResultField()->setText("");
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    QWidget* last = page->FieldFor(c.entries.back().first);
    QTest::mouseClick(last, Qt::LeftButton);
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(page->ResultField()->text(), c.result);
    main_.reset();
  }
}

TEST_F(MainDialogTest, F10OpensTheOptionsMenu) {
  Open();
  QTest::keyClick(main_.get(), Qt::Key_F10);
  QMenu* options = main_->MenuBar()->actions()[0]->menu();
  EXPECT_TRUE(QTest::qWaitFor([options] { return options->isVisible(); }));
  QTest::keyClick(options, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([options] { return !options->isVisible(); }));
}

TEST_F(MainDialogTest, ClosingTheWindowEndsTheModalRun) {
  main_ = std::make_unique<MainDialog>();
  QTimer::singleShot(0, main_.get(), [this] { main_->close(); });
  main_->exec();
  EXPECT_FALSE(main_->isVisible());
}

TEST(ApplicationTitleTest, IsTheProgramFileNameWithoutExtension) {
  EXPECT_EQ(ApplicationTitleFor("/opt/Desktop Varnok/DesktopVarnok"),
            "DesktopVarnok");
  EXPECT_EQ(ApplicationTitleFor("/x/DesktopVarnok.exe"), "DesktopVarnok");
  EXPECT_EQ(ApplicationTitleFor("/x/Desktop.Varnok.bin"), "Desktop.Varnok");
}

}  // namespace
}  // namespace varnok
