#include "platform/ui/startup_probe.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace varnok::platform {
namespace {

class FirstPaintProbe : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!fired_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      fired_ = true;
      const QSize size = static_cast<QWidget*>(watched)->size();
      // The window's children paint and the frame is flushed within the
      // same pass; the timer runs once that pass is over.
      QTimer::singleShot(0, [size] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf(
            "first-paint-ns %lld %dx%d\n",
            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
            size.width(), size.height());
        std::fflush(stdout);
        _exit(0);
      });
    }
    return false;
  }

 private:
  bool fired_ = false;
};

}  // namespace

void InstallStartupProbe() {
  if (!std::getenv("VARNOK_STARTUP_PROBE")) return;
  QCoreApplication* app = QCoreApplication::instance();
  app->installEventFilter(new FirstPaintProbe(app));
}

}  // namespace varnok::platform
