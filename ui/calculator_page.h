// A calculator page: a child dialog from its template that collects one
// person's measurements and units, enables Compute and Save once the fields
// it needs hold text, shows the engine's result or its message with the
// focus on the field the message names, clears, and keeps its unit boxes at
// the stored preferences. The male and female pages add only what differs:
// their table of controls, their Instructions and the female field layout.
// Arithmetic is the engine's; saving, opening and charting are the flows
// connected to the request signals.
#ifndef VARNOK_UI_CALCULATOR_PAGE_H_
#define VARNOK_UI_CALCULATOR_PAGE_H_

#include <QByteArray>
#include <span>

#include "engine/types.h"
#include "platform/ui/template_dialog.h"
#include "ui/calculation_flows.h"
#include "ui/numeric_edit.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace varnok {

// One measurement field of a page: the field it holds, its control id, and
// whether taking the focus selects its text.
struct PageField {
  Field field;
  int id;
  bool selectsOnFocus = true;
};

// The controls of a page's template.
struct PageTable {
  const platform::DialogTemplate* dialogTemplate;
  Sex sex;
  std::span<const PageField> fields;
  int result, lengthUnit, weightUnit;
  int compute, save, clear, open, graph, instructions;
};

class CalculatorPage : public platform::TemplateDialog, public PageControls {
  Q_OBJECT

 public:
  Sex PageSex() const override { return table_.sex; }

  // Sets the unit boxes to the stored default units, then the Instructions
  // (and the female field layout) to match.
  void ApplyPreferences();
  virtual void RefreshInstructions() = 0;
  // Compute and Save are enabled when enough fields hold text.
  void UpdateComputeButtons();
  // The focus after Compute rejected the inputs naming `field`.
  void FocusFieldFor(Field field);

  // The Compute and Clear commands, as their buttons run them; the open flow
  // recomputes through Compute.
  void Compute() override;
  void Clear();

  // What the save and open flows work on: the page itself.
  PageControls& Controls() { return *this; }

  // What Compute reads.
  PageInputs Inputs() override;
  void Fill(const OpenedRecord& record) override;
  QWidget* Owner() override { return this; }
  void ClearResult() override;

  // The field's edit control; nullptr for a field the page does not have.
  NumericEdit* FieldFor(Field field) const override;
  NumericEdit* AgeField() const { return FieldFor(Field::kAge); }
  NumericEdit* HeightField() const { return FieldFor(Field::kHeight); }
  NumericEdit* WeightField() const { return FieldFor(Field::kWeight); }
  NumericEdit* AbdomenField() const { return FieldFor(Field::kAbdomen); }
  NumericEdit* NeckField() const { return FieldFor(Field::kNeck); }
  NumericEdit* HipsField() const { return FieldFor(Field::kHips); }
  NumericEdit* ForeArmField() const { return FieldFor(Field::kForearm); }
  NumericEdit* WristField() const { return FieldFor(Field::kWrist); }
  NumericEdit* ResultField() const;
  QComboBox* LengthUnitBox() const;
  QComboBox* WeightUnitBox() const;
  QPushButton* ComputeButton() const;
  QPushButton* SaveButton() const;
  QPushButton* ClearButton() const;
  QPushButton* OpenButton() const override;
  QPushButton* GraphButton() const;
  QListWidget* InstructionsList() const;

 signals:
  // A click on Save, Open or Graph; the save, open and graph flows
  // connect here. Unconnected, a click does nothing.
  void saveRequested();
  void openRequested();
  void graphRequested();

 protected:
  CalculatorPage(const PageTable& table, QWidget* parent);

  // Re-reads the preferences whenever the page is shown or hidden.
  void OnShowWindow(bool shown) override;

  // How many of the fields must hold text for Compute and Save: as many as
  // the standard of the preferences reads.
  int RequiredFields() const;
  // After the unit boxes took the preferences.
  virtual void OnPreferencesApplied() { RefreshInstructions(); }
  // After Clear emptied the fields and reset the unit boxes.
  virtual void OnCleared() = 0;

 private:
  const PageTable& table_;
};

}  // namespace varnok

#endif  // VARNOK_UI_CALCULATOR_PAGE_H_
