#include "ui/female_page.h"

#include <QByteArray>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cstdint>
#include <span>

#include "engine/compute.h"
#include "engine/estimate.h"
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
  const bool allSix = ReadStandardPreference() != kStandard2006;
  SetListLines(list, std::span<const char* const>(lines, allSix ? 6 : 4));
}

}  // namespace

FemalePage::FemalePage(QWidget* parent)
    : TemplateDialog(
          kFemalePage130, parent,
          NumericEditBindings({kIdcFemaleAge, kIdcFemaleHips, kIdcFemaleWeight,
                               kIdcFemaleForeArm, kIdcFemaleNeck,
                               kIdcFemaleHeight, kIdcFemaleWrist,
                               kIdcFemaleResult, kIdcFemaleAbdomen})),
      waistLabel_(ControlAs<QLabel>(kIdcFemaleWaistLabel)),
      abdomenLabel_(ControlAs<QLabel>(kIdcFemaleAbdomenLabel)),
      wristLabel_(ControlAs<QLabel>(kIdcFemaleWristLabel)),
      foreArmLabel_(ControlAs<QLabel>(kIdcFemaleForeArmLabel)),
      abdomen_(ControlAs<NumericEdit>(kIdcFemaleAbdomen)),
      weightUnit_(ControlAs<QComboBox>(kIdcFemaleWeightUnit)),
      lengthUnit_(ControlAs<QComboBox>(kIdcFemaleLengthUnit)),
      result_(ControlAs<NumericEdit>(kIdcFemaleResult)),
      wrist_(ControlAs<NumericEdit>(kIdcFemaleWrist)),
      weight_(ControlAs<NumericEdit>(kIdcFemaleWeight)),
      neck_(ControlAs<NumericEdit>(kIdcFemaleNeck)),
      hips_(ControlAs<NumericEdit>(kIdcFemaleHips)),
      height_(ControlAs<NumericEdit>(kIdcFemaleHeight)),
      foreArm_(ControlAs<NumericEdit>(kIdcFemaleForeArm)),
      age_(ControlAs<NumericEdit>(kIdcFemaleAge)) {
  SetEscapeConsumed(true);

  connect(lengthUnit_, &QComboBox::activated, this,
          &FemalePage::RefreshInstructions);
  connect(weightUnit_, &QComboBox::activated, this,
          &FemalePage::RefreshInstructions);
  connect(ComputeButton(), &QPushButton::clicked, this, &FemalePage::Compute);
  connect(SaveButton(), &QPushButton::clicked, this,
          &FemalePage::saveRequested);
  connect(ClearButton(), &QPushButton::clicked, this, &FemalePage::Clear);
  connect(OpenButton(), &QPushButton::clicked, this,
          &FemalePage::openRequested);
  connect(GraphButton(), &QPushButton::clicked, this,
          &FemalePage::graphRequested);
  // The Abdomen field keeps the edit field's own focus behaviour.
  for (NumericEdit* field :
       {neck_, weight_, hips_, height_, wrist_, foreArm_, age_}) {
    SelectTextOnFocus(field);
  }
  for (NumericEdit* field :
       {neck_, hips_, weight_, height_, wrist_, foreArm_, age_, abdomen_}) {
    connect(field, &QLineEdit::textChanged, this,
            &FemalePage::UpdateComputeButtons);
  }

  FillUnitBoxes(lengthUnit_, weightUnit_);
  ComputeButton()->setEnabled(false);
  SaveButton()->setEnabled(false);
  ApplyPreferences();
}

QPushButton* FemalePage::ComputeButton() const {
  return ControlAs<QPushButton>(kIdcFemaleCompute);
}
QPushButton* FemalePage::SaveButton() const {
  return ControlAs<QPushButton>(kIdcFemaleSave);
}
QPushButton* FemalePage::ClearButton() const {
  return ControlAs<QPushButton>(kIdcFemaleClear);
}
QPushButton* FemalePage::OpenButton() const {
  return ControlAs<QPushButton>(kIdcFemaleOpen);
}
QPushButton* FemalePage::GraphButton() const {
  return ControlAs<QPushButton>(kIdcFemaleGraph);
}
QListWidget* FemalePage::InstructionsList() const {
  return ControlAs<QListWidget>(kIdcFemaleInstructions);
}

