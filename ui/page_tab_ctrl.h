// PageTabCtrl: the main window's tab control, which owns the male
// and female pages, shows the one chosen at start by the home-screen
// preference, switches pages only on a left-button press on the strip, and
// re-shows the current page so that it re-reads the preferences.
#ifndef VARNOK_UI_PAGE_TAB_CTRL_H_
#define VARNOK_UI_PAGE_TAB_CTRL_H_

#include <array>

#include "platform/ui/tab_control.h"

namespace varnok {

class CalculatorPage;
class FemalePage;
class MalePage;

class PageTabCtrl : public platform::TabControl {
  Q_OBJECT

 public:
  explicit PageTabCtrl(QWidget* parent = nullptr);

  void CreatePages();
  void LayoutPages();
  void RefreshCurrentPage();

  MalePage* Male() const;
  FemalePage* Female() const;
  CalculatorPage* Page(int index) const {
    return pages_[static_cast<std::size_t>(index)];
  }
  int Current() const { return current_; }
  int PageCount() const { return pageCount_; }

 private:
  void OnLeftButtonDown();

  // Index 0 the male page, 1 the female page; children of this control.
  std::array<CalculatorPage*, 2> pages_{};
  int current_ = 0;
  int pageCount_ = 2;
};

}  // namespace varnok

#endif  // VARNOK_UI_PAGE_TAB_CTRL_H_
