// The Preferences dialog: the opening state from stored values, a
// write at every click, the failure messages without the program key.
#include "settings/ui/preferences_dialog.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "resources/preferences_dialog.h"
#include "settings/preferences.h"
#include "tests/support/ui_test_support.h"

namespace varnok {
namespace {

using namespace varnok::resources;
using platform::MessageIcon;
using testing::ShowActive;

class PreferencesDialogTest : public testing::UiTest {
 protected:
  // The ids of the checked buttons, one per group in template order.
  static std::vector<int> Checked(const PreferencesDialog& dialog) {
    std::vector<int> checked;
    for (int id : {kIdcStandard2006, kIdcStandard1987, kIdcStandardAr40501,
                   kIdcHomeMale, kIdcHomeFemale, kIdcHomeWaistToHeight,
                   kIdcHeightInch, kIdcHeightCm, kIdcWeightLbs, kIdcWeightKg}) {
      if (dialog.Choice(id)->isChecked()) checked.push_back(id);
    }
    return checked;
  }
};

TEST_F(PreferencesDialogTest, CaptionTextsAndIcon) {
  PreferencesDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), "Preferences");
  EXPECT_FALSE(dialog.windowIcon().isNull());
  const std::pair<int, const char*> texts[] = {
      {kIdcStandard2006, "By AR 600-9 Standard ( 1 Sep 2006)"},
      {kIdcStandard1987, "By AR 600-9 Standard ( 10 June 1987)"},
      {kIdcStandardAr40501, "By AR 40-501 Standard"},
      {kIdcHomeMale, "Male BFC"},
      {kIdcHomeFemale, "Female BFC"},
      {kIdcHomeWaistToHeight, "Waist-to-Height"},
      {kIdcHeightInch, "Inch"},
      {kIdcHeightCm, "Cm"},
      {kIdcWeightLbs, "Lbs"},
      {kIdcWeightKg, "Kg"}};
  for (auto [id, text] : texts) EXPECT_EQ(dialog.Choice(id)->text(), text);
  auto* ok = dialog.ControlAs<QPushButton>(kIdOk);
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_TRUE(ok->isDefault());
}

TEST_F(PreferencesDialogTest, OpensWithDefaultsAndWritesNothing) {
  InstallProgramKey();
  PreferencesDialog dialog;
  ShowActive(&dialog);
  EXPECT_EQ(Checked(dialog), (std::vector<int>{kIdcStandard2006, kIdcHomeMale,
                                               kIdcHeightInch, kIdcWeightLbs}));
  for (const char* name : {"AR609", "DefScr", "DefHtUnit", "DefWtUnit"}) {
    EXPECT_EQ(StoredDword(name), -1) << name;
  }
}

struct OpeningCase {
  const char* name;
  std::uint32_t standard, home, height, weight;
  std::vector<int> checked;
};

const OpeningCase kOpeningCases[] = {
    {"stored_1987_female_cm_kg",
     111,
     444,
     666,
     888,
     {kIdcStandard1987, kIdcHomeFemale, kIdcHeightCm, kIdcWeightKg}},
    {"stored_ar40501_male_inch_lbs",
     333,
     333,
     555,
     777,
     {kIdcStandardAr40501, kIdcHomeMale, kIdcHeightInch, kIdcWeightLbs}},
    {"odd_values_take_the_other_branch",
     5,
     5,
     0,
     0,
     {kIdcStandard2006, kIdcHomeFemale, kIdcHeightCm, kIdcWeightKg}},
    {"waist_to_height_home",
     222,
     2026,
     555,
     777,
     {kIdcStandard2006, kIdcHomeWaistToHeight, kIdcHeightInch, kIdcWeightLbs}},
    {"standard_444_reads_as_2006",
     444,
     333,
     555,
     777,
     {kIdcStandard2006, kIdcHomeMale, kIdcHeightInch, kIdcWeightLbs}},
};

class PreferencesOpeningTest
    : public PreferencesDialogTest,
      public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(PreferencesOpeningTest, ChecksTheStoredChoices) {
  const OpeningCase& c = GetParam();
  StoreDword("AR609", c.standard);
  StoreDword("DefScr", c.home);
  StoreDword("DefHtUnit", c.height);
  StoreDword("DefWtUnit", c.weight);
  PreferencesDialog dialog;
  EXPECT_EQ(Checked(dialog), c.checked);
  // Opening writes nothing: odd values stay as they are.
  EXPECT_EQ(StoredDword("AR609"), c.standard);
  EXPECT_EQ(StoredDword("DefScr"), c.home);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesOpeningTest, ::testing::ValuesIn(kOpeningCases),
    [](const ::testing::TestParamInfo<OpeningCase>& tested) {
      return std::string(tested.param.name);
    });

struct ClickCase {
  int id;
  const char* value;
  std::uint32_t code;
  const char* failure;
};

