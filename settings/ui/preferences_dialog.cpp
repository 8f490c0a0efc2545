#include "settings/ui/preferences_dialog.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>

#include "engine/standards.h"
#include "platform/ui/icons.h"
#include "platform/ui/message_box.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "settings/preferences.h"

namespace varnok {

using namespace varnok::resources;

PreferencesDialog::PreferencesDialog(QWidget* parent)
    : TemplateDialog(kPreferencesDialog150, parent) {
  platform::SetWindowIcon(this, platform::LoadIconResource(kIconProgram));

  const Standard standard = ReadStandard();
  Choice(standard == Standard::k1987      ? kIdcStandard1987
         : standard == Standard::kAr40501 ? kIdcStandardAr40501
                                          : kIdcStandard2006)
      ->setChecked(true);
  Choice(ReadHomeScreen() == Sex::kMale ? kIdcHomeMale : kIdcHomeFemale)
      ->setChecked(true);
  Choice(ReadDefaultLengthUnit() == LengthUnit::kInch ? kIdcHeightInch
                                                      : kIdcHeightCm)
      ->setChecked(true);
  Choice(ReadDefaultWeightUnit() == WeightUnit::kPound ? kIdcWeightLbs
                                                       : kIdcWeightKg)
      ->setChecked(true);

  Connect(kIdcStandard2006, WriteStandardPreference, CodeOf(Standard::k2006),
          kStandardWriteFailed);
  Connect(kIdcStandard1987, WriteStandardPreference, CodeOf(Standard::k1987),
          kStandardWriteFailed);
  Connect(kIdcStandardAr40501, WriteStandardPreference,
          CodeOf(Standard::kAr40501), kStandardWriteFailed);
  Connect(kIdcHomeMale, WriteHomeScreenPreference, kHomeMale,
          kHomeScreenWriteFailed);
  Connect(kIdcHomeFemale, WriteHomeScreenPreference, kHomeFemale,
          kHomeScreenWriteFailed);
  Connect(kIdcHeightInch, WriteHeightUnitPreference, kHeightInch,
          kHeightWriteFailed);
  Connect(kIdcHeightCm, WriteHeightUnitPreference, kHeightCm,
          kHeightWriteFailed);
  Connect(kIdcWeightLbs, WriteWeightUnitPreference, kWeightLbs,
          kWeightWriteFailed);
  Connect(kIdcWeightKg, WriteWeightUnitPreference, kWeightKg,
          kWeightWriteFailed);

  connect(ControlAs<QPushButton>(kIdOk), &QPushButton::clicked, this,
          &QDialog::accept);
}

QRadioButton* PreferencesDialog::Choice(int id) const {
  return ControlAs<QRadioButton>(id);
}

void PreferencesDialog::Connect(int id, int (*writer)(int), int code,
                                const char* failure) {
  // clicked comes with every click, also on the button already checked, and
  // with arrow keys moving through a group; never from setChecked.
  connect(Choice(id), &QRadioButton::clicked, this,
          [this, writer, code, failure] {
            if (writer(code) == 0) {
              // The application title, as the framework's own boxes carry it.
              platform::ShowMessageBox(this, QString::fromLatin1(failure),
                                       QCoreApplication::applicationName(),
                                       platform::MessageIcon::kExclamation,
                                       platform::MessageButtons::kOk);
            }
          });
}

}  // namespace varnok
