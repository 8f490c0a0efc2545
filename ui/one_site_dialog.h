// The One-Site Tape Test dialog (template 151): one Soldier's sex, age,
// weight and three abdomen readings in the units chosen, the ACFT exemption,
// Compute with the average and the result line, and the worksheet of the
// assessment. The arithmetic is the engine's (one_site.h) and the worksheet
// worksheet/'s; the dialog keeps its own last units in the preferences.
#ifndef VARNOK_UI_ONE_SITE_DIALOG_H_
#define VARNOK_UI_ONE_SITE_DIALOG_H_

#include <QByteArray>
#include <array>

#include "engine/types.h"
#include "platform/ui/template_dialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace varnok {

class NumericEdit;

class OneSiteDialog : public platform::TemplateDialog {
  Q_OBJECT

 public:
  // Opens with `sex` chosen: the calculator page shown at the time.
  explicit OneSiteDialog(Sex sex, QWidget* parent = nullptr);

  QRadioButton* MaleButton() const;
  QRadioButton* FemaleButton() const;
  NumericEdit* AgeField() const;
  NumericEdit* WeightField() const;
  QComboBox* WeightUnitBox() const;
  // 0, 1 or 2.
  NumericEdit* ReadingField(int index) const;
  QComboBox* LengthUnitBox() const;
  NumericEdit* AverageField() const;
  QCheckBox* ExemptBox() const;
  NumericEdit* ResultField() const;
  QPushButton* ComputeButton() const;
  QPushButton* PrintButton() const;
  QPushButton* CloseButton() const;

  // The Compute command: the result line and the average, or the engine's
  // message with the focus on the field it names and no result. True when
  // accepted. Any change to the inputs clears the result and the average.
  bool Compute();
  // The Print Worksheet command: computes, then opens the worksheet form.
  void PrintWorksheet();

 private:
  struct Inputs {
    QByteArray age, weight;
    std::array<QByteArray, 3> readings;
    Units units;
    bool exempt = false;
  };
  Inputs Read() const;
  Sex ChosenSex() const;
  void ClearResult();
  void FocusRejected(Field field, int reading);
};

}  // namespace varnok

#endif  // VARNOK_UI_ONE_SITE_DIALOG_H_
