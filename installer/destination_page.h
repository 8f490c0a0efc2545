// The wizard's second page: template 142, the installation folder in field
// 1010 (the default again at every visit), Browse, Back and Finish, which
// runs InstallProgram with its messages in boxes. The page stays open when
// the folder is refused.
#ifndef VARNOK_INSTALLER_DESTINATION_PAGE_H_
#define VARNOK_INSTALLER_DESTINATION_PAGE_H_

#include <QLineEdit>

#include "installer/install_program.h"
#include "platform/ui/template_dialog.h"

namespace varnok::installer {

// The bytes of Girvane.svg: icon 128 of the installer's resources.
std::string InstallerIcon();

// The page's result for "< &Back".
inline constexpr int kResultBack = 3;

class DestinationPage : public platform::TemplateDialog {
  Q_OBJECT

 public:
  explicit DestinationPage(QWidget* parent = nullptr);

  // DoModal: fills in the default folder, as every initialisation of the
  // page does, and runs the page. Accepted after an installation, Rejected
  // on Cancel, kResultBack on Back.
  int Run();

  QLineEdit* FolderField() const;
  // The outcome of the last Finish; kRefused until an installation ran.
  InstallResult LastResult() const { return lastResult_; }

  void OnBrowse();
  void OnFinish();

 private:
  InstallResult lastResult_ = InstallResult::kRefused;
};

}  // namespace varnok::installer

#endif  // VARNOK_INSTALLER_DESTINATION_PAGE_H_
