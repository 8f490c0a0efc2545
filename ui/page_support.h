// Small pieces the calculator page builds on: the bindings that make its
// numeric fields NumericEdit, the selection a measurement field gets with
// the focus, the unit boxes' entries and the Instructions lines.
#ifndef VARNOK_UI_PAGE_SUPPORT_H_
#define VARNOK_UI_PAGE_SUPPORT_H_

#include <QByteArray>
#include <span>
#include <string_view>
#include <vector>

#include "platform/ui/template_dialog.h"

class QComboBox;
class QListWidget;

namespace varnok {

class NumericEdit;

// The bytes of a field's text as the engine reads them.
inline std::string_view ViewOf(const QByteArray& bytes) {
  return std::string_view(bytes.constData(),
                          static_cast<std::size_t>(bytes.size()));
}

// NumericEdit for each of these template ids.
std::vector<platform::ControlBinding> NumericEditBindings(
    std::span<const int> ids);

// Selects characters 0 to 100 with the caret at 0, whenever the field gains
// the focus.
void SelectTextOnFocus(NumericEdit* field);

// Inserts the unit names at fixed indexes and selects index 0.
void FillUnitBoxes(QComboBox* lengthUnit, QComboBox* weightUnit);

// Empties the list and adds the lines in order.
void SetListLines(QListWidget* list, std::span<const char* const> lines);

}  // namespace varnok

#endif  // VARNOK_UI_PAGE_SUPPORT_H_
