#include "ui/about_dialog.h"

#include <QPushButton>

#include "platform/ui/icons.h"
#include "resources/about_dialog.h"

namespace varnok {

AboutDialog::AboutDialog(QWidget* parent)
    : TemplateDialog(resources::kAboutDialog, parent) {
  platform::SetWindowIcon(this,
                          platform::LoadIconResource(resources::kIconWindow));
  connect(ControlAs<QPushButton>(resources::kIdOk), &QPushButton::clicked, this,
          &QDialog::accept);
}

}  // namespace varnok
