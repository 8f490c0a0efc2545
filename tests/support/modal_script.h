// Drives modal windows from inside their own event loops: each step waits
// for a window of its kind to be shown, then runs from that window's loop.
// No timers and no sleeps: the show event is the cue.
#ifndef VARNOK_TESTS_SUPPORT_MODAL_SCRIPT_H_
#define VARNOK_TESTS_SUPPORT_MODAL_SCRIPT_H_

#include <QObject>
#include <QWidget>
#include <deque>
#include <functional>

namespace varnok::testing {

class ModalScript : public QObject {
 public:
  ModalScript();
  ~ModalScript() override;

  // When a window for which `match` is true is next shown, `step` runs with
  // it (once the event loop is running). Steps run in the order added.
  void Then(std::function<bool(QWidget*)> match,
            std::function<void(QWidget*)> step);
  template <class T>
  void Then(std::function<void(T*)> step) {
    Then([](QWidget* w) { return dynamic_cast<T*>(w) != nullptr; },
         [step](QWidget* w) { step(dynamic_cast<T*>(w)); });
  }

  // True when every step has run.
  bool Done() const { return steps_.empty(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Step {
    std::function<bool(QWidget*)> match;
    std::function<void(QWidget*)> run;
  };
  std::deque<Step> steps_;
};

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_SUPPORT_MODAL_SCRIPT_H_
