// The male calculator page, from template 129: a man's age, abdomen, neck,
// weight and height, with Instructions that repeat the limits the engine
// checks. Everything else a page does is CalculatorPage's.
#ifndef VARNOK_UI_MALE_PAGE_H_
#define VARNOK_UI_MALE_PAGE_H_

#include "ui/calculator_page.h"

namespace varnok {

class MalePage : public CalculatorPage {
  Q_OBJECT

 public:
  explicit MalePage(QWidget* parent = nullptr);

  void RefreshInstructions() override;

 protected:
  void OnCleared() override;
};

}  // namespace varnok

#endif  // VARNOK_UI_MALE_PAGE_H_
