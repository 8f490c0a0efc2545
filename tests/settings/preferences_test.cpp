#include "settings/preferences.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/registry.h"
#include "tests/support/config_home.h"

namespace varnok {
namespace {

using platform::RegStatus;

struct Preference {
  const char* value;
  int (*read)();
  int (*write)(int);
  int fallback;
};

const Preference kPreferences[] = {
    {"AR609", ReadStandardPreference, WriteStandardPreference, 222},
    {"DefScr", ReadHomeScreenPreference, WriteHomeScreenPreference, 333},
    {"DefHtUnit", ReadHeightUnitPreference, WriteHeightUnitPreference, 555},
    {"DefWtUnit", ReadWeightUnitPreference, WriteWeightUnitPreference, 777},
};

class PreferencesTest : public ::testing::Test {
 protected:
  testing::ScopedConfigHome home_;
};

TEST_F(PreferencesTest, WithoutTheKeyEverythingIsDefaultAndWritesFail) {
  for (const Preference& p : kPreferences) {
    SCOPED_TRACE(p.value);
    EXPECT_EQ(p.read(), p.fallback);
    EXPECT_EQ(p.write(p.fallback), 0);
  }
  EXPECT_EQ(ReadInstallFolder(kProgramKey), "");
  EXPECT_FALSE(platform::RegKeyExists(kProgramKey)) << "never created";
}

TEST_F(PreferencesTest, AnEmptyKeyReadsDefaultsAndTakesWrites) {
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), RegStatus::kOk);
  const int codes[] = {111, 444, 666, 888};
  for (std::size_t i = 0; i < 4; ++i) {
    const Preference& p = kPreferences[i];
    SCOPED_TRACE(p.value);
    EXPECT_EQ(p.read(), p.fallback);
    EXPECT_EQ(p.write(codes[i]), 1);
    EXPECT_EQ(p.write(codes[i]), 1) << "the same code twice";
    EXPECT_EQ(p.read(), codes[i]);
  }
  ASSERT_EQ(WriteStandardPreference(333), 1);
  EXPECT_EQ(ReadStandardPreference(), 333);
}

TEST_F(PreferencesTest, StoredNumbersAndTheStandardsRangeCheck) {
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), RegStatus::kOk);
  const struct {
    int (*write)(int);
    int (*read)();
    int stored, read_as;
  } cases[] = {
      {WriteStandardPreference, ReadStandardPreference, 5, 222},
      {WriteStandardPreference, ReadStandardPreference, 444, 222},
      // The one-site test's code is not a page's standard.
      {WriteStandardPreference, ReadStandardPreference, 2023, 222},
      {WriteStandardPreference, ReadStandardPreference, -111, 222},
      {WriteStandardPreference, ReadStandardPreference, 111, 111},
      {WriteHomeScreenPreference, ReadHomeScreenPreference, 5, 5},
      {WriteHeightUnitPreference, ReadHeightUnitPreference, 0, 0},
      {WriteWeightUnitPreference, ReadWeightUnitPreference, 0, 0},
      {WriteWeightUnitPreference, ReadWeightUnitPreference, -7, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_EQ(c.write(c.stored), 1);
    EXPECT_EQ(c.read(), c.read_as);
  }
}

TEST_F(PreferencesTest, ValuesAreReadByTheirFirstFourBytes) {
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), RegStatus::kOk);
  // "222" stored as text: its bytes and terminating NUL as one number.
  ASSERT_EQ(platform::RegSetString(kProgramKey, "AR609", "222"),
            RegStatus::kOk);
  ASSERT_EQ(platform::RegSetString(kProgramKey, "DefScr", "222"),
            RegStatus::kOk);
  EXPECT_EQ(ReadStandardPreference(), 222) << "folded by the range check";
  EXPECT_EQ(ReadHomeScreenPreference(), 0x00323232);

  // Shorter data reads with its missing bytes as 0.
  const std::uint8_t two[] = {0x6f, 0x00};
  ASSERT_EQ(
      platform::RegSetValue(kProgramKey, "AR609", platform::kRegBinary, two),
      RegStatus::kOk);
  EXPECT_EQ(ReadStandardPreference(), 111);

  // 260 bytes fit the query buffer; 261 read as the default.
  std::vector<std::uint8_t> data(260, 0);
  data[0] = 0x4d, data[1] = 0x01;  // 333
  ASSERT_EQ(
      platform::RegSetValue(kProgramKey, "AR609", platform::kRegBinary, data),
      RegStatus::kOk);
  EXPECT_EQ(ReadStandardPreference(), 333);
  data.push_back(0);
  ASSERT_EQ(
      platform::RegSetValue(kProgramKey, "AR609", platform::kRegBinary, data),
      RegStatus::kOk);
  EXPECT_EQ(ReadStandardPreference(), 222);
}

