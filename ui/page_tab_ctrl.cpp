#include "ui/page_tab_ctrl.h"

#include "chart/graph_dialog.h"
#include "settings/preferences.h"
#include "ui/calculation_flows.h"
#include "ui/female_page.h"
#include "ui/male_page.h"
#include "ui/numeric_edit.h"

namespace varnok {

PageTabCtrl::PageTabCtrl(QWidget* parent) : platform::TabControl(parent) {
  connect(this, &platform::TabControl::leftButtonPressed, this,
          &PageTabCtrl::OnLeftButtonDown);
}

MalePage* PageTabCtrl::Male() const {
  return static_cast<MalePage*>(pages_[0]);
}

FemalePage* PageTabCtrl::Female() const {
  return static_cast<FemalePage*>(pages_[1]);
}

void PageTabCtrl::CreatePages() {
  pages_[0] = new MalePage(this);
  pages_[1] = new FemalePage(this);
  for (CalculatorPage* page : pages_) {
    connect(page, &CalculatorPage::saveRequested, page,
            [page] { RunSaveFlow(page->Controls()); });
    connect(page, &CalculatorPage::openRequested, page,
            [page] { RunOpenFlow(page->Controls()); });
    connect(page, &CalculatorPage::graphRequested, page, [page] {
      GraphDialog dialog(page->PageSex(), page->window());
      dialog.exec();
    });
  }
  if (ReadHomeScreen() == Sex::kMale) {
    pages_[0]->ShowWindow(true);
    pages_[1]->ShowWindow(false);
    current_ = 0;
  } else {
    pages_[0]->ShowWindow(false);
    pages_[1]->ShowWindow(true);
    current_ = 1;
  }
  LayoutPages();
}

void PageTabCtrl::LayoutPages() {
  // Windows rectangles end one past their last pixel.
  const QRect item = ItemRect(0);
  const int left = item.left();
  const int top = item.top() + item.height() + 1;
  const QRect page(left, top, width() - left - 1, height() - top - 1);

  if (ReadHomeScreen() == Sex::kMale) {
    pages_[0]->setGeometry(page);
    pages_[0]->raise();
    pages_[0]->ShowWindow(true);
    for (int i = 1; i < pageCount_; ++i) {
      Page(i)->setGeometry(page);
      Page(i)->ShowWindow(false);
    }
    SetCurSel(0);
  } else {
    pages_[1]->setGeometry(page);
    pages_[1]->ShowWindow(true);
    pages_[0]->setGeometry(page);
    pages_[0]->ShowWindow(false);
    SetCurSel(1);
  }
}

void PageTabCtrl::OnLeftButtonDown() {
  const int focused = CurFocus();
  if (focused == current_ || focused < 0 || focused >= pageCount_) return;
  Page(current_)->ShowWindow(false);
  current_ = focused;
  Page(current_)->ShowWindow(true);
  Page(current_)->FocusDialog();
}

void PageTabCtrl::RefreshCurrentPage() {
  const int focused = CurFocus();
  if (focused < 0 || focused >= pageCount_) return;
  // The focused tab's page becomes current. When arrow keys have moved the
  // strip's highlight away from the page shown, that page is hidden too;
  // otherwise both would stay visible, the focus in the covered one.
  if (focused != current_) Page(current_)->ShowWindow(false);
  current_ = focused;
  Page(current_)->ShowWindow(false);
  Page(current_)->ShowWindow(true);
  Page(current_)->FocusDialog();
}

}  // namespace varnok
