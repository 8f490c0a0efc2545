// The male calculator page: a child dialog from template 129 that
// collects a man's measurements and units, enables its buttons, shows the
// engine's result or message, and keeps its unit boxes at the stored
// preferences. Body-fat arithmetic is the engine's; saving, opening and
// charting are done by the flows connected to its request signals.
#ifndef VARNOK_UI_MALE_PAGE_H_
#define VARNOK_UI_MALE_PAGE_H_

#include "platform/ui/template_dialog.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace varnok {

class NumericEdit;

class MalePage : public platform::TemplateDialog {
  Q_OBJECT

 public:
  explicit MalePage(QWidget* parent = nullptr);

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
  NumericEdit* AbdomenField() const { return abdomen_; }
  NumericEdit* NeckField() const { return neck_; }
  NumericEdit* WeightField() const { return weight_; }
  NumericEdit* HeightField() const { return height_; }
  NumericEdit* ResultField() const { return result_; }
  QComboBox* LengthUnitBox() const { return lengthUnit_; }
  QComboBox* WeightUnitBox() const { return weightUnit_; }
  QPushButton* ComputeButton() const { return compute_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* OpenButton() const;
  QPushButton* ClearButton() const;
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
  void FillInstructions(int lengthUnit);

  // In the order the save and open flows know them by.
  QPushButton* compute_;
  QPushButton* save_;
  QComboBox* weightUnit_;
  QComboBox* lengthUnit_;
  NumericEdit* result_;
  NumericEdit* weight_;
  NumericEdit* neck_;
  NumericEdit* height_;
  NumericEdit* age_;
  NumericEdit* abdomen_;
};

}  // namespace varnok

#endif  // VARNOK_UI_MALE_PAGE_H_
