#include "platform/ui/template_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/ui/control_classes.h"
#include "platform/ui/edit.h"
#include "platform/ui/icons.h"
#include "platform/ui/tab_control.h"

namespace varnok::platform {
namespace {

// Windows draws a static icon at the icon's own size, whatever the template
// says.
constexpr int kIconPixels = 32;

// A line of dialog text is 8 vertical dialog units high.
constexpr int kDluLineHeight = 8;

// The faces that Windows maps to its dialog font stand for the desktop's
// user-interface font here; any other face is looked up as named.
bool IsDialogFace(const char* face) {
  return std::strcmp(face, "MS Sans Serif") == 0 ||
         std::strcmp(face, "MS Shell Dlg") == 0 ||
         std::strcmp(face, "MS Shell Dlg 2") == 0;
}

// Where a control keeps its template id.
constexpr char kControlIdProperty[] = "varnokControlId";

bool TakesFocus(ControlKind kind) {
  switch (kind) {
    case ControlKind::kStatic:
    case ControlKind::kIcon:
    case ControlKind::kBitmap:
    case ControlKind::kFrame:
    case ControlKind::kGroupBox:
      return false;
    default:
      return true;
  }
}

// Windows takes a click anywhere in a radio button's rectangle; Qt's own
// button only on its indicator and text.
class RadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& pos) const override {
    return rect().contains(pos);
  }
};

