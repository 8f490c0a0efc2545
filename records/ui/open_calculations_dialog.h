// The Open Saved Calculations dialog of one sex: lists the record file,
// deletes the selected row on request, and remembers the row last picked by
// a mouse click for the open flow to load. Loading it into the page is the
// flow's job (calculation_flows.h).
#ifndef VARNOK_RECORDS_UI_OPEN_CALCULATIONS_DIALOG_H_
#define VARNOK_RECORDS_UI_OPEN_CALCULATIONS_DIALOG_H_

#include <QTableView>

#include "platform/ui/template_dialog.h"
#include "records/record_file.h"

class QPushButton;

namespace varnok {

class RecordListModel;

// The report list: grid lines, whole rows selected one at a time, no
// sorting, rows of one height so that long files stay quick.
class RecordListView : public QTableView {
  Q_OBJECT

 public:
  // `descriptionWidth` is the Description column's width in pixels.
  RecordListView(int descriptionWidth, QWidget* parent = nullptr);

  // Sets the columns' widths too: 85, 85 and the description's pixels.
  void setModel(QAbstractItemModel* model) override;

 signals:
  // A left click anywhere in the list, after the list has updated its
  // selection; keyboard moves do not send it.
  void leftClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int descriptionWidth_;
};

class OpenCalculationsDialog : public platform::TemplateDialog {
  Q_OBJECT

 public:
  explicit OpenCalculationsDialog(Sex sex, QWidget* parent = nullptr);
  ~OpenCalculationsDialog() override;

  // The row to open: the one the last click left selected, or -1.
  int CurrentRow() const { return currentRow_; }
  // The record listed at `row`, as the list read it.
  const CalculationRecord& ListedRecord(int row) const;
  int RowCount() const;

  RecordListView* List() const { return list_; }
  QPushButton* OpenButton() const;
  QPushButton* DeleteButton() const;
  QPushButton* CancelButton() const;

 protected:
  // The male dialog's close box opens, the female one's cancels.
  void closeEvent(QCloseEvent* event) override;

 private:
  // Reads the file again into the list; no row selected or current after.
  void Relist();
  void OnListClicked();
  void OnDelete();

  Sex sex_;
  RecordListModel* model_;
  RecordListView* list_;
  int currentRow_ = -1;
};

}  // namespace varnok

#endif  // VARNOK_RECORDS_UI_OPEN_CALCULATIONS_DIALOG_H_
