// PageTabCtrl: the main window's tab control, which owns the male,
// female and Waist-to-Height pages, shows the one chosen at start by the
// home-screen preference, switches pages only on a left-button press on the
// strip, and re-shows the current page so that it re-reads the preferences.
#ifndef VARNOK_UI_PAGE_TAB_CTRL_H_
#define VARNOK_UI_PAGE_TAB_CTRL_H_

#include <array>

#include "platform/ui/tab_control.h"
#include "platform/ui/template_dialog.h"

namespace varnok {

class CalculatorPage;
class FemalePage;
class MalePage;
class WhtrPage;

class PageTabCtrl : public platform::TabControl {
  Q_OBJECT

 public:
  explicit PageTabCtrl(QWidget* parent = nullptr);

  void CreatePages();
  void LayoutPages();
  void RefreshCurrentPage();

  MalePage* Male() const;
  FemalePage* Female() const;
  WhtrPage* WaistToHeight() const;
  platform::TemplateDialog* Page(int index) const {
    return pages_[static_cast<std::size_t>(index)];
  }
  // The male or female page at `index`; nullptr for the Waist-to-Height
  // page.
  CalculatorPage* CalculatorAt(int index) const;
  int Current() const { return current_; }
  int PageCount() const { return pageCount_; }

 private:
  void OnLeftButtonDown();

  // The index of the page the home-screen preference names.
  static int HomeIndex();

  // Index 0 the male page, 1 the female page, 2 the Waist-to-Height page;
  // children of this control.
  std::array<platform::TemplateDialog*, 3> pages_{};
  int current_ = 0;
  int pageCount_ = 3;
};

}  // namespace varnok

#endif  // VARNOK_UI_PAGE_TAB_CTRL_H_
