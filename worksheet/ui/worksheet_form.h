// The Print Worksheet form (template 152): asks for the name, rank, unit and
// date a worksheet carries, then prints it through the platform's print
// dialog or saves it as PDF through the file chooser, and says so when it
// cannot. What the worksheet records is the caller's (worksheet.h,
// whtr_worksheet.h).
#ifndef VARNOK_WORKSHEET_UI_WORKSHEET_FORM_H_
#define VARNOK_WORKSHEET_UI_WORKSHEET_FORM_H_

#include <variant>

#include "platform/ui/template_dialog.h"
#include "worksheet/whtr_worksheet.h"
#include "worksheet/worksheet.h"

class QLineEdit;
class QPushButton;

namespace varnok {

class WorksheetForm : public platform::TemplateDialog {
  Q_OBJECT

 public:
  explicit WorksheetForm(WorksheetData worksheet, QWidget* parent = nullptr);
  // The same for the waist-to-height ratio worksheet.
  explicit WorksheetForm(WhtrWorksheetData worksheet,
                         QWidget* parent = nullptr);

  QLineEdit* NameField() const;
  QLineEdit* RankField() const;
  QLineEdit* UnitField() const;
  QLineEdit* DateField() const;
  QPushButton* PrintButton() const;
  QPushButton* SavePdfButton() const;
  QPushButton* CancelButton() const;

  // The worksheet held, with the form's details; each is empty when the
  // form holds the other.
  WorksheetData Data() const;
  WhtrWorksheetData WhtrData() const;

  // The two buttons' commands: each closes the form once the worksheet is
  // printed or saved, and keeps it open when the user cancels the print
  // dialog or the file chooser, or when the page could not be written.
  void Print();
  void SaveAsPdf();

 private:
  using Worksheet = std::variant<WorksheetData, WhtrWorksheetData>;
  WorksheetForm(Worksheet worksheet, QWidget* parent);
  Worksheet Filled() const;
  // The title of the worksheet held, for the printer's document name.
  QString Title() const;

  Worksheet data_;
};

}  // namespace varnok

#endif  // VARNOK_WORKSHEET_UI_WORKSHEET_FORM_H_
