// Renders every dialog of DesktopVarnok to PNG files for a person to look
// at: the main window on each page (female page under both layouts), the
// Preferences dialog, the About box, the One-Site Tape Test dialog before
// and after Compute, the Print Worksheet form, and the Graph window in each
// style and palette. Usage: render_dialogs OUTPUT_FOLDER.
// Uses a temporary configuration folder; never the user's preferences.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "chart/chart_ctrl.h"
#include "chart/graph_dialog.h"
#include "platform/registry.h"
#include "records/record_file.h"
#include "resources/resource_ids.h"
#include "settings/preferences.h"
#include "settings/ui/preferences_dialog.h"
#include "tests/support/config_home.h"
#include "tests/support/render_window.h"
#include "ui/about_dialog.h"
#include "ui/female_page.h"
#include "ui/main_dialog.h"
#include "ui/male_page.h"
#include "ui/numeric_edit.h"
#include "ui/one_site_dialog.h"
#include "ui/page_tab_ctrl.h"
#include "worksheet/ui/worksheet_form.h"
#include "worksheet/worksheet.h"

namespace {

bool Save(QWidget* window, const QString& folder, const char* name) {
  return varnok::testing::SaveWindowPng(window, folder, name);
}

// Ten men's calculations of a month, drawn in each style and palette.
bool RenderGraphs(const QString& folder, const std::filesystem::path& home) {
  using namespace varnok;
  bool ok = true;
  (void)WriteStandardPreference(222);
  {
    GraphDialog empty(Sex::kMale);
    ok &= Save(&empty, folder, "graph-no-folder.png");
  }
  const std::filesystem::path install = home / "install";
  std::filesystem::create_directories(install);
  (void)platform::RegSetString(kProgramKey, "AppPath", install.string());
  for (int n = 0; n < 10; ++n) {
    CalculationRecord record;
    SetRecordKey(record, "11/" + std::to_string(n + 3) + "/2026_09:1" +
                             std::to_string(n) + ":00");
    record.abdomen = 33 + (n * 7) % 9;
    record.neck = 15.5;
    record.height = 70;
    record.age = 30;
    record.weight = 190;
    std::string error;
    ok &= AppendRecord(Sex::kMale, record, &error) == AppendResult::kAppended;
  }
  GraphDialog graph(Sex::kMale);
  ok &= Save(&graph, folder, "graph-bar-simple.png");
  const auto click = [&](int id) {
    graph.ControlAs<QRadioButton>(id)->click();
  };
  click(resources::kIdcGraphCustom);
  ok &= Save(&graph, folder, "graph-bar-custom.png");
  click(resources::kIdcGraphPie);
  ok &= Save(&graph, folder, "graph-pie-custom.png");
  click(resources::kIdcGraphGrayScale);
  ok &= Save(&graph, folder, "graph-pie-gray.png");
  click(resources::kIdcGraphSimple);
  ok &= Save(&graph, folder, "graph-pie-simple.png");
  return ok;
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
  {
    varnok::OneSiteDialog oneSite(varnok::Sex::kMale);
    ok &= Save(&oneSite, folder, "one-site.png");
    oneSite.AgeField()->setText("45");
    oneSite.WeightField()->setText("200.4");
    oneSite.ReadingField(0)->setText("40.2");
    oneSite.ReadingField(1)->setText("40.4");
    oneSite.ReadingField(2)->setText("39.9");
    // The preferences say centimetres by now.
    oneSite.LengthUnitBox()->setCurrentIndex(0);
    oneSite.Compute();
    ok &= Save(&oneSite, folder, "one-site-computed.png");
    const varnok::WorksheetOutcome worksheet = varnok::OneSiteWorksheet(
        varnok::Sex::kMale, {.age = "45", .weight = "200.4", .abdomen = "40"},
        {}, false);
    varnok::WorksheetForm form(worksheet.data);
    ok &= Save(&form, folder, "worksheet-form.png");
  }
  ok &= RenderGraphs(folder, home.path());
  return ok ? 0 : 1;
}
