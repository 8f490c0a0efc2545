// The female calculator page, from template 130: a woman's age, hips,
// weight, neck and height, with the abdomen under the 2006 standard and the
// forearm and wrist under the others; its field layout, Instructions and
// enabling rule follow the stored standard. Everything else a page does is
// CalculatorPage's.
#ifndef VARNOK_UI_FEMALE_PAGE_H_
#define VARNOK_UI_FEMALE_PAGE_H_

#include "ui/calculator_page.h"

namespace varnok {

class FemalePage : public CalculatorPage {
  Q_OBJECT

 public:
  explicit FemalePage(QWidget* parent = nullptr);

  void RefreshInstructions() override;

 protected:
  void OnPreferencesApplied() override;
  void OnCleared() override;
};

}  // namespace varnok

#endif  // VARNOK_UI_FEMALE_PAGE_H_
