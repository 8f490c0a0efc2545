// The About box: template 100 with icon 138; shows the program's
// name, version and publisher lines and closes with OK.
#ifndef VARNOK_UI_ABOUT_DIALOG_H_
#define VARNOK_UI_ABOUT_DIALOG_H_

#include "platform/ui/template_dialog.h"

namespace varnok {

class AboutDialog : public platform::TemplateDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace varnok

#endif  // VARNOK_UI_ABOUT_DIALOG_H_
