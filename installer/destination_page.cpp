#include "installer/destination_page.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <filesystem>

#include "platform/ui/folder_browser.h"
#include "platform/ui/icons.h"
#include "platform/ui/message_box.h"
#include "resources/installer_destination_page.h"

namespace varnok::installer {
using namespace varnok::resources;

std::string InstallerIcon() {
  return platform::IconResourceData(kInstallerIconCaption).toStdString();
}

DestinationPage::DestinationPage(QWidget* parent)
    : TemplateDialog(kInstallerDestinationPage, parent) {
  platform::SetWindowIcon(this,
                          platform::LoadIconResource(kInstallerIconCaption));
  connect(ControlAs<QPushButton>(kIdcWizardOk), &QPushButton::clicked, this,
          &DestinationPage::OnFinish);
  connect(ControlAs<QPushButton>(kIdcBrowse), &QPushButton::clicked, this,
          &DestinationPage::OnBrowse);
  connect(ControlAs<QPushButton>(kIdcWizardBack), &QPushButton::clicked, this,
          [this] { done(kResultBack); });
  connect(ControlAs<QPushButton>(kIdcWizardCancel), &QPushButton::clicked, this,
          &QDialog::reject);
}

QLineEdit* DestinationPage::FolderField() const {
  return ControlAs<QLineEdit>(kIdcInstallFolder);
}

int DestinationPage::Run() {
  FolderField()->setText(QFile::decodeName(DefaultInstallFolder().c_str()));
  FocusDialog();
  return exec();
}

void DestinationPage::OnBrowse() {
  if (const auto chosen = platform::BrowseForFolder(
          this, QStringLiteral("Choose Installation folder"),
          FolderField()->text())) {
    FolderField()->setText(*chosen);
  }
}

void DestinationPage::OnFinish() {
  std::error_code ignored;
  const InstallRequest request{
      .folder = QFile::encodeName(FolderField()->text()).toStdString(),
      .source = std::filesystem::current_path(ignored),
      .icon = InstallerIcon(),
  };
  lastResult_ = InstallProgram(
      request, [this](Severity severity, const std::string& text) {
        platform::ShowMessageBox(
            this, QString::fromStdString(text), QApplication::applicationName(),
            severity == Severity::kStop ? platform::MessageIcon::kStop
                                        : platform::MessageIcon::kInformation);
      });
  if (lastResult_ != InstallResult::kRefused) accept();
}

}  // namespace varnok::installer
