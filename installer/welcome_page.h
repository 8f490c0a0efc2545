// The wizard's first page: template 102 with its window menu, which holds the
// About item. "&Next >" ends it with Accepted and "&Cancel" with Rejected;
// what follows is the wizard loop's business.
#ifndef VARNOK_INSTALLER_WELCOME_PAGE_H_
#define VARNOK_INSTALLER_WELCOME_PAGE_H_

#include "platform/ui/template_dialog.h"

class QMenu;

namespace varnok::installer {

class WelcomePage : public platform::TemplateDialog {
  Q_OBJECT

 public:
  explicit WelcomePage(QWidget* parent = nullptr);

  // The menu that Windows puts in the system menu: a separator and
  // "&About GirvaneInstaller...". The window manager owns the real window
  // menu here, so the page opens this one on a right click or Alt+Space.
  QMenu* WindowMenu() const { return windowMenu_; }

  // WM_SYSCOMMAND: the About item's id opens the About box.
  void OnSysCommand(int commandId);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void ShowWindowMenu(const QPoint& globalPos);

  QMenu* windowMenu_;
};

}  // namespace varnok::installer

#endif  // VARNOK_INSTALLER_WELCOME_PAGE_H_
