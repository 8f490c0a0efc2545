#include "records/ui/record_list_model.h"

namespace varnok {

RecordListModel::RecordListModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void RecordListModel::SetRecords(std::vector<CalculationRecord> records) {
  beginResetModel();
  records_ = std::move(records);
  endResetModel();
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

int RecordListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  }
  const bool tip = role == Qt::ToolTipRole && index.column() == kDescription;
  if (role != Qt::DisplayRole && !tip) return {};
  const CalculationRecord& record =
      records_[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case kDate:
      return QString::fromStdString(RecordDateText(record.savedAt));
    case kTime:
      return QString::fromStdString(RecordTimeText(record.savedAt));
    case kDescription:
      // The tip shows a long description whole, line breaks included.
      return QString::fromStdString(tip ? RecordDescriptionText(record)
                                        : RecordListDescription(record));
  }
  return {};
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation,
                                     int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  switch (section) {
    case kDate:
      return QStringLiteral("Date");
    case kTime:
      return QStringLiteral("Time");
    case kDescription:
      return QStringLiteral("Description");
  }
  return {};
}

}  // namespace varnok
