#include "ui/page_tab_ctrl.h"

#include "chart/graph_dialog.h"
#include "settings/preferences.h"
#include "ui/calculation_flows.h"
#include "ui/female_page.h"
#include "ui/male_page.h"
#include "ui/numeric_edit.h"
#include "ui/whtr_page.h"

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

WhtrPage* PageTabCtrl::WaistToHeight() const {
  return static_cast<WhtrPage*>(pages_[2]);
}

CalculatorPage* PageTabCtrl::CalculatorAt(int index) const {
  return index == 0   ? static_cast<CalculatorPage*>(Male())
         : index == 1 ? static_cast<CalculatorPage*>(Female())
                      : nullptr;
}

int PageTabCtrl::HomeIndex() {
  switch (ReadHomePage()) {
    case HomePage::kMale:
      return 0;
    case HomePage::kFemale:
      return 1;
    case HomePage::kWaistToHeight:
      break;
  }
  return 2;
}

void PageTabCtrl::CreatePages() {
  MalePage* male = new MalePage(this);
  FemalePage* female = new FemalePage(this);
  pages_ = {male, female, new WhtrPage(this)};
  for (CalculatorPage* page : {static_cast<CalculatorPage*>(male),
                               static_cast<CalculatorPage*>(female)}) {
    connect(page, &CalculatorPage::saveRequested, page,
            [page] { RunSaveFlow(page->Controls()); });
    connect(page, &CalculatorPage::openRequested, page,
            [page] { RunOpenFlow(page->Controls()); });
    connect(page, &CalculatorPage::graphRequested, page, [page] {
      GraphDialog dialog(page->PageSex(), page->window());
      dialog.exec();
    });
  }
  current_ = HomeIndex();
  for (int i = 0; i < pageCount_; ++i) Page(i)->ShowWindow(i == current_);
  LayoutPages();
}

void PageTabCtrl::LayoutPages() {
  // Windows rectangles end one past their last pixel.
  const QRect item = ItemRect(0);
  const int left = item.left();
  const int top = item.top() + item.height() + 1;
  const QRect page(left, top, width() - left - 1, height() - top - 1);

  const int home = HomeIndex();
  Page(home)->setGeometry(page);
  Page(home)->raise();
  Page(home)->ShowWindow(true);
  for (int i = 0; i < pageCount_; ++i) {
    if (i == home) continue;
    Page(i)->setGeometry(page);
    Page(i)->ShowWindow(false);
  }
  SetCurSel(home);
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
