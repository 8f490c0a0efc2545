#include "installer/installer_about_box.h"

#include <QPushButton>

#include "platform/ui/icons.h"
#include "resources/installer_templates.h"

namespace varnok::installer {

InstallerAboutBox::InstallerAboutBox(QWidget* parent)
    : TemplateDialog(resources::kInstallerAboutBox100, parent) {
  platform::SetWindowIcon(
      this, platform::LoadIconResource(resources::kInstallerIconCaption));
  connect(ControlAs<QPushButton>(resources::kIdcAboutOk), &QPushButton::clicked,
          this, &QDialog::accept);
}

}  // namespace varnok::installer
