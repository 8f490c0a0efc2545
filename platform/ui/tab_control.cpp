#include "platform/ui/tab_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QWheelEvent>

namespace varnok::platform {

namespace {

// Windows draws the first item this far from the control's corner.
constexpr int kStripInset = 2;

}  // namespace

class TabControl::TabStrip : public QTabBar {
 public:
  explicit TabStrip(TabControl* owner) : QTabBar(owner), owner_(owner) {
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    QTabBar::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit owner_->leftButtonPressed();
  }
  // The Windows tab control ignores the wheel; here it would move the
  // selection without a press.
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }

 private:
  TabControl* owner_;
};

TabControl::TabControl(QWidget* parent)
    : QWidget(parent), strip_(new TabStrip(this)) {
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(strip_);
  connect(strip_, &QTabBar::currentChanged, this, [this] { PlaceStrip(); });
  PlaceStrip();
}

int TabControl::InsertItem(int index, const QString& text) {
  const int inserted = strip_->insertTab(index, text);
  PlaceStrip();
  return inserted;
}

int TabControl::ItemCount() const { return strip_->count(); }

QRect TabControl::ItemRect(int index) const {
  const QRect r = strip_->tabRect(index);
  return r.isValid() ? r.translated(strip_->pos()) : QRect();
}

int TabControl::CurSel() const { return strip_->currentIndex(); }

int TabControl::CurFocus() const { return strip_->currentIndex(); }

void TabControl::SetCurSel(int index) { strip_->setCurrentIndex(index); }

void TabControl::PlaceStrip() {
  const QSize hint = strip_->sizeHint();
  const int width =
      std::min(hint.width(), std::max(0, this->width() - 2 * kStripInset));
  strip_->setGeometry(kStripInset, kStripInset, width, hint.height());
  update();
}

void TabControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceStrip();
}

void TabControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionTabWidgetFrame option;
  option.initFrom(this);
  option.shape = QTabBar::RoundedNorth;
  option.tabBarSize = strip_->size();
  option.tabBarRect = strip_->geometry();
  option.rightCornerWidgetSize = QSize(0, 0);
  option.leftCornerWidgetSize = QSize(0, 0);
  option.lineWidth =
      style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  const int overlap =
      style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
  const int top = strip_->geometry().bottom() + 1 - overlap;
  option.rect = QRect(0, top, width(), height() - top);
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
}

void TabControl::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) emit leftButtonPressed();
}

}  // namespace varnok::platform
