// The tab control: a strip of tab items above a framed display area into
// which the owner places its pages. It reports left-button presses after the
// strip has handled them; which page to show is the owner's business.
#ifndef VARNOK_PLATFORM_UI_TAB_CONTROL_H_
#define VARNOK_PLATFORM_UI_TAB_CONTROL_H_

#include <QTabBar>
#include <QWidget>

namespace varnok::platform {

class TabControl : public QWidget {
  Q_OBJECT

 public:
  explicit TabControl(QWidget* parent = nullptr);

  // TCM_INSERTITEM with text only; returns the index.
  int InsertItem(int index, const QString& text);
  int ItemCount() const;
  // The item's rectangle in this control's coordinates.
  QRect ItemRect(int index) const;
  // The selected item, and the item with the focus; the strip moves both
  // together, by mouse and by arrow keys alike.
  int CurSel() const;
  int CurFocus() const;
  void SetCurSel(int index);

  QTabBar* Strip() const { return strip_; }

 signals:
  // WM_LBUTTONDOWN on the control, after the strip's own handling (which
  // selects the pressed item).
  void leftButtonPressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class TabStrip;
  void PlaceStrip();

  QTabBar* strip_;
};

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_TAB_CONTROL_H_
