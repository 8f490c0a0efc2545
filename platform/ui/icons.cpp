#include "platform/ui/icons.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>
#include <memory>

namespace varnok::platform {
namespace {

// Renders the SVG at the size asked for, so no icon-engine plugin has to be
// loaded at start-up.
class SvgIconEngine : public QIconEngine {
 public:
  explicit SvgIconEngine(QByteArray svg) : svg_(std::move(svg)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
             QIcon::State) override {
    QSvgRenderer renderer(svg_);
    if (mode == QIcon::Disabled) painter->setOpacity(0.5);
    renderer.render(painter, rect);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return size;
  }

  QIconEngine* clone() const override { return new SvgIconEngine(svg_); }
  QString key() const override { return QStringLiteral("VarnokSvg"); }

 private:
  QByteArray svg_;
};

}  // namespace

QIcon LoadIconResource(int number) {
  QFile file(QStringLiteral(":/icons/%1.svg").arg(number));
  if (!file.open(QIODevice::ReadOnly)) return QIcon();
  return QIcon(new SvgIconEngine(file.readAll()));
}

void SetWindowIcon(QWidget* window, const QIcon& icon) {
  window->setWindowIcon(icon);
}

}  // namespace varnok::platform