const ControlBinding* FindBinding(std::span<const ControlBinding> bindings,
                                  int id) {
  for (const ControlBinding& b : bindings) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

// The control of a template row: the one a binding `made`, else a new T.
template <class T, class Fallback = T>
T* Reuse(QWidget* made, QWidget* parent) {
  return made ? static_cast<T*>(made) : new Fallback(parent);
}

// Horizontal alignment from kCentered, combined with `vertical`.
Qt::Alignment AlignmentOf(const ControlTemplate& c, Qt::Alignment vertical) {
  return (c.style & kCentered ? Qt::AlignHCenter : Qt::AlignLeft) | vertical;
}

// A button's text never cut off: it widens to its size hint.
void WidenToHint(const QWidget* w, QRect* geometry) {
  const int needed = w->sizeHint().width();
  if (needed > geometry->width()) geometry->setWidth(needed);
}

QWidget* MakeStatic(const ControlTemplate& c, QLabel* label, QRect* geometry) {
  const QString text = QString::fromUtf8(c.text);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setAlignment(AlignmentOf(c, Qt::AlignTop));
  // A static two or more lines high wraps its text by words, as Windows
  // does; it grows downwards rather than cut off the last line.
  if (c.rect.height >= 2 * kDluLineHeight) {
    label->setWordWrap(true);
    const int needed = label->heightForWidth(geometry->width());
    if (needed > geometry->height()) geometry->setHeight(needed);
    return label;
  }
  // Windows fonts are narrower than most desktop fonts: a one-line label
  // grows to its text instead of cutting it off, from its left edge (or
  // its centre when centred).
  const int needed = label->fontMetrics().horizontalAdvance(text) + 1;
  if (needed > geometry->width()) {
    if (c.style & kCentered) {
      geometry->setLeft(geometry->left() - (needed - geometry->width()) / 2);
    }
    geometry->setWidth(needed);
  }
  return label;
}

QWidget* MakeIcon(const ControlTemplate& c, QLabel* label, QRect* geometry) {
  label->setPixmap(LoadIconResource(c.resource).pixmap(kIconPixels));
  geometry->setSize(QSize(kIconPixels, kIconPixels));
  return label;
}

QWidget* MakeBitmap(const ControlTemplate& c, QLabel* label,
                    const QRect& geometry) {
  label->setPixmap(LoadBitmapResource(c.resource, geometry.size()));
  return label;
}

QWidget* MakeFrame(QFrame* frame) {
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  return frame;
}

QWidget* MakeGroupBox(const ControlTemplate& c, QGroupBox* box) {
  box->setTitle(QString::fromUtf8(c.text));
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  return box;
}

QWidget* MakeEdit(const ControlTemplate& c, QLineEdit* edit) {
  edit->setText(QString::fromUtf8(c.text));
  edit->setFrame(c.style & kBorder);
  edit->setReadOnly(c.style & kReadOnly);
  edit->setAlignment(AlignmentOf(c, Qt::AlignVCenter));
  return edit;
}

QWidget* MakePushButton(const ControlTemplate& c, QPushButton* button) {
  button->setText(QString::fromUtf8(c.text));
  button->setAutoDefault(true);
  if (c.style & kDefaultButton) button->setDefault(true);
  return button;
}

QWidget* MakeRadioButton(const ControlTemplate& c, QRadioButton* radio,
                         QRect* geometry) {
  radio->setText(QString::fromUtf8(c.text));
  // Exclusivity comes from the template's groups (Build puts every radio
  // button in one), which overrides auto-exclusivity by parent; the
  // flag stays on because it is what tells screen readers that this is
  // a radio button rather than a check box.
  radio->setAutoExclusive(true);
  WidenToHint(radio, geometry);
  return radio;
}

QWidget* MakeCheckBox(const ControlTemplate& c, QCheckBox* check,
                      QRect* geometry) {
  check->setText(QString::fromUtf8(c.text));
  WidenToHint(check, geometry);
  return check;
}

QWidget* MakeComboBox(QComboBox* combo, QRect* geometry) {
  combo->setEditable(false);
  // The template's height is that of the dropped list; the closed box
  // is as high as its font needs.
  geometry->setHeight(combo->sizeHint().height());
  return combo;
}

QWidget* MakeListBox(const ControlTemplate& c, QListWidget* list,
                     QRect* geometry) {
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setUniformItemSizes(true);
  if (!(c.style & kNoIntegralHeight)) {
    // Like a Windows list box, show whole lines only: shrink to the
    // largest number of lines (at least one) that fits.
    list->addItem(QStringLiteral("X"));
    const int line = std::max(1, list->sizeHintForRow(0));
    list->clear();
    const int frame = 2 * list->frameWidth();
    const int lines = std::max(1, (geometry->height() - frame) / line);
    geometry->setHeight(lines * line + frame);
  }
  return list;
}

QWidget* MakeCustom(const ControlTemplate& c, QWidget* made, QWidget* parent,
                    int templateNumber) {
  const char* className = c.class_name ? c.class_name : "";
  QWidget* w = made ? made : CreateRegisteredControl(className, parent);
  if (!w) {
    qFatal("Dialog template %d: control %d names the unregistered class %s",
           templateNumber, c.id, c.class_name ? c.class_name : "(none)");
  }
  w->setWindowTitle(QString::fromUtf8(c.text));
  return w;
}

// The control of one template row, `made` by a binding or else of the
// kind's own class, set up for its kind; `geometry` starts as the row's
// rectangle and changes where a kind sizes itself.
QWidget* MakeControl(const ControlTemplate& c, QWidget* made, QWidget* parent,
                     int templateNumber, QRect* geometry) {
  switch (c.kind) {
    case ControlKind::kStatic:
      return MakeStatic(c, Reuse<QLabel>(made, parent), geometry);
    case ControlKind::kIcon:
      return MakeIcon(c, Reuse<QLabel>(made, parent), geometry);
    case ControlKind::kBitmap:
      return MakeBitmap(c, Reuse<QLabel>(made, parent), *geometry);
    case ControlKind::kFrame:
      return MakeFrame(Reuse<QFrame>(made, parent));
    case ControlKind::kGroupBox:
      return MakeGroupBox(c, Reuse<QGroupBox>(made, parent));
    case ControlKind::kEdit:
      return MakeEdit(c, Reuse<QLineEdit, Edit>(made, parent));
    case ControlKind::kPushButton:
      return MakePushButton(c, Reuse<QPushButton>(made, parent));
    case ControlKind::kRadioButton:
      return MakeRadioButton(c, Reuse<QRadioButton, RadioButton>(made, parent),
                             geometry);
    case ControlKind::kCheckBox:
      return MakeCheckBox(c, Reuse<QCheckBox>(made, parent), geometry);
    case ControlKind::kComboBox:
      return MakeComboBox(Reuse<QComboBox>(made, parent), geometry);
    case ControlKind::kListBox:
      return MakeListBox(c, Reuse<QListWidget>(made, parent), geometry);
    case ControlKind::kTabControl:
      return Reuse<TabControl>(made, parent);
    case ControlKind::kCustom:
      return MakeCustom(c, made, parent, templateNumber);
  }
  qFatal("Dialog template %d: control %d has no known kind", templateNumber,
         c.id);
  return nullptr;  // not reached: qFatal aborts
}

// What applies to a control of any kind: focus, id, name, state, place.
void ApplyCommonStyles(const ControlTemplate& c, QWidget* w,
                       const QRect& geometry) {
  if (TakesFocus(c.kind)) {
    w->setFocusPolicy(c.style & kTabStop ? Qt::StrongFocus : Qt::ClickFocus);
  } else {
    w->setFocusPolicy(Qt::NoFocus);
  }
  w->setProperty(kControlIdProperty, c.id);
  if (c.accessible_name) {
    w->setAccessibleName(QString::fromUtf8(c.accessible_name));
  }
  if (c.style & kDisabled) w->setEnabled(false);
  w->setGeometry(geometry);
  if (c.style & kHidden) w->setVisible(false);
}
}  // namespace

