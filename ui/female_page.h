// The female calculator page: a child dialog from template 130
// that collects a woman's measurements and units, shows the fields and
// Instructions of the stored standard, enables its buttons, shows the
// engine's result or message, and keeps its unit boxes at the stored
// preferences. Body-fat arithmetic is the engine's; saving, opening and
// charting are done by the flows connected to its request signals.
#ifndef VARNOK_UI_FEMALE_PAGE_H_
#define VARNOK_UI_FEMALE_PAGE_H_

#include "platform/ui/template_dialog.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace varnok {

class NumericEdit;

class FemalePage : public platform::TemplateDialog {
  Q_OBJECT

 public:
  explicit FemalePage(QWidget* parent = nullptr);

  // Page operations.
  void ApplyPreferences();
  void RefreshInstructions();
  void UpdateComputeButtons();
  void FocusFieldForMessage(const QString& message);

  // The Compute and Clear commands, as their buttons run them; the open flow
  // recomputes through Compute.
  void Compute();
  void Clear();

  // For the save and open flows.
  NumericEdit* AgeField() const { return age_; }
  NumericEdit* HipsField() const { return hips_; }
  NumericEdit* WeightField() const { return weight_; }
  NumericEdit* ForeArmField() const { return foreArm_; }
  NumericEdit* NeckField() const { return neck_; }
  NumericEdit* HeightField() const { return height_; }
  NumericEdit* WristField() const { return wrist_; }
  NumericEdit* AbdomenField() const { return abdomen_; }
  NumericEdit* ResultField() const { return result_; }
  QComboBox* LengthUnitBox() const { return lengthUnit_; }
  QComboBox* WeightUnitBox() const { return weightUnit_; }
  QPushButton* ComputeButton() const;
  QPushButton* SaveButton() const;
  QPushButton* ClearButton() const;
  QPushButton* OpenButton() const;
  QPushButton* GraphButton() const;
  QListWidget* InstructionsList() const;

 signals:
  // A click on Save, Open or Graph; the save, open and graph flows
  // connect here. Unconnected, a click does nothing.
  void saveRequested();
  void openRequested();
  void graphRequested();

 protected:
  void OnShowWindow(bool shown) override;

 private:
  // In the order the save and open flows know them by.
  QLabel* waistLabel_;
  QLabel* abdomenLabel_;
  QLabel* wristLabel_;
  QLabel* foreArmLabel_;
  NumericEdit* abdomen_;
  QComboBox* weightUnit_;
  QComboBox* lengthUnit_;
  NumericEdit* result_;
  NumericEdit* wrist_;
  NumericEdit* weight_;
  NumericEdit* neck_;
  NumericEdit* hips_;
  NumericEdit* height_;
  NumericEdit* foreArm_;
  NumericEdit* age_;
};

}  // namespace varnok

#endif  // VARNOK_UI_FEMALE_PAGE_H_
