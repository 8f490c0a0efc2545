// The Save Calculation dialog: shows the date and time of its own clock
// reading and asks for a description, which it keeps when OK closes it.
// Checking, keying and storing the calculation is the save flow's job
// (calculation_flows.h).
#ifndef VARNOK_RECORDS_UI_SAVE_CALCULATION_DIALOG_H_
#define VARNOK_RECORDS_UI_SAVE_CALCULATION_DIALOG_H_

#include <QPlainTextEdit>
#include <QString>

#include "platform/ui/template_dialog.h"

class QLineEdit;
class QPushButton;

namespace varnok {

// A multi-line description field that leaves Enter to the dialog, so Enter
// presses the default button; Ctrl+Enter breaks the line and Tab moves on.
class DescriptionEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit DescriptionEdit(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class SaveCalculationDialog : public platform::TemplateDialog {
  Q_OBJECT

 public:
  explicit SaveCalculationDialog(QWidget* parent = nullptr);

  // What the description field held when OK closed the dialog; empty
  // otherwise.
  const QString& Description() const { return description_; }

  QLineEdit* DateField() const;
  QLineEdit* TimeField() const;
  DescriptionEdit* DescriptionField() const;
  QPushButton* OkButton() const;
  QPushButton* CancelButton() const;

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString description_;
};

}  // namespace varnok

#endif  // VARNOK_RECORDS_UI_SAVE_CALCULATION_DIALOG_H_
