#include "settings/preferences.h"

#include <array>
#include <cstdint>
#include <optional>

#include "engine/standards.h"
#include "platform/registry.h"

namespace varnok {
namespace {

// The size of the buffer values are queried into: longer data reads as the
// default.
constexpr std::size_t kQueryBufferSize = 260;

struct NumericPreference {
  const char* valueName;
  int defaultCode;
};

constexpr NumericPreference kStandard{"AR609", CodeOf(Standard::k2006)};
constexpr NumericPreference kHomeScreen{"DefScr", kHomeMale};
constexpr NumericPreference kHeightUnit{"DefHtUnit", kHeightInch};
constexpr NumericPreference kWeightUnit{"DefWtUnit", kWeightLbs};
// The one-site dialog's own; while they are not stored, the two above stand
// for them.
constexpr NumericPreference kOneSiteHeightUnit{"OneSiteHtUnit", kHeightInch};
constexpr NumericPreference kOneSiteWeightUnit{"OneSiteWtUnit", kWeightLbs};

// The stored code, or nothing when the key or value is missing or too long.
std::optional<int> Stored(const NumericPreference& preference) {
  std::array<std::uint8_t, kQueryBufferSize> data{};
  std::size_t size = 0;
  std::uint32_t type = 0;
  if (platform::RegQueryValue(kProgramKey, preference.valueName, data, &size,
                              &type) != platform::RegStatus::kOk) {
    return std::nullopt;
  }
  // The first four bytes, little-endian, whatever type the value has.
  const std::uint32_t bits = static_cast<std::uint32_t>(data[0]) |
                             static_cast<std::uint32_t>(data[1]) << 8 |
                             static_cast<std::uint32_t>(data[2]) << 16 |
                             static_cast<std::uint32_t>(data[3]) << 24;
  return static_cast<std::int32_t>(bits);
}

int Read(const NumericPreference& preference) {
  return Stored(preference).value_or(preference.defaultCode);
}

LengthUnit LengthUnitOfCode(int code) {
  return code == kHeightInch ? LengthUnit::kInch : LengthUnit::kCentimetre;
}
WeightUnit WeightUnitOfCode(int code) {
  return code == kWeightLbs ? WeightUnit::kPound : WeightUnit::kKilogram;
}

int Write(const NumericPreference& preference, int code) {
  return platform::RegSetDword(kProgramKey, preference.valueName,
                               static_cast<std::uint32_t>(code)) ==
                 platform::RegStatus::kOk
             ? 1
             : 0;
}

}  // namespace

// Only a classic standard's code is taken; anything else is the default.
int ReadStandardPreference() {
  return CodeOf(StandardOrDefault(Read(kStandard)));
}
int WriteStandardPreference(int code) { return Write(kStandard, code); }
int ReadHomeScreenPreference() { return Read(kHomeScreen); }
int WriteHomeScreenPreference(int code) { return Write(kHomeScreen, code); }
int ReadHeightUnitPreference() { return Read(kHeightUnit); }
int WriteHeightUnitPreference(int code) { return Write(kHeightUnit, code); }
int ReadWeightUnitPreference() { return Read(kWeightUnit); }
int WriteWeightUnitPreference(int code) { return Write(kWeightUnit, code); }

Standard ReadStandard() { return StandardOrDefault(Read(kStandard)); }

LengthUnit ReadDefaultLengthUnit() {
  return LengthUnitOfCode(ReadHeightUnitPreference());
}

WeightUnit ReadDefaultWeightUnit() {
  return WeightUnitOfCode(ReadWeightUnitPreference());
}

LengthUnit ReadOneSiteLengthUnit() {
  const std::optional<int> code = Stored(kOneSiteHeightUnit);
  return code ? LengthUnitOfCode(*code) : ReadDefaultLengthUnit();
}

WeightUnit ReadOneSiteWeightUnit() {
  const std::optional<int> code = Stored(kOneSiteWeightUnit);
  return code ? WeightUnitOfCode(*code) : ReadDefaultWeightUnit();
}

int WriteOneSiteLengthUnit(LengthUnit unit) {
  return Write(kOneSiteHeightUnit,
               unit == LengthUnit::kInch ? kHeightInch : kHeightCm);
}

int WriteOneSiteWeightUnit(WeightUnit unit) {
  return Write(kOneSiteWeightUnit,
               unit == WeightUnit::kPound ? kWeightLbs : kWeightKg);
}

Sex ReadHomeScreen() { return SexOfCode(ReadHomeScreenPreference()); }

std::string ReadInstallFolder(std::string_view key) {
  std::array<std::uint8_t, kQueryBufferSize> data{};
  std::size_t size = 0;
  std::uint32_t type = 0;
  if (platform::RegQueryValue(key, "AppPath", data, &size, &type) !=
      platform::RegStatus::kOk) {
    return {};
  }
  std::string folder(reinterpret_cast<const char*>(data.data()), size);
  if (const auto nul = folder.find('\0'); nul != std::string::npos) {
    folder.resize(nul);
  }
  return folder;
}

std::string InstallFolderProblem() { return platform::HiveProblem(); }

}  // namespace varnok
