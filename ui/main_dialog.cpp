#include "ui/main_dialog.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include "help/help_opener.h"
#include "platform/ui/girvane_message.h"
#include "platform/ui/icons.h"
#include "platform/ui/menu.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "settings/preferences.h"
#include "settings/ui/preferences_dialog.h"
#include "ui/about_dialog.h"
#include "ui/calculator_page.h"
#include "ui/one_site_dialog.h"
#include "ui/page_tab_ctrl.h"
#include "worksheet/ui/worksheet_form.h"
#include "worksheet/worksheet.h"

namespace varnok {
namespace {

using namespace varnok::resources;

const platform::ControlBinding kBindings[] = {
    {kIdcPageTabs,
     [](QWidget* parent) -> QWidget* { return new PageTabCtrl(parent); }},
};

}  // namespace

QString HelpFilePath() {
  const std::string folder = ReadInstallFolder(kProgramKey);
  // Not installed: no folder to look in, so the help file beside the program
  // (build/bin/) serves rather than one in the root folder.
  const QString base =
      !folder.empty() && folder.front() == '/'
          ? QFile::decodeName(QByteArray::fromStdString(folder))
          : QApplication::applicationDirPath();
  return base + QStringLiteral("/Girvane.chm");
}

MainDialog::MainDialog(QWidget* parent)
    : TemplateDialog(kMainDialog102, parent, kBindings),
      tabs_(ControlAs<PageTabCtrl>(kIdcPageTabs)) {
  SetEscapeConsumed(true);
  BuildMenu();
  platform::SetWindowIcon(this, platform::LoadIconResource(kIconWindow));
  tabs_->InsertItem(0, QString::fromLatin1(kMaleTabText));
  tabs_->InsertItem(1, QString::fromLatin1(kFemaleTabText));
  tabs_->CreatePages();
  // The dialog manager's initial focus: the first tab stop, the strip.
  tabs_->setFocus(Qt::OtherFocusReason);
}

void MainDialog::BuildMenu() {
  auto* bar = new QMenuBar(this);
  auto* options = new QMenu(QStringLiteral("Options"), bar);
  platform::AppendMenuItem(options, QStringLiteral("&Preferences..."),
                           kCommandPreferences);
  platform::AppendMenuItem(options, QStringLiteral("Help"), kCommandHelp);
  platform::AppendMenuItem(options, QStringLiteral("About"), kCommandAbout);
  // The one-site test and the worksheets come after the calculator's own
  // items, which keep their places.
  options->addSeparator();
  platform::AppendMenuItem(options, QStringLiteral("&One-Site Tape Test..."),
                           kCommandOneSite);
  platform::AppendMenuItem(options, QStringLiteral("Print &Worksheet..."),
                           kCommandPrintWorksheet);
  bar->addMenu(options);
  connect(options, &QMenu::triggered, this, [this](QAction* action) {
    OnCommand(platform::CommandIdOf(action));
  });
  SetMenuBar(bar);
}

void MainDialog::OnCommand(int commandId) {
  switch (commandId) {
    case kCommandPreferences:
      OnPreferences();
      break;
    case kCommandHelp:
      OnHelp();
      break;
    case kCommandAbout:
      OnAbout();
      break;
    case kCommandOneSite:
      OnOneSite();
      break;
    case kCommandPrintWorksheet:
      OnPrintWorksheet();
      break;
    default:
      break;
  }
}

void MainDialog::OnPreferences() {
  {
    // Windows makes the main window the owner of a dialog opened without a
    // parent; here the parent does the same (placement, stacking).
    PreferencesDialog dialog(this);
    dialog.exec();
  }
  tabs_->RefreshCurrentPage();
}

void MainDialog::OnHelp() { help::OpenHelpFile(this, HelpFilePath()); }

void MainDialog::OnAbout() {
  AboutDialog dialog(this);
  dialog.exec();
}

CalculatorPage* MainDialog::CurrentPage() const {
  return tabs_->Page(tabs_->Current());
}

void MainDialog::OnOneSite() {
  OneSiteDialog dialog(CurrentPage()->PageSex(), this);
  dialog.exec();
}

void MainDialog::OnPrintWorksheet() {
  CalculatorPage* page = CurrentPage();
  const PageInputs inputs = page->Inputs();
  const WorksheetOutcome outcome = ClassicWorksheet(
      page->PageSex(), inputs.Texts(), inputs.units, ReadStandard());
  if (!outcome.accepted) {
    // As Compute would say it; nothing is printed.
    platform::ShowGirvaneMessage(page, outcome.message);
    page->FocusFieldFor(outcome.field);
    return;
  }
  WorksheetForm form(outcome.data, this);
  form.exec();
}

}  // namespace varnok
