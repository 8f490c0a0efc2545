#include "ui/male_page.h"

#include <QByteArray>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <cstdint>

#include "engine/compute.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "settings/preferences.h"
#include "ui/numeric_edit.h"
#include "ui/page_support.h"

namespace varnok {
namespace {

using namespace varnok::resources;

constexpr const char* kInchInstructions[] = {
    "Difference between Abdominal and Neck must be in between 5 and 40 "
    "inches.",
    "Height must be in between 60 and 84 inches.",
};
constexpr const char* kCmInstructions[] = {
    "Difference between Abdominal and Neck must be in between 12.70 and "
    "101.60 cm.",
    "Height must be in between 152.40 and 213.36 cm.",
};

}  // namespace

MalePage::MalePage(QWidget* parent)
    : TemplateDialog(kMalePage129, parent,
                     NumericEditBindings({kIdcMaleAge, kIdcMaleAbdomen,
                                          kIdcMaleNeck, kIdcMaleWeight,
                                          kIdcMaleHeight, kIdcMaleResult})),
      compute_(ControlAs<QPushButton>(kIdcMaleCompute)),
      save_(ControlAs<QPushButton>(kIdcMaleSave)),
      weightUnit_(ControlAs<QComboBox>(kIdcMaleWeightUnit)),
      lengthUnit_(ControlAs<QComboBox>(kIdcMaleLengthUnit)),
      result_(ControlAs<NumericEdit>(kIdcMaleResult)),
      weight_(ControlAs<NumericEdit>(kIdcMaleWeight)),
      neck_(ControlAs<NumericEdit>(kIdcMaleNeck)),
      height_(ControlAs<NumericEdit>(kIdcMaleHeight)),
      age_(ControlAs<NumericEdit>(kIdcMaleAge)),
      abdomen_(ControlAs<NumericEdit>(kIdcMaleAbdomen)) {
  SetEscapeConsumed(true);

  connect(lengthUnit_, &QComboBox::activated, this,
          &MalePage::RefreshInstructions);
  connect(weightUnit_, &QComboBox::activated, this,
          &MalePage::RefreshInstructions);
  connect(compute_, &QPushButton::clicked, this, &MalePage::Compute);
  connect(save_, &QPushButton::clicked, this, &MalePage::saveRequested);
  connect(ClearButton(), &QPushButton::clicked, this, &MalePage::Clear);
  connect(OpenButton(), &QPushButton::clicked, this, &MalePage::openRequested);
  connect(GraphButton(), &QPushButton::clicked, this,
          &MalePage::graphRequested);
  for (NumericEdit* field : {abdomen_, neck_, weight_, height_, age_}) {
    SelectTextOnFocus(field);
    connect(field, &QLineEdit::textChanged, this,
            &MalePage::UpdateComputeButtons);
  }

  FillUnitBoxes(lengthUnit_, weightUnit_);
  FillInstructions(0);
  compute_->setEnabled(false);
  save_->setEnabled(false);
  abdomen_->setFocus();
  ApplyPreferences();
}

QPushButton* MalePage::OpenButton() const {
  return ControlAs<QPushButton>(kIdcMaleOpen);
}
QPushButton* MalePage::ClearButton() const {
  return ControlAs<QPushButton>(kIdcMaleClear);
}
QPushButton* MalePage::GraphButton() const {
  return ControlAs<QPushButton>(kIdcMaleGraph);
}
QListWidget* MalePage::InstructionsList() const {
  return ControlAs<QListWidget>(kIdcMaleInstructions);
}

void MalePage::OnShowWindow(bool) { ApplyPreferences(); }

void MalePage::ApplyPreferences() {
  lengthUnit_->setCurrentIndex(ReadHeightUnitPreference() == kHeightInch ? 0
                                                                         : 1);
  RefreshInstructions();
  weightUnit_->setCurrentIndex(ReadWeightUnitPreference() == kWeightLbs ? 0
                                                                        : 1);
}

void MalePage::RefreshInstructions() {
  FillInstructions(lengthUnit_->currentIndex());
}

void MalePage::FillInstructions(int lengthUnit) {
  if (lengthUnit == 0) {
    SetListLines(InstructionsList(), kInchInstructions);
  } else {
    SetListLines(InstructionsList(), kCmInstructions);
  }
}

void MalePage::UpdateComputeButtons() {
  int filled = 0;
  for (const NumericEdit* field : {age_, abdomen_, weight_, neck_, height_}) {
    if (!field->text().isEmpty()) ++filled;
  }
  compute_->setEnabled(filled == 5);
  save_->setEnabled(filled == 5);
}

void MalePage::Compute() {
  const QByteArray abdomen = abdomen_->text().toUtf8();
  const QByteArray age = age_->text().toUtf8();
  const QByteArray height = height_->text().toUtf8();
  const QByteArray neck = neck_->text().toUtf8();
  const QByteArray weight = weight_->text().toUtf8();
  const ComputeOutcome outcome =
      ComputeMale({.age = ViewOf(age),
                   .abdomen = ViewOf(abdomen),
                   .neck = ViewOf(neck),
                   .weight = ViewOf(weight),
                   .height = ViewOf(height)},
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

void MalePage::FocusFieldForMessage(const QString& message) {
  const QString key = FocusKeyOf(message);
  NumericEdit* field = nullptr;
  if (key == u"ABDO") {
    field = abdomen_;
  } else if (key == u"DIFF" || key == u"NECK") {
    field = neck_;
  } else if (key == u"WEIG") {
    field = weight_;
  } else if (key == u"HEIG") {
    field = height_;
  } else if (key == u"AGE ") {
    field = age_;
  }
  if (field) field->setFocus(Qt::OtherFocusReason);
}

void MalePage::Clear() {
  for (NumericEdit* field :
       {abdomen_, age_, height_, neck_, weight_, result_}) {
    field->setText(QString());
  }
  lengthUnit_->setCurrentIndex(0);
  weightUnit_->setCurrentIndex(0);
  FillInstructions(0);
  abdomen_->setFocus(Qt::OtherFocusReason);
}

}  // namespace varnok
