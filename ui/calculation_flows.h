// The Save and Open commands of the calculator pages: check, describe and
// store a page's inputs; list, delete and reload saved ones. A page hands
// over its controls and its Compute through PageControls, so these flows
// know nothing else of it; the dialogs and the record files do the rest.
#ifndef VARNOK_UI_CALCULATION_FLOWS_H_
#define VARNOK_UI_CALCULATION_FLOWS_H_

#include <QByteArray>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "engine/types.h"

namespace varnok {

// A page's field texts, as the engine reads them, and its unit boxes.
struct PageInputs {
  QByteArray age, height, weight, abdomen, neck, hips, forearm, wrist;
  Units units;
  // Views into the texts above: valid while this object lives.
  MeasurementTexts Texts() const;
};

// A page's measurement fields (hips, forearm and wrist only on the female
// page), unit boxes, result field and Open button, and its Compute command.
struct PageControls {
  Sex sex = Sex::kMale;
  QWidget* page = nullptr;  // owns the message boxes
  QLineEdit* age = nullptr;
  QLineEdit* height = nullptr;
  QLineEdit* weight = nullptr;
  QLineEdit* abdomen = nullptr;
  QLineEdit* neck = nullptr;
  QLineEdit* hips = nullptr;
  QLineEdit* forearm = nullptr;
  QLineEdit* wrist = nullptr;
  QLineEdit* result = nullptr;
  QComboBox* lengthUnit = nullptr;
  QComboBox* weightUnit = nullptr;
  QPushButton* openButton = nullptr;
  // Computes from the fields as the page's Compute button does, message box
  // and focus on failure included.
  std::function<void()> compute;

  // The field's control; nullptr when the page has none (or for kNone and
  // kDifference).
  QLineEdit* FieldFor(Field field) const;

  // What the fields and unit boxes hold now; a field the page lacks is
  // empty text.
  PageInputs Inputs() const;
};

// The Save command: save-time checks (message and focus on failure), the
// Save Calculation dialog, the duplicate-key check, then one record appended
// to the sex's file. A save that cannot be written is reported, naming the
// file and the reason.
void RunSaveFlow(const PageControls& page);

// The Open command: the Open Saved Calculations dialog; after Open, the
// current row's record fills the fields and unit boxes, the focus moves to
// the abdomen (men) or neck (women) field, the result is emptied and
// Compute runs. The male page ends with the focus on its Open button.
void RunOpenFlow(const PageControls& page);

}  // namespace varnok

#endif  // VARNOK_UI_CALCULATION_FLOWS_H_
