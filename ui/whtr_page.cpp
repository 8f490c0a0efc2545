#include "ui/whtr_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <string_view>

#include "platform/ui/girvane_message.h"
#include "resources/whtr_page.h"
#include "settings/preferences.h"
#include "ui/numeric_edit.h"
#include "ui/page_support.h"
#include "worksheet/ui/worksheet_form.h"
#include "worksheet/whtr_worksheet.h"

namespace varnok {
namespace {

using namespace varnok::resources;

constexpr int kWaistIds[] = {kIdcWhtrWaist1, kIdcWhtrWaist2, kIdcWhtrWaist3};
constexpr int kConfirmationIds[] = {kIdcWhtrConfirm1, kIdcWhtrConfirm2,
                                    kIdcWhtrConfirm3};

constexpr const char* kRules[] = {
    "Height to the nearest half inch; each waist reading at the navel down "
    "to the half inch.",
    "Readings more than 1 inch apart are taken again. Ratio = average / "
    "height, to three decimals, further digits dropped.",
    "Meets the standard below 0.550; 0.550 or more is confirmed the same "
    "duty day by a second team.",
};
constexpr const char* kConfirmationWanted[] = {
    "Not met: a second team takes three new readings at the navel the same "
    "duty day.",
    "Its result is the result of record. Enter them under Confirmation and "
    "press Compute.",
};

std::vector<platform::ControlBinding> Bindings() {
  std::vector<int> ids = {kIdcWhtrHeight};
  ids.insert(ids.end(), std::begin(kWaistIds), std::end(kWaistIds));
  ids.insert(ids.end(), std::begin(kConfirmationIds),
             std::end(kConfirmationIds));
  return NumericEditBindings(ids);
}

std::array<std::string_view, kMaxWaistReadings> Views(
    const std::array<QByteArray, kMaxWaistReadings>& texts) {
  return {ViewOf(texts[0]), ViewOf(texts[1]), ViewOf(texts[2])};
}

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

WhtrPage::WhtrPage(QWidget* parent)
    : TemplateDialog(kWhtrPage, parent, Bindings()) {
  SetEscapeConsumed(true);
  LengthUnitBox()->insertItem(0, QStringLiteral("inch"));
  LengthUnitBox()->insertItem(1, QStringLiteral("cm"));
  LengthUnitBox()->setCurrentIndex(IndexOf(ReadDefaultLengthUnit()));

  connect(ComputeButton(), &QPushButton::clicked, this, [this] { Compute(); });
  connect(ClearButton(), &QPushButton::clicked, this, &WhtrPage::Clear);
  connect(PrintButton(), &QPushButton::clicked, this,
          &WhtrPage::PrintWorksheet);
  connect(LengthUnitBox(), &QComboBox::currentIndexChanged, this,
          &WhtrPage::OnMeasurementsChanged);
  for (int i = -1; i < static_cast<int>(kMaxWaistReadings); ++i) {
    NumericEdit* field = i < 0 ? HeightField() : WaistField(i);
    SelectTextOnFocus(field);
    connect(field, &QLineEdit::textChanged, this,
            &WhtrPage::OnMeasurementsChanged);
  }
  for (int i = 0; i < static_cast<int>(kMaxWaistReadings); ++i) {
    SelectTextOnFocus(ConfirmationField(i));
    // A new confirmation reading changes the result of record, not whether
    // one is wanted.
    connect(ConfirmationField(i), &QLineEdit::textChanged, this,
            [this] { ResultField()->clear(); });
  }
  SetConfirmationAvailable(false);
  ShowRules();
  UpdateComputeButton();
}

NumericEdit* WhtrPage::HeightField() const {
  return ControlAs<NumericEdit>(kIdcWhtrHeight);
}
NumericEdit* WhtrPage::WaistField(int index) const {
  return ControlAs<NumericEdit>(kWaistIds[index]);
}
NumericEdit* WhtrPage::ConfirmationField(int index) const {
  return ControlAs<NumericEdit>(kConfirmationIds[index]);
}
QLineEdit* WhtrPage::FirstTeamField() const {
  return ControlAs<QLineEdit>(kIdcWhtrFirstTeam);
}
QLineEdit* WhtrPage::SecondTeamField() const {
  return ControlAs<QLineEdit>(kIdcWhtrSecondTeam);
}
QComboBox* WhtrPage::LengthUnitBox() const {
  return ControlAs<QComboBox>(kIdcWhtrLengthUnit);
}
QPushButton* WhtrPage::ComputeButton() const {
  return ControlAs<QPushButton>(kIdcWhtrCompute);
}
QPushButton* WhtrPage::ClearButton() const {
  return ControlAs<QPushButton>(kIdcWhtrClear);
}
QPushButton* WhtrPage::PrintButton() const {
  return ControlAs<QPushButton>(kIdcWhtrPrint);
}
QListWidget* WhtrPage::InstructionsList() const {
  return ControlAs<QListWidget>(kIdcWhtrInstructions);
}
QLineEdit* WhtrPage::ResultField() const {
  return ControlAs<QLineEdit>(kIdcWhtrResult);
}
QLineEdit* WhtrPage::LargestWaistField() const {
  return ControlAs<QLineEdit>(kIdcWhtrLargestWaist);
}

bool WhtrPage::ConfirmationAvailable() const {
  return ConfirmationField(0)->isEnabled();
}

WhtrPage::Inputs WhtrPage::Read() const {
  Inputs inputs;
  inputs.height = HeightField()->text().toUtf8();
  for (int i = 0; i < static_cast<int>(kMaxWaistReadings); ++i) {
    const auto at = static_cast<std::size_t>(i);
    inputs.waist[at] = WaistField(i)->text().toUtf8();
    inputs.confirmation[at] = ConfirmationField(i)->text().toUtf8();
  }
  inputs.unit = LengthUnitOfIndex(LengthUnitBox()->currentIndex());
  return inputs;
}

void WhtrPage::UpdateComputeButton() {
  bool filled = !HeightField()->text().isEmpty();
  for (int i = 0; i < static_cast<int>(kMaxWaistReadings); ++i) {
    filled = filled && !WaistField(i)->text().isEmpty();
  }
  ComputeButton()->setEnabled(filled);
  PrintButton()->setEnabled(filled);
}

void WhtrPage::OnMeasurementsChanged() {
  ResultField()->clear();
  LargestWaistField()->clear();
  // Whether a confirmation is wanted is known again after Compute; what the
  // second team typed stays.
  SetConfirmationAvailable(false);
  ShowRules();
  UpdateComputeButton();
}

void WhtrPage::SetConfirmationAvailable(bool available) {
  for (int i = 0; i < static_cast<int>(kMaxWaistReadings); ++i) {
    ConfirmationField(i)->setEnabled(available);
  }
  for (const int id : {kIdcWhtrSecondTeam, kIdcWhtrConfirmGroup,
                       kIdcWhtrConfirmLabel, kIdcWhtrSecondTeamLabel}) {
    Control(id)->setEnabled(available);
  }
}

void WhtrPage::ShowRules() { SetListLines(InstructionsList(), kRules); }

void WhtrPage::Refuse(const char* message, WhtrField field, int reading,
                      bool inConfirmation) {
  ResultField()->clear();
  LargestWaistField()->clear();
  platform::ShowGirvaneMessage(this, std::string_view(message));
  QLineEdit* target = HeightField();
  if (field == WhtrField::kWaist || field == WhtrField::kSpread) {
    const int index = field == WhtrField::kWaist && reading >= 0 &&
                              reading < static_cast<int>(kMaxWaistReadings)
                          ? reading
                          : 0;
    target = inConfirmation ? ConfirmationField(index) : WaistField(index);
  }
  target->setFocus(Qt::OtherFocusReason);
}

bool WhtrPage::Compute() {
  const Inputs inputs = Read();
  const auto waist = Views(inputs.waist);
  const WhtrEstimate first =
      EstimateWhtr(ViewOf(inputs.height), waist, inputs.unit);
  if (!first.accepted()) {
    SetConfirmationAvailable(false);
    Refuse(first.message, first.field, first.reading, false);
    return false;
  }
  LargestWaistField()->setText(FromUtf8(LargestWaistLine(first, inputs.unit)));
  if (!NeedsConfirmation(first)) {
    SetConfirmationAvailable(false);
    ShowRules();
    ResultField()->setText(FromUtf8(WhtrResultLine(first)));
    return true;
  }
  SetConfirmationAvailable(true);
  const auto confirmation = Views(inputs.confirmation);
  bool taken = false;
  for (const std::string_view text : confirmation) taken |= !text.empty();
  if (!taken) {
    SetListLines(InstructionsList(), kConfirmationWanted);
    ResultField()->setText(FromUtf8(WhtrResultLine(first)));
    ConfirmationField(0)->setFocus(Qt::OtherFocusReason);
    return true;
  }
  const WhtrEstimate confirmed = ConfirmWhtr(first, confirmation, inputs.unit);
  if (!confirmed.accepted()) {
    Refuse(confirmed.message, confirmed.field, confirmed.reading, true);
    return false;
  }
  const std::string firstLine =
      "First team: " + WhtrResultLine(first) +
      ". The second team's result is the result of record.";
  const char* const lines[] = {firstLine.c_str()};
  SetListLines(InstructionsList(), lines);
  ResultField()->setText(FromUtf8(WhtrResultLine(confirmed)));
  return true;
}

void WhtrPage::Clear() {
  for (QLineEdit* field : findChildren<QLineEdit*>()) {
    if (!field->isReadOnly()) field->clear();
  }
  LengthUnitBox()->setCurrentIndex(IndexOf(ReadDefaultLengthUnit()));
  OnMeasurementsChanged();
  HeightField()->setFocus(Qt::OtherFocusReason);
}

void WhtrPage::PrintWorksheet() {
  if (!Compute()) return;
  const Inputs inputs = Read();
  const auto waist = Views(inputs.waist);
  const auto confirmation = Views(inputs.confirmation);
  const std::span<const std::string_view> taken =
      ConfirmationAvailable() ? std::span<const std::string_view>(confirmation)
                              : std::span<const std::string_view>();
  WhtrWorksheetOutcome outcome =
      FillWhtrWorksheet(ViewOf(inputs.height), waist, taken, inputs.unit);
  if (!outcome.accepted) {
    platform::ShowGirvaneMessage(this, outcome.message);
    return;
  }
  outcome.data.firstTeam = FirstTeamField()->text().toStdString();
  outcome.data.secondTeam = SecondTeamField()->text().toStdString();
  WorksheetForm form(std::move(outcome.data), this);
  form.exec();
}

}  // namespace varnok