QFont DialogFontFor(const DialogFont& dialogFont) {
  QFont font = QApplication::font();
  if (!IsDialogFace(dialogFont.face)) {
    font.setFamily(QString::fromUtf8(dialogFont.face));
  }
  font.setPointSize(dialogFont.points);
  return font;
}

QFont DefaultGuiFont() { return DialogFontFor(DialogFont{}); }

int DialogControlId(const QWidget* control) {
  const QVariant id = control->property(kControlIdProperty);
  return id.isValid() ? id.toInt() : kStaticId;
}

int MulDiv(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  long long quotient = product / c;
  const long long remainder = product % c;
  if (2 * std::llabs(remainder) >= std::llabs(static_cast<long long>(c))) {
    quotient += (product < 0) != (c < 0) ? -1 : 1;
  }
  return static_cast<int>(quotient);
}

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate,
                               QWidget* parent,
                               std::span<const ControlBinding> bindings)
    : QDialog(parent), template_(&dialogTemplate) {
  if (IsChild()) {
    // QDialog makes every widget a window; a page is a plain child.
    setWindowFlags(Qt::Widget);
  } else {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  }
  setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
  setFont(DialogFontFor(dialogTemplate.font));

  // GetDialogBaseUnits for the dialog font: the average width of the 52
  // Latin letters, rounded, and the font's height.
  const QFontMetrics metrics(font());
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  baseUnitX_ = std::max(1, (letters / 26 + 1) / 2);
  baseUnitY_ = std::max(1, metrics.height());

  Build(bindings);
  if (defaultButton_) {
    // Qt gives the role back only to the default button of the top-level
    // window's own dialog; a page inside another window needs this.
    focusConnection_ =
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
  }

  const QSize client(MulDiv(dialogTemplate.width, baseUnitX_, 4),
                     MulDiv(dialogTemplate.height, baseUnitY_, 8));
  if (IsChild()) {
    resize(client);
    if (!(dialogTemplate.style & kVisible)) QWidget::setVisible(false);
  } else {
    setFixedSize(client);
  }
}

TemplateDialog::~TemplateDialog() {
  // The base classes' destructors move the focus out of the controls they
  // delete; by then this object is no TemplateDialog to be told of it.
  disconnect(focusConnection_);
}

bool TemplateDialog::IsChild() const { return template_->style & kChild; }

QRect TemplateDialog::MapDialogRect(const DluRect& r) const {
  const int left = MulDiv(r.x, baseUnitX_, 4);
  const int top = MulDiv(r.y, baseUnitY_, 8);
  const int right = MulDiv(r.x + r.width, baseUnitX_, 4);
  const int bottom = MulDiv(r.y + r.height, baseUnitY_, 8);
  const int offset = menuBar_ ? menuBar_->height() : 0;
  return QRect(left, top + offset, right - left, bottom - top);
}

void TemplateDialog::Build(std::span<const ControlBinding> bindings) {
  QButtonGroup* radioGroup = nullptr;
  QWidget* previousFocusable = nullptr;
  std::vector<QWidget*> groupBoxes;

  for (const ControlTemplate& c : template_->controls) {
    QWidget* w = CreateControl(c, bindings);
    controls_.push_back(w);
    if (c.id != kStaticId) byId_.emplace_back(c.id, w);

    // Radio groups run from a radio button with kGroup (or the first one
    // after another kind of control) to the next such start.
    if (c.kind == ControlKind::kRadioButton) {
      if (!radioGroup || (c.style & kGroup)) {
        radioGroup = new QButtonGroup(this);
        radioGroup->setExclusive(true);
      }
      radioGroup->addButton(static_cast<QAbstractButton*>(w));
    } else {
      radioGroup = nullptr;
    }
    if (c.kind == ControlKind::kGroupBox) groupBoxes.push_back(w);

    if (TakesFocus(c.kind)) {
      if (previousFocusable) QWidget::setTabOrder(previousFocusable, w);
      previousFocusable = w;
    }
  }

  // A group box only frames the controls around it: it lies beneath them and
  // lets their clicks through, whatever its place in the template.
  for (QWidget* box : groupBoxes) box->lower();

  // Labels name their buddies for assistive technology and mnemonics.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ControlTemplate& c = template_->controls[i];
    if (c.kind != ControlKind::kStatic || c.buddy == 0) continue;
    if (QWidget* buddy = Control(c.buddy)) {
      static_cast<QLabel*>(controls_[i])->setBuddy(buddy);
    }
  }
}

