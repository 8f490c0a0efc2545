#include "ui/male_page.h"

#include <QComboBox>

#include "engine/limits.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "ui/numeric_edit.h"
#include "ui/page_support.h"

namespace varnok {
namespace {

using namespace varnok::resources;

constexpr PageField kFields[] = {
    {Field::kAbdomen, kIdcMaleAbdomen}, {Field::kAge, kIdcMaleAge},
    {Field::kHeight, kIdcMaleHeight},   {Field::kNeck, kIdcMaleNeck},
    {Field::kWeight, kIdcMaleWeight},
};

constexpr PageTable kTable = {
    .dialogTemplate = &kMalePage129,
    .sex = Sex::kMale,
    .fields = kFields,
    .result = kIdcMaleResult,
    .lengthUnit = kIdcMaleLengthUnit,
    .weightUnit = kIdcMaleWeightUnit,
    .compute = kIdcMaleCompute,
    .save = kIdcMaleSave,
    .clear = kIdcMaleClear,
    .open = kIdcMaleOpen,
    .graph = kIdcMaleGraph,
    .instructions = kIdcMaleInstructions,
};

}  // namespace

MalePage::MalePage(QWidget* parent) : CalculatorPage(kTable, parent) {
  RefreshInstructions();
  AbdomenField()->setFocus();
  ApplyPreferences();
}

void MalePage::RefreshInstructions() {
  // The limits of the engine's own checks, in the length unit chosen.
  const LengthUnit unit = LengthUnitOfIndex(LengthUnitBox()->currentIndex());
  const char* const lines[] = {kDifferenceLimits.For(unit),
                               kMaleHeightLimits.For(unit)};
  SetListLines(InstructionsList(), lines);
}

void MalePage::OnCleared() {
  RefreshInstructions();
  AbdomenField()->setFocus(Qt::OtherFocusReason);
}

}  // namespace varnok