const ClickCase kClickCases[] = {
    {kIdcStandard2006, "AR609", 222, "Problem while setting preference"},
    {kIdcStandard1987, "AR609", 111, "Problem while setting preference"},
    {kIdcStandardAr40501, "AR609", 333, "Problem while setting preference"},
    {kIdcHomeMale, "DefScr", 333,
     "Problem while setting Home screen preference"},
    {kIdcHomeFemale, "DefScr", 444,
     "Problem while setting Home screen preference"},
    {kIdcHomeWaistToHeight, "DefScr", 2026,
     "Problem while setting Home screen preference"},
    {kIdcHeightInch, "DefHtUnit", 555,
     "Problem while setting Height preference"},
    {kIdcHeightCm, "DefHtUnit", 666, "Problem while setting Height preference"},
    {kIdcWeightLbs, "DefWtUnit", 777,
     "Problem while setting Weight preference"},
    {kIdcWeightKg, "DefWtUnit", 888, "Problem while setting Weight preference"},
};

class PreferencesClickTest : public PreferencesDialogTest,
                             public ::testing::WithParamInterface<ClickCase> {};

TEST_P(PreferencesClickTest, EveryClickWritesItsCode) {
  const ClickCase& c = GetParam();
  InstallProgramKey();
  PreferencesDialog dialog;
  ShowActive(&dialog);
  QTest::mouseClick(dialog.Choice(c.id), Qt::LeftButton);
  EXPECT_TRUE(dialog.Choice(c.id)->isChecked());
  EXPECT_EQ(StoredDword(c.value), c.code);
  // Again on the checked button: written again.
  StoreDword(c.value, 1);
  QTest::mouseClick(dialog.Choice(c.id), Qt::LeftButton);
  EXPECT_EQ(StoredDword(c.value), c.code);
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_P(PreferencesClickTest, WithoutTheKeyEveryClickReportsItsFailure) {
  const ClickCase& c = GetParam();
  PreferencesDialog dialog;
  ShowActive(&dialog);
  QTest::mouseClick(dialog.Choice(c.id), Qt::LeftButton);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, c.failure);
  EXPECT_EQ(boxes_.boxes()[0].caption, "DesktopVarnok");
  EXPECT_EQ(boxes_.boxes()[0].caption, QApplication::applicationName());
  EXPECT_EQ(boxes_.boxes()[0].icon, MessageIcon::kExclamation);
  EXPECT_EQ(boxes_.boxes()[0].buttons, platform::MessageButtons::kOk);
  EXPECT_TRUE(dialog.Choice(c.id)->isChecked());  // stays checked
  EXPECT_EQ(StoredDword(c.value), -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesClickTest,
                         ::testing::ValuesIn(kClickCases),
                         [](const ::testing::TestParamInfo<ClickCase>& tested) {
                           return std::to_string(tested.param.id);
                         });

TEST_F(PreferencesDialogTest, StandardStaysOddUntilAStandardButtonIsClicked) {
  StoreDword("AR609", 5);
  PreferencesDialog dialog;
  ShowActive(&dialog);
  QTest::mouseClick(dialog.Choice(kIdcHomeFemale), Qt::LeftButton);
  EXPECT_EQ(StoredDword("AR609"), 5);
  QTest::mouseClick(dialog.Choice(kIdcStandard2006), Qt::LeftButton);
  EXPECT_EQ(StoredDword("AR609"), 222);
}

TEST_F(PreferencesDialogTest, ArrowKeysMoveThroughAGroupAndWrite) {
  InstallProgramKey();
  PreferencesDialog dialog;
  ShowActive(&dialog);
  dialog.Choice(kIdcWeightLbs)->setFocus();
  QTest::keyClick(dialog.Choice(kIdcWeightLbs), Qt::Key_Right);
  EXPECT_TRUE(dialog.Choice(kIdcWeightKg)->isChecked());
  EXPECT_EQ(StoredDword("DefWtUnit"), 888);
}

TEST_F(PreferencesDialogTest, ReopeningShowsWhatWasStored) {
  InstallProgramKey();
  {
    PreferencesDialog dialog;
    ShowActive(&dialog);
    QTest::mouseClick(dialog.Choice(kIdcWeightKg), Qt::LeftButton);
  }
  PreferencesDialog again;
  EXPECT_TRUE(again.Choice(kIdcWeightKg)->isChecked());
}

TEST_F(PreferencesDialogTest, OkEscapeAndCloseEndTheDialog) {
  {
    PreferencesDialog dialog;
    ShowActive(&dialog);
    QTest::mouseClick(dialog.ControlAs<QPushButton>(kIdOk), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  {
    PreferencesDialog dialog;
    ShowActive(&dialog);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
  }
  {
    PreferencesDialog dialog;
    ShowActive(&dialog);
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

}  // namespace
}  // namespace varnok
