#include "ui/about_dialog.h"

#include <QPushButton>

#include "platform/ui/icons.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

namespace varnok {

AboutDialog::AboutDialog(QWidget* parent)
    : TemplateDialog(resources::kAboutDialog100, parent) {
  platform::SetWindowIcon(this,
                          platform::LoadIconResource(resources::kIconWindow));
  connect(ControlAs<QPushButton>(resources::kIdOk), &QPushButton::clicked, this,
          &QDialog::accept);
}

}  // namespace varnok
