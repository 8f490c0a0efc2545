// The Waist-to-Height page (template 131), the standard the Army applies
// since 7 July 2026: the height and three waist readings of the first team
// in the unit chosen, Compute with the ratio and verdict and the largest
// waist that meets the standard at this height, the second team's
// confirmation once a first result does not meet it, and the worksheet of
// the assessment. The arithmetic is the engine's (whtr.h), the worksheet
// worksheet/'s; the page only wires them.
#ifndef VARNOK_UI_WHTR_PAGE_H_
#define VARNOK_UI_WHTR_PAGE_H_

#include <QByteArray>
#include <array>
#include <optional>

#include "engine/whtr.h"
#include "platform/ui/template_dialog.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace varnok {

class NumericEdit;

class WhtrPage : public platform::TemplateDialog {
  Q_OBJECT

 public:
  explicit WhtrPage(QWidget* parent = nullptr);

  NumericEdit* HeightField() const;
  // 0, 1 or 2.
  NumericEdit* WaistField(int index) const;
  NumericEdit* ConfirmationField(int index) const;
  QLineEdit* FirstTeamField() const;
  QLineEdit* SecondTeamField() const;
  QComboBox* LengthUnitBox() const;
  QPushButton* ComputeButton() const;
  QPushButton* ClearButton() const;
  QPushButton* PrintButton() const;
  QListWidget* InstructionsList() const;
  QLineEdit* ResultField() const;
  QLineEdit* LargestWaistField() const;
  // Whether the second team's readings can be entered: only after a first
  // result that does not meet the standard.
  bool ConfirmationAvailable() const;

  // The Compute command: the result of record and the largest waist, or the
  // engine's message with the focus on the field it names. True when
  // accepted.
  bool Compute();
  // Empties every field and selects the default length unit.
  void Clear();
  // The Print Worksheet command: computes, then opens the worksheet form.
  void PrintWorksheet();

 private:
  struct Inputs {
    QByteArray height;
    std::array<QByteArray, kMaxWaistReadings> waist;
    std::array<QByteArray, kMaxWaistReadings> confirmation;
    LengthUnit unit = LengthUnit::kInch;
  };
  Inputs Read() const;
  void UpdateComputeButton();
  // A reading, the height or the unit changed: what was shown no longer
  // matches the fields.
  void OnMeasurementsChanged();
  void SetConfirmationAvailable(bool available);
  void ShowRules();
  void Refuse(const char* message, WhtrField field, int reading,
              bool inConfirmation);

  // The first team's estimate the confirmation part was opened for.
  std::optional<WhtrEstimate> pendingFirst_;
};

}  // namespace varnok

#endif  // VARNOK_UI_WHTR_PAGE_H_
