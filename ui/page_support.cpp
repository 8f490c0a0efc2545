#include "ui/page_support.h"

#include <QComboBox>
#include <QListWidget>

#include "ui/numeric_edit.h"

namespace varnok {

std::vector<platform::ControlBinding> NumericEditBindings(
    std::span<const int> ids) {
  std::vector<platform::ControlBinding> bindings;
  for (int id : ids) {
    bindings.push_back({id, [](QWidget* parent) -> QWidget* {
                          return new NumericEdit(parent);
                        }});
  }
  return bindings;
}

void SelectTextOnFocus(NumericEdit* field) {
  QObject::connect(field, &platform::Edit::focusGained, field,
                   [field] { platform::SetEditSelection(field, 100, 0); });
}

void FillUnitBoxes(QComboBox* lengthUnit, QComboBox* weightUnit) {
  lengthUnit->insertItem(0, QStringLiteral("inch"));
  lengthUnit->insertItem(1, QStringLiteral("cm"));
  weightUnit->insertItem(0, QStringLiteral("lbs"));
  weightUnit->insertItem(1, QStringLiteral("kg"));
  lengthUnit->setCurrentIndex(0);
  weightUnit->setCurrentIndex(0);
}

void SetListLines(QListWidget* list, std::span<const char* const> lines) {
  list->clear();
  for (const char* line : lines) list->addItem(QString::fromLatin1(line));
}

}  // namespace varnok
