#include "installer/welcome_page.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include "installer/installer_about_box.h"
#include "platform/ui/icons.h"
#include "platform/ui/menu.h"
#include "resources/installer_welcome_page.h"

namespace varnok::installer {
namespace {

using namespace varnok::resources;

constexpr char kAboutItem[] = "&About GirvaneInstaller...";

}  // namespace

WelcomePage::WelcomePage(QWidget* parent)
    : TemplateDialog(kInstallerWelcomePage, parent),
      windowMenu_(new QMenu(this)) {
  windowMenu_->addSeparator();
  platform::AppendMenuItem(windowMenu_, QString::fromLatin1(kAboutItem),
                           kCommandAboutInstaller);
  connect(windowMenu_, &QMenu::triggered, this, [this](QAction* action) {
    OnSysCommand(platform::CommandIdOf(action));
  });
  auto* altSpace = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
  connect(altSpace, &QShortcut::activated, this,
          [this] { ShowWindowMenu(mapToGlobal(QPoint(0, 0))); });

  platform::SetWindowIcon(this,
                          platform::LoadIconResource(kInstallerIconCaption));
  connect(ControlAs<QPushButton>(kIdcWizardOk), &QPushButton::clicked, this,
          &QDialog::accept);
  connect(ControlAs<QPushButton>(kIdcWizardCancel), &QPushButton::clicked, this,
          &QDialog::reject);
}

void WelcomePage::OnSysCommand(int commandId) {
  if ((commandId & 0xFFF0) == kCommandAboutInstaller) {
    InstallerAboutBox about(this);
    about.exec();
  }
}

void WelcomePage::contextMenuEvent(QContextMenuEvent* event) {
  ShowWindowMenu(event->globalPos());
  event->accept();
}

void WelcomePage::ShowWindowMenu(const QPoint& globalPos) {
  windowMenu_->popup(globalPos);
}

}  // namespace varnok::installer
