// The four stored preferences, the one-site dialog's own units and the
// installation folder, read and written through the per-user registry key at
// every call; what the codes mean to the pages is theirs to decide.
#ifndef VARNOK_SETTINGS_PREFERENCES_H_
#define VARNOK_SETTINGS_PREFERENCES_H_

#include <string>
#include <string_view>

#include "engine/types.h"

namespace varnok {

inline constexpr char kProgramKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\DesktopVarnok";

// Home screen, height unit and weight unit codes.
inline constexpr int kHomeMale = kMaleCode;
inline constexpr int kHomeFemale = kFemaleCode;
// The Waist-to-Height page; versions before it read the code as the
// female page's.
inline constexpr int kHomeWaistToHeight = 2026;
inline constexpr int kHeightInch = 555;
inline constexpr int kHeightCm = 666;
inline constexpr int kWeightLbs = 777;
inline constexpr int kWeightKg = 888;

// Readers return the stored number, or the default when the key or value is
// missing or its data is longer than 260 bytes; the standard reads as 222
// unless it is 111, 222 or 333. Writers store the number as a 4-byte value in
// the existing key (never creating it, unless the program runs from a
// package, which has no installer to make it) and return 1, or 0 when it
// could not be stored.
int ReadStandardPreference();
int WriteStandardPreference(int code);
int ReadHomeScreenPreference();
int WriteHomeScreenPreference(int code);
int ReadHeightUnitPreference();
int WriteHeightUnitPreference(int code);
int ReadWeightUnitPreference();
int WriteWeightUnitPreference(int code);

// The same four preferences as the values they stand for. Each code pair's
// consumer tests the first code and takes the other branch for any other
// number: the inch, pound and male-page codes, and 111/222/333 for the
// standard (anything else is the 2006 standard).
Standard ReadStandard();
LengthUnit ReadDefaultLengthUnit();
WeightUnit ReadDefaultWeightUnit();
Sex ReadHomeScreen();

// The page shown at start: the home-screen code read as the male page for
// its code, the Waist-to-Height page for its code, and the female page for
// any other number.
enum class HomePage { kMale, kFemale, kWaistToHeight };
HomePage ReadHomePage();

// The units the one-site dialog used last, stored under "OneSiteHtUnit" and
// "OneSiteWtUnit" with the height and weight unit codes; while one is not
// stored, the default unit above stands for it. Writers as above.
LengthUnit ReadOneSiteLengthUnit();
WeightUnit ReadOneSiteWeightUnit();
int WriteOneSiteLengthUnit(LengthUnit unit);
int WriteOneSiteWeightUnit(WeightUnit unit);

// AppPath of `key` up to its first NUL, or empty text.
std::string ReadInstallFolder(std::string_view key);

// When ReadInstallFolder gives empty text because the settings file is there
// but cannot be read or parsed, what to tell the user ("the settings file
// <path> cannot be read: <reason>"); empty text when the program is simply
// not installed.
std::string InstallFolderProblem();

}  // namespace varnok

#endif  // VARNOK_SETTINGS_PREFERENCES_H_