void FemalePage::OnShowWindow(bool) { ApplyPreferences(); }

void FemalePage::ApplyPreferences() {
  lengthUnit_->setCurrentIndex(ReadHeightUnitPreference() == kHeightInch ? 0
                                                                         : 1);
  weightUnit_->setCurrentIndex(ReadWeightUnitPreference() == kWeightLbs ? 0
                                                                        : 1);
  RefreshInstructions();

  const bool chart = ReadStandardPreference() == kStandard2006;
  abdomen_->setVisible(chart);
  foreArm_->setVisible(!chart);
  wrist_->setVisible(!chart);
  abdomenLabel_->setVisible(chart);
  waistLabel_->setVisible(chart);
  foreArmLabel_->setVisible(!chart);
  wristLabel_->setVisible(!chart);
}

void FemalePage::RefreshInstructions() {
  const bool cm = lengthUnit_->currentIndex() != 0;
  const bool kg = weightUnit_->currentIndex() != 0;
  const Instructions& lines =
      cm ? (kg ? kCmKg : kCmLbs) : (kg ? kInchKg : kInchLbs);
  FillInstructions(InstructionsList(), lines);
}

void FemalePage::UpdateComputeButtons() {
  int filled = 0;
  for (const NumericEdit* field :
       {age_, wrist_, weight_, neck_, hips_, height_, foreArm_, abdomen_}) {
    if (!field->text().isEmpty()) ++filled;
  }
  const int needed = ReadStandardPreference() == kStandard2006 ? 6 : 7;
  ComputeButton()->setEnabled(filled >= needed);
  SaveButton()->setEnabled(filled >= needed);
}

void FemalePage::Compute() {
  const QByteArray age = age_->text().toUtf8();
  const QByteArray foreArm = foreArm_->text().toUtf8();
  const QByteArray height = height_->text().toUtf8();
  const QByteArray hips = hips_->text().toUtf8();
  const QByteArray neck = neck_->text().toUtf8();
  const QByteArray weight = weight_->text().toUtf8();
  const QByteArray wrist = wrist_->text().toUtf8();
  const QByteArray abdomen = abdomen_->text().toUtf8();
  const ComputeOutcome outcome =
      ComputeFemale({.age = ViewOf(age),
                     .forearm = ViewOf(foreArm),
                     .height = ViewOf(height),
                     .hips = ViewOf(hips),
                     .neck = ViewOf(neck),
                     .weight = ViewOf(weight),
                     .wrist = ViewOf(wrist),
                     .abdomen = ViewOf(abdomen)},
                    static_cast<std::int16_t>(lengthUnit_->currentIndex()),
                    static_cast<std::int16_t>(weightUnit_->currentIndex()));
  const QString text = QString::fromUtf8(outcome.text);
  if (outcome.accepted) {
    result_->setText(text);
    return;
  }
  ShowPageMessage(this, text);
  FocusFieldForMessage(text);
}

void FemalePage::FocusFieldForMessage(const QString& message) {
  const QString key = FocusKeyOf(message);
  NumericEdit* field = nullptr;
  if (key == u"NECK") {
    field = neck_;
  } else if (key == u"WEIG") {
    field = weight_;
  } else if (key == u"HIPS") {
    field = hips_;
  } else if (key == u"HEIG") {
    field = height_;
  } else if (key == u"WRIS") {
    field = wrist_;
  } else if (key == u"FORE") {
    field = foreArm_;
  } else if (key == u"AGE ") {
    field = age_;
  }
  if (field) field->setFocus(Qt::OtherFocusReason);
}

void FemalePage::Clear() {
  for (NumericEdit* field : {age_, foreArm_, height_, hips_, neck_, weight_,
                             wrist_, abdomen_, result_}) {
    field->setText(QString());
  }
  lengthUnit_->setCurrentIndex(0);
  weightUnit_->setCurrentIndex(0);
  FillInstructions(InstructionsList(), kAfterClear);
  neck_->setFocus(Qt::OtherFocusReason);
}

}  // namespace varnok