TEST_F(PreferencesTest, InstallFolderIsTheTextUpToItsFirstNul) {
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), RegStatus::kOk);
  EXPECT_EQ(ReadInstallFolder(kProgramKey), "");
  ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath", "/opt/Girvane"),
            RegStatus::kOk);
  EXPECT_EQ(ReadInstallFolder(kProgramKey), "/opt/Girvane");
  EXPECT_EQ(ReadInstallFolder("Software\\Elsewhere"), "");

  const std::uint8_t embedded[] = {'/', 'a', 0, 'b', 0};
  ASSERT_EQ(
      platform::RegSetValue(kProgramKey, "AppPath", platform::kRegSz, embedded),
      RegStatus::kOk);
  EXPECT_EQ(ReadInstallFolder(kProgramKey), "/a");
  const std::uint8_t unterminated[] = {'/', 'x'};
  ASSERT_EQ(platform::RegSetValue(kProgramKey, "AppPath", platform::kRegSz,
                                  unterminated),
            RegStatus::kOk);
  EXPECT_EQ(ReadInstallFolder(kProgramKey), "/x");
  ASSERT_EQ(
      platform::RegSetString(kProgramKey, "AppPath", std::string(300, 'a')),
      RegStatus::kOk);
  EXPECT_EQ(ReadInstallFolder(kProgramKey), "") << "too long for the buffer";
}

TEST_F(PreferencesTest, AnUnreadableSettingsFileIsToldApartFromNoInstallation) {
  EXPECT_EQ(InstallFolderProblem(), "") << "not installed";
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), RegStatus::kOk);
  ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath", "/opt/Girvane"),
            RegStatus::kOk);
  EXPECT_EQ(InstallFolderProblem(), "");
  // A hand edit that left the file unreadable.
  std::ofstream(platform::HivePath(), std::ios::app) << "AppPath=/opt\n";
  EXPECT_EQ(ReadInstallFolder(kProgramKey), "");
  EXPECT_EQ(InstallFolderProblem(),
            "the settings file " + platform::HivePath().string() +
                " cannot be read: line 13 is not a key, a value or a comment");
}

TEST_F(PreferencesTest, OneSiteUnitsFollowTheDefaultsUntilStoredOfTheirOwn) {
  // Without the key nothing is stored and the key is not created.
  EXPECT_EQ(WriteOneSiteLengthUnit(LengthUnit::kCentimetre), 0);
  EXPECT_EQ(WriteOneSiteWeightUnit(WeightUnit::kKilogram), 0);
  EXPECT_FALSE(platform::RegKeyExists(kProgramKey));
  EXPECT_EQ(ReadOneSiteLengthUnit(), LengthUnit::kInch);
  EXPECT_EQ(ReadOneSiteWeightUnit(), WeightUnit::kPound);

  ASSERT_EQ(platform::RegCreateKey(kProgramKey), RegStatus::kOk);
  ASSERT_EQ(WriteHeightUnitPreference(kHeightCm), 1);
  ASSERT_EQ(WriteWeightUnitPreference(kWeightKg), 1);
  EXPECT_EQ(ReadOneSiteLengthUnit(), LengthUnit::kCentimetre);
  EXPECT_EQ(ReadOneSiteWeightUnit(), WeightUnit::kKilogram);

  ASSERT_EQ(WriteOneSiteLengthUnit(LengthUnit::kInch), 1);
  ASSERT_EQ(WriteOneSiteWeightUnit(WeightUnit::kPound), 1);
  EXPECT_EQ(ReadOneSiteLengthUnit(), LengthUnit::kInch);
  EXPECT_EQ(ReadOneSiteWeightUnit(), WeightUnit::kPound);
  // Their own values, with the calculator's codes; the defaults untouched.
  EXPECT_EQ(ReadHeightUnitPreference(), kHeightCm);
  EXPECT_EQ(ReadWeightUnitPreference(), kWeightKg);
  std::array<std::uint8_t, 4> data{};
  std::size_t size = 0;
  std::uint32_t type = 0;
  ASSERT_EQ(
      platform::RegQueryValue(kProgramKey, "OneSiteHtUnit", data, &size, &type),
      RegStatus::kOk);
  EXPECT_EQ(type, platform::kRegDword);
  EXPECT_EQ(data[0] | data[1] << 8, kHeightInch);
  ASSERT_EQ(
      platform::RegQueryValue(kProgramKey, "OneSiteWtUnit", data, &size, &type),
      RegStatus::kOk);
  EXPECT_EQ(data[0] | data[1] << 8, kWeightLbs);

  // Any code but the inch's and the pound's is the other unit, as with the
  // defaults.
  ASSERT_EQ(platform::RegSetDword(kProgramKey, "OneSiteHtUnit", 7),
            RegStatus::kOk);
  ASSERT_EQ(platform::RegSetDword(kProgramKey, "OneSiteWtUnit", 0),
            RegStatus::kOk);
  EXPECT_EQ(ReadOneSiteLengthUnit(), LengthUnit::kCentimetre);
  EXPECT_EQ(ReadOneSiteWeightUnit(), WeightUnit::kKilogram);
}

TEST_F(PreferencesTest, NothingIsCached) {
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), RegStatus::kOk);
  ASSERT_EQ(WriteHeightUnitPreference(666), 1);
  EXPECT_EQ(ReadHeightUnitPreference(), 666);
  // Another program edits the file by hand.
  std::ifstream in(platform::HivePath());
  std::stringstream text;
  text << in.rdbuf();
  std::string edited = text.str();
  edited.replace(edited.find("0000029a"), 8, "0000022b");
  in.close();
  std::ofstream(platform::HivePath()) << edited;
  EXPECT_EQ(ReadHeightUnitPreference(), 555);
}

}  // namespace
}  // namespace varnok