QWidget* TemplateDialog::CreateControl(
    const ControlTemplate& c, std::span<const ControlBinding> bindings) {
  const ControlBinding* binding = FindBinding(bindings, c.id);
  QWidget* made = binding ? binding->make(this) : nullptr;
  if (made && made->parentWidget() != this) made->setParent(this);
  QRect geometry = MapDialogRect(c.rect);
  QWidget* w = MakeControl(c, made, this, template_->number, &geometry);
  if (c.kind == ControlKind::kPushButton && (c.style & kDefaultButton)) {
    defaultButton_ = static_cast<QPushButton*>(w);
  }
  ApplyCommonStyles(c, w, geometry);
  return w;
}

void TemplateDialog::OnFocusChanged(QWidget* now) {
  if (!now || qobject_cast<QPushButton*>(now) || !isAncestorOf(now)) return;
  // Only the innermost template dialog around the control decides.
  for (QWidget* w = now->parentWidget(); w != this; w = w->parentWidget()) {
    if (qobject_cast<TemplateDialog*>(w)) return;
  }
  if (!defaultButton_->isDefault()) defaultButton_->setDefault(true);
}

QWidget* TemplateDialog::Control(int id) const {
  for (const auto& [controlId, w] : byId_) {
    if (controlId == id) return w;
  }
  return nullptr;
}

void TemplateDialog::ShowWindow(bool show) {
  if (isHidden() != show) return;
  setVisible(show);
  OnShowWindow(show);
}

void TemplateDialog::OnShowWindow(bool) {}

void TemplateDialog::FocusDialog() {
  QWidget* target = focusWidget();
  if (!target || !isAncestorOf(target) || !target->isEnabled() ||
      target->isHidden()) {
    target = nullptr;
    for (QWidget* w : controls_) {
      if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
          !w->isHidden()) {
        target = w;
        break;
      }
    }
  }
  if (target) {
    target->setFocus(Qt::OtherFocusReason);
  } else {
    setFocus(Qt::OtherFocusReason);
  }
}

void TemplateDialog::SetMenuBar(QMenuBar* menuBar) {
  const int before = menuBar_ ? menuBar_->height() : 0;
  menuBar_ = menuBar;
  menuBar->setParent(this);
  menuBar->setFont(QApplication::font("QMenuBar"));
  const int height = menuBar->sizeHint().height();
  const QSize client(width(), this->height() - before);
  menuBar->setGeometry(0, 0, client.width(), height);
  for (QWidget* w : controls_) w->move(w->x(), w->y() - before + height);
  if (IsChild()) {
    resize(client.width(), client.height() + height);
  } else {
    setFixedSize(client.width(), client.height() + height);
  }
  menuBar->show();

  // Windows reaches a menu bar with F10; Qt's styles may not offer Alt.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(f10, &QShortcut::activated, menuBar, [menuBar] {
    const auto actions = menuBar->actions();
    if (!actions.isEmpty()) menuBar->setActiveAction(actions.first());
  });
}

void TemplateDialog::setVisible(bool visible) {
  // QDialog's own showing does window work (default-button focus, a focus
  // event to the window's focus widget, centring) that a page must not do.
  if (IsChild()) {
    QWidget::setVisible(visible);
  } else {
    QDialog::setVisible(visible);
  }
}

void TemplateDialog::showEvent(QShowEvent* event) {
  if (IsChild()) {
    QWidget::showEvent(event);
  } else {
    QDialog::showEvent(event);
  }
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
  if (escapeConsumed_ && (event->key() == Qt::Key_Escape ||
                          event->matches(QKeySequence::Cancel))) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace varnok::platform
