// The installer's About box: template 100 with icon 133, the program's name
// and version, closed with OK.
#ifndef VARNOK_INSTALLER_INSTALLER_ABOUT_BOX_H_
#define VARNOK_INSTALLER_INSTALLER_ABOUT_BOX_H_

#include "platform/ui/template_dialog.h"

namespace varnok::installer {

class InstallerAboutBox : public platform::TemplateDialog {
  Q_OBJECT

 public:
  explicit InstallerAboutBox(QWidget* parent = nullptr);
};

}  // namespace varnok::installer

#endif  // VARNOK_INSTALLER_INSTALLER_ABOUT_BOX_H_
