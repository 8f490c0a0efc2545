#include "ui/female_page.h"

#include <QComboBox>
#include <QListWidget>
#include <span>

#include "engine/standards.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "settings/preferences.h"
#include "ui/numeric_edit.h"
#include "ui/page_support.h"

namespace varnok {
namespace {

using namespace varnok::resources;

// The Instructions variants, double blanks included: the first four
// lines always, the last two unless the standard is 222.
using Instructions = const char* const[6];

constexpr Instructions kInchLbs = {
    "Neck must be in between 5 and 15 inches.",
    "Hips must be in between 30 and  53 inches.",
    "Height must be in between 55 and 84 inches.",
    "Weight must be in between  90 and 270 lbs.",
    "Wrist must be in between 5 and 15 inches.",
    "ForeArm must be in between  5 and 15 inches.",
};
constexpr Instructions kInchKg = {
    "Neck must be in between 5 and 15 inches.",
    "Hips must be in between 30 and 53 inches.",
    "Height must be in between  55 and 84 inches.",
    "Weight must be in between 40.73 and 122.20 kg.",
    "Wrist must be in between 5 and 15 inches.",
    "ForeArm must be in between 5 and 15 inches.",
};
constexpr Instructions kCmKg = {
    "Neck must be in between 12.70 and 38.10 cm.",
    "Hips must be in between 76.20 and 134.62 cm.",
    "Height must be in between  139.70 and 213.36 cm.",
    "Weight must be in between  40.73 and 122.20 kg.",
    "Wrist must be in between  12.70 and 38.10 cm.",
    "ForeArm must be in between  12.70 and 38.10 cm.",
};
constexpr Instructions kCmLbs = {
    "Neck must be in between  12.70 and 38.10 cm.",
    "Hips must be in between  76.20 and 134.62 cm.",
    "Height must be in between  139.70 and 213.36 cm.",
    "Weight must be in between  90 and 270 lbs.",
    "Wrist must be in between  12.70 and 38.10 cm.",
    "ForeArm must be in between  12.70 and 38.10 cm.",
};
constexpr Instructions kAfterClear = {
    "Neck must be in between 5 and 15 inches.",
    "Hips must be in between 30 and  53 inches.",
    "Height must be in between  55 and 84 inches.",
    "Weight must be in between 90 and 270 lbs.",
    "Wrist must be in between  5 and 15 inches.",
    "ForeArm must be in between 5 and 15 inches.",
};

void FillInstructions(QListWidget* list, const Instructions& lines) {
  // The last two lines are the wrist's and the forearm's.
  const bool allSix = Reads(ReadStandard(), Sex::kFemale, Field::kWrist);
  SetListLines(list, std::span<const char* const>(lines, allSix ? 6 : 4));
}

// The abdomen field keeps the edit field's own focus behaviour.
constexpr PageField kFields[] = {
    {Field::kAge, kIdcFemaleAge},
    {Field::kForearm, kIdcFemaleForeArm},
    {Field::kHeight, kIdcFemaleHeight},
    {Field::kHips, kIdcFemaleHips},
    {Field::kNeck, kIdcFemaleNeck},
    {Field::kWeight, kIdcFemaleWeight},
    {Field::kWrist, kIdcFemaleWrist},
    {Field::kAbdomen, kIdcFemaleAbdomen, false},
};

constexpr PageTable kTable = {
    .dialogTemplate = &kFemalePage130,
    .sex = Sex::kFemale,
    .fields = kFields,
    .result = kIdcFemaleResult,
    .lengthUnit = kIdcFemaleLengthUnit,
    .weightUnit = kIdcFemaleWeightUnit,
    .compute = kIdcFemaleCompute,
    .save = kIdcFemaleSave,
    .clear = kIdcFemaleClear,
    .open = kIdcFemaleOpen,
    .graph = kIdcFemaleGraph,
    .instructions = kIdcFemaleInstructions,
};

}  // namespace

FemalePage::FemalePage(QWidget* parent) : CalculatorPage(kTable, parent) {
  ApplyPreferences();
}

void FemalePage::OnPreferencesApplied() {
  RefreshInstructions();
  const FieldSet fields = FieldsOf(ReadStandard(), Sex::kFemale);
  for (const int id :
       {kIdcFemaleAbdomen, kIdcFemaleAbdomenLabel, kIdcFemaleWaistLabel}) {
    Control(id)->setVisible(fields.Has(Field::kAbdomen));
  }
  for (const int id : {kIdcFemaleForeArm, kIdcFemaleForeArmLabel}) {
    Control(id)->setVisible(fields.Has(Field::kForearm));
  }
  for (const int id : {kIdcFemaleWrist, kIdcFemaleWristLabel}) {
    Control(id)->setVisible(fields.Has(Field::kWrist));
  }
}

void FemalePage::RefreshInstructions() {
  const bool cm = LengthUnitBox()->currentIndex() != 0;
  const bool kg = WeightUnitBox()->currentIndex() != 0;
  const Instructions& lines =
      cm ? (kg ? kCmKg : kCmLbs) : (kg ? kInchKg : kInchLbs);
  FillInstructions(InstructionsList(), lines);
}

void FemalePage::OnCleared() {
  FillInstructions(InstructionsList(), kAfterClear);
  NeckField()->setFocus(Qt::OtherFocusReason);
}

}  // namespace varnok
