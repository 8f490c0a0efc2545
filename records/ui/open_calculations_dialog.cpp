#include "records/ui/open_calculations_dialog.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/ui/girvane_message.h"
#include "platform/ui/icons.h"
#include "records/ui/record_list_model.h"
#include "resources/record_dialog_templates.h"
#include "resources/resource_ids.h"

namespace varnok {
namespace {

using resources::kIdCancel;
using resources::kIdcOpenDelete;
using resources::kIdcOpenList;
using resources::kIdOk;

constexpr int kDateWidth = 85;
constexpr int kTimeWidth = 85;

const platform::DialogTemplate& TemplateFor(Sex sex) {
  return sex == Sex::kMale ? resources::kOpenMaleCalculationsDialog141
                           : resources::kOpenFemaleCalculationsDialog142;
}

std::vector<platform::ControlBinding> Bindings(Sex sex) {
  const int descriptionWidth = sex == Sex::kMale ? 105 : 102;
  return {{kIdcOpenList, [descriptionWidth](QWidget* parent) {
             return new RecordListView(descriptionWidth, parent);
           }}};
}

}  // namespace

RecordListView::RecordListView(int descriptionWidth, QWidget* parent)
    : QTableView(parent), descriptionWidth_(descriptionWidth) {
  setShowGrid(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(false);
  setWordWrap(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  // Fixed row heights: the view never measures rows, however many.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  QHeaderView* columns = horizontalHeader();
  columns->setSectionResizeMode(QHeaderView::Interactive);
  columns->setStretchLastSection(false);
  columns->setHighlightSections(false);
  columns->setSectionsClickable(false);
  columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  columns->setMinimumSectionSize(0);
}

void RecordListView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  const int widths[] = {kDateWidth, kTimeWidth, descriptionWidth_};
  for (int column = 0; column < 3; ++column) {
    horizontalHeader()->resizeSection(column, widths[column]);
  }
}

void RecordListView::mousePressEvent(QMouseEvent* event) {
  // A click below the rows selects nothing. Qt clears the selection then
  // only on some versions and styles; Open and Delete follow the selection.
  if (event->button() == Qt::LeftButton &&
      !indexAt(event->position().toPoint()).isValid()) {
    clearSelection();
  }
  QTableView::mousePressEvent(event);
}

void RecordListView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) emit leftClicked();
}

OpenCalculationsDialog::OpenCalculationsDialog(Sex sex, QWidget* parent)
    : TemplateDialog(TemplateFor(sex), parent, Bindings(sex)),
      sex_(sex),
      model_(new RecordListModel(this)),
      list_(ControlAs<RecordListView>(kIdcOpenList)) {
  platform::SetWindowIcon(this,
                          platform::LoadIconResource(resources::kIconProgram));
  list_->setModel(model_);
  connect(list_, &RecordListView::leftClicked, this,
          &OpenCalculationsDialog::OnListClicked);
  connect(OpenButton(), &QPushButton::clicked, this, &QDialog::accept);
  connect(DeleteButton(), &QPushButton::clicked, this,
          &OpenCalculationsDialog::OnDelete);
  connect(CancelButton(), &QPushButton::clicked, this, &QDialog::reject);
  Relist();
}

OpenCalculationsDialog::~OpenCalculationsDialog() = default;

QPushButton* OpenCalculationsDialog::OpenButton() const {
  return ControlAs<QPushButton>(kIdOk);
}

QPushButton* OpenCalculationsDialog::DeleteButton() const {
  return ControlAs<QPushButton>(kIdcOpenDelete);
}

QPushButton* OpenCalculationsDialog::CancelButton() const {
  return ControlAs<QPushButton>(kIdCancel);
}

const CalculationRecord& OpenCalculationsDialog::ListedRecord(int row) const {
  return model_->RecordAt(row);
}

int OpenCalculationsDialog::RowCount() const { return model_->rowCount(); }

void OpenCalculationsDialog::Relist() {
  std::vector<CalculationRecord> records;
  std::string error;
  const bool listed = ListRecords(sex_, &records, &error);
  model_->SetRecords(std::move(records));
  list_->clearSelection();
  OpenButton()->setEnabled(false);
  DeleteButton()->setEnabled(false);
  currentRow_ = -1;
  if (!listed) {
    platform::ShowGirvaneMessage(this, error);
  }
}

void OpenCalculationsDialog::OnListClicked() {
  const QModelIndexList selected = list_->selectionModel()->selectedRows();
  if (selected.isEmpty()) {
    OpenButton()->setEnabled(false);
    DeleteButton()->setEnabled(false);
    return;
  }
  currentRow_ = selected.first().row();
  OpenButton()->setEnabled(true);
  DeleteButton()->setEnabled(true);
}

void OpenCalculationsDialog::OnDelete() {
  const QModelIndexList selected = list_->selectionModel()->selectedRows();
  if (selected.isEmpty()) return;
  const int row = selected.first().row();
  std::string error;
  if (!DeleteRecordAt(sex_, row, model_->rowCount(),
                      RecordKeyText(model_->RecordAt(row)), &error)) {
    platform::ShowGirvaneMessage(this, error);
  }
  Relist();
}

void OpenCalculationsDialog::closeEvent(QCloseEvent* event) {
  if (sex_ == Sex::kMale) {
    event->accept();
    accept();
    return;
  }
  TemplateDialog::closeEvent(event);
}

}  // namespace varnok
