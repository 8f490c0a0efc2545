// A dialog or child page built from its template (dialog_template.h): creates
// the controls in template order, which is also the tab order, places them in
// dialog units converted from the dialog font, and hands them out by id. The
// classes derived from it wire the controls to the program and never position
// a control themselves.
#ifndef VARNOK_PLATFORM_UI_TEMPLATE_DIALOG_H_
#define VARNOK_PLATFORM_UI_TEMPLATE_DIALOG_H_

#include <QDialog>
#include <QFont>
#include <QRect>
#include <functional>
#include <span>
#include <vector>

#include "platform/ui/dialog_template.h"

class QMenuBar;
class QPushButton;

namespace varnok::platform {

// Creates a control as a child of `parent`.
using ControlFactory = std::function<QWidget*(QWidget* parent)>;

// Replaces the class of the template's control `id` by the one `make`
// creates; the control's kind decides which styles still apply.
struct ControlBinding {
  int id = 0;
  ControlFactory make;
};

// Windows' MulDiv: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c);

// The font a template's face and size stand for: the desktop's user-interface
// font for the classic dialog faces, the named face otherwise.
QFont DialogFontFor(const DialogFont& dialogFont);

// DEFAULT_GUI_FONT: the font of the dialogs ("MS Sans Serif" 8).
QFont DefaultGuiFont();

// GetDlgCtrlID: the template id of a control built by a TemplateDialog, or
// kStaticId for any other widget.
int DialogControlId(const QWidget* control);

class TemplateDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TemplateDialog(const DialogTemplate& dialogTemplate,
                          QWidget* parent = nullptr,
                          std::span<const ControlBinding> bindings = {});
  ~TemplateDialog() override;

  const DialogTemplate& Template() const { return *template_; }

  // The control with this id, or nullptr.
  QWidget* Control(int id) const;
  template <class T>
  T* ControlAs(int id) const {
    return dynamic_cast<T*>(Control(id));
  }
  // Every control in template order, those without an id included.
  const std::vector<QWidget*>& Controls() const { return controls_; }

  // Dialog units to pixels of the client area, edge by edge, as
  // MapDialogRect does.
  QRect MapDialogRect(const DluRect& rect) const;
  int BaseUnitX() const { return baseUnitX_; }
  int BaseUnitY() const { return baseUnitY_; }

  // ShowWindow: shows or hides the dialog; when that changes its visibility,
  // OnShowWindow follows.
  void ShowWindow(bool show);

  // SetFocus on a dialog: the control that had the focus in it last, else
  // its first tab stop.
  void FocusDialog();

  // Attaches a menu bar built at run time above the client area; the window
  // grows by the bar's height, so the client area keeps its template size.
  // F10 opens the bar's first menu.
  void SetMenuBar(QMenuBar* menuBar);
  QMenuBar* MenuBar() const { return menuBar_; }

  void setVisible(bool visible) override;

 protected:
  // After ShowWindow changed the visibility (WM_SHOWWINDOW).
  virtual void OnShowWindow(bool shown);

  // When set, Escape does nothing anywhere in the dialog, its controls
  // included, instead of closing it.
  void SetEscapeConsumed(bool consumed) { escapeConsumed_ = consumed; }

  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // A focused push button acts as the default; once the focus is on any
  // other control of this dialog, the template's default button is the
  // default again.
  void OnFocusChanged(QWidget* now);
  void Build(std::span<const ControlBinding> bindings);
  QWidget* CreateControl(const ControlTemplate& control,
                         std::span<const ControlBinding> bindings);
  bool IsChild() const;

  const DialogTemplate* template_;
  int baseUnitX_ = 1;
  int baseUnitY_ = 1;
  std::vector<QWidget*> controls_;
  std::vector<std::pair<int, QWidget*>> byId_;
  QMenuBar* menuBar_ = nullptr;
  QPushButton* defaultButton_ = nullptr;
  bool escapeConsumed_ = false;
  QMetaObject::Connection focusConnection_;
};

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_TEMPLATE_DIALOG_H_
