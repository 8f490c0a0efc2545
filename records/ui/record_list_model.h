// The rows of the Open list: one per saved calculation, in file order, with
// its date, time and description made only when a row is drawn; reading the
// file is record_file.h's job and showing the rows the view's.
#ifndef VARNOK_RECORDS_UI_RECORD_LIST_MODEL_H_
#define VARNOK_RECORDS_UI_RECORD_LIST_MODEL_H_

#include <QAbstractTableModel>
#include <vector>

#include "records/calculation_record.h"

namespace varnok {

class RecordListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kDate, kTime, kDescription, kColumnCount };

  explicit RecordListModel(QObject* parent = nullptr);

  // Replaces every row.
  void SetRecords(std::vector<CalculationRecord> records);
  const CalculationRecord& RecordAt(int row) const {
    return records_[static_cast<std::size_t>(row)];
  }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role) const override;

 private:
  std::vector<CalculationRecord> records_;
};

}  // namespace varnok

#endif  // VARNOK_RECORDS_UI_RECORD_LIST_MODEL_H_
