// Renders every dialog of DesktopVarnok to PNG files for a person to look
// at: the main window on each page (female page under both layouts), the
// Preferences dialog and the About box. Usage: render_dialogs OUTPUT_FOLDER.
// Uses a temporary configuration folder; never the user's preferences.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "platform/registry.h"
#include "settings/preferences.h"
#include "settings/preferences_dialog.h"
#include "tests/support/config_home.h"
#include "tests/support/render_window.h"
#include "ui/about_dialog.h"
#include "ui/female_page.h"
#include "ui/main_dialog.h"
#include "ui/male_page.h"
#include "ui/numeric_edit.h"
#include "ui/page_tab_ctrl.h"

namespace {

bool Save(QWidget* window, const QString& folder, const char* name) {
  return varnok::testing::SaveWindowPng(window, folder, name);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("DesktopVarnok"));
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  varnok::testing::ScopedConfigHome home;
  if (varnok::platform::RegCreateKey(varnok::kProgramKey) !=
      varnok::platform::RegStatus::kOk) {
    return 1;
  }
  bool ok = true;
  {
    varnok::MainDialog main;
    ok &= Save(&main, folder, "main-male.png");
    auto* male = main.Tabs()->Male();
    varnok::MalePage* page = male;
    page->AgeField()->setText("25");
    page->AbdomenField()->setText("34");
    page->NeckField()->setText("15");
    page->WeightField()->setText("180");
    page->HeightField()->setText("70");
    page->Compute();
    ok &= Save(&main, folder, "main-male-computed.png");
  }
  (void)varnok::WriteHomeScreenPreference(varnok::kHomeFemale);
  {
    varnok::MainDialog main;
    ok &= Save(&main, folder, "main-female-2006.png");
  }
  (void)varnok::WriteStandardPreference(111);
  (void)varnok::WriteHeightUnitPreference(varnok::kHeightCm);
  {
    varnok::MainDialog main;
    ok &= Save(&main, folder, "main-female-1987-cm.png");
  }
  {
    varnok::PreferencesDialog preferences;
    ok &= Save(&preferences, folder, "preferences.png");
  }
  {
    varnok::AboutDialog about;
    ok &= Save(&about, folder, "about.png");
  }
  return ok ? 0 : 1;
}
