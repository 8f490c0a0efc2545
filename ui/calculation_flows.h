// The Save and Open commands of the calculator pages: check, describe and
// store a page's inputs; list, delete and reload saved ones. A page is seen
// only through PageControls, so these flows know nothing else of it; the
// dialogs and the record files do the rest.
#ifndef VARNOK_UI_CALCULATION_FLOWS_H_
#define VARNOK_UI_CALCULATION_FLOWS_H_

#include <QByteArray>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "engine/types.h"
#include "records/recompute.h"

namespace varnok {

// A page's field texts, keyed by field as engine/types.h lists them (a
// field the page lacks is empty), and its unit boxes.
struct PageInputs {
  std::array<QByteArray, std::size(kMeasurementRows)> texts;
  Units units;
  // Views into the texts above: valid while this object lives.
  MeasurementTexts Texts() const;
};

// What the Save and Open flows need of a page, and no more: its sex, what
// it holds, filling it from a saved calculation, the focus, and its
// Compute.
class PageControls {
 public:
  virtual Sex PageSex() const = 0;
  // Owns the message boxes and the dialogs the flows open.
  virtual QWidget* Owner() = 0;
  // What the fields and unit boxes hold now.
  virtual PageInputs Inputs() = 0;
  // Puts the texts into the fields the page has (the others are ignored),
  // and selects the unit boxes' indexes (-1 selects nothing) without the
  // handling a user's choice of unit gets.
  virtual void Fill(const OpenedRecord& record) = 0;
  // The field's control; nullptr when the page has none.
  virtual QLineEdit* FieldFor(Field field) const = 0;
  virtual void ClearResult() = 0;
  virtual QPushButton* OpenButton() const = 0;
  // Computes from the fields as the page's Compute button does, message box
  // and focus on failure included.
  virtual void Compute() = 0;

 protected:
  ~PageControls() = default;
};

// The Save command: save-time checks (message and focus on failure), the
// Save Calculation dialog, the duplicate-key check, then one record appended
// to the sex's file. A save that cannot be written is reported, naming the
// file and the reason.
void RunSaveFlow(PageControls& page);

// The Open command: the Open Saved Calculations dialog; after Open, the
// current row's record fills the fields and unit boxes, the focus moves to
// the abdomen (men) or neck (women) field, the result is emptied and
// Compute runs. The male page ends with the focus on its Open button.
void RunOpenFlow(PageControls& page);

}  // namespace varnok

#endif  // VARNOK_UI_CALCULATION_FLOWS_H_
