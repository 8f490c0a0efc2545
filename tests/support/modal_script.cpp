#include "tests/support/modal_script.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace varnok::testing {

ModalScript::ModalScript() { qApp->installEventFilter(this); }

ModalScript::~ModalScript() { qApp->removeEventFilter(this); }

void ModalScript::Then(std::function<bool(QWidget*)> match,
                       std::function<void(QWidget*)> step) {
  steps_.push_back({std::move(match), std::move(step)});
}

bool ModalScript::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show || steps_.empty()) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || !widget->isWindow() ||
      !steps_.front().match(widget)) {
    return false;
  }
  Step step = std::move(steps_.front());
  steps_.pop_front();
  // Queued, so that it runs inside the window's own loop once that runs.
  QPointer<QWidget> guard(widget);
  QTimer::singleShot(0, widget, [guard, run = std::move(step.run)] {
    if (guard) run(guard);
  });
  return false;
}

}  // namespace varnok::testing
