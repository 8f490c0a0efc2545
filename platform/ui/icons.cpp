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
// loaded at start-up. The artwork is parsed once and shared by copies.
class SvgIconEngine : public QIconEngine {
 public:
  explicit SvgIconEngine(std::shared_ptr<QSvgRenderer> renderer)
      : renderer_(std::move(renderer)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
             QIcon::State) override {
    if (mode == QIcon::Disabled) painter->setOpacity(0.5);
    renderer_->render(painter, rect);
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

  // The sizes a window system is offered for title bars and task switchers;
  // any other size is still drawn on request.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
  }

  QIconEngine* clone() const override { return new SvgIconEngine(renderer_); }
  QString key() const override { return QStringLiteral("VarnokSvg"); }

 private:
  std::shared_ptr<QSvgRenderer> renderer_;
};

}  // namespace

QByteArray IconResourceData(int number) {
  QFile file(QStringLiteral(":/icons/%1.svg").arg(number));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QIcon LoadIconResource(int number) {
  const QByteArray data = IconResourceData(number);
  if (data.isEmpty()) return QIcon();
  auto renderer = std::make_shared<QSvgRenderer>(data);
  if (!renderer->isValid()) return QIcon();
  return QIcon(new SvgIconEngine(std::move(renderer)));
}

QPixmap LoadBitmapResource(int number, const QSize& size) {
  QSvgRenderer renderer(QStringLiteral(":/bitmaps/%1.svg").arg(number));
  if (!renderer.isValid() || size.isEmpty()) return QPixmap();
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

void SetWindowIcon(QWidget* window, const QIcon& icon) {
  window->setWindowIcon(icon);
}

}  // namespace varnok::platform
