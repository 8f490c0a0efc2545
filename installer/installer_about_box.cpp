#include "installer/installer_about_box.h"

#include <QPushButton>

#include "platform/ui/icons.h"
#include "resources/installer_about_box.h"

namespace varnok::installer {

InstallerAboutBox::InstallerAboutBox(QWidget* parent)
    : TemplateDialog(resources::kInstallerAboutBox, parent) {
  platform::SetWindowIcon(
      this, platform::LoadIconResource(resources::kInstallerIconCaption));
  connect(ControlAs<QPushButton>(resources::kIdcAboutOk), &QPushButton::clicked,
          this, &QDialog::accept);
}

}  // namespace varnok::installer
