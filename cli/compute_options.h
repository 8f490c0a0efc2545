// The options that say what to compute, shared by compute and worksheet:
// the page, the standard, the units, the field texts, the one-site test's
// readings and exemption, and the waist-to-height ratio's readings and
// confirmation.
#ifndef VARNOK_CLI_COMPUTE_OPTIONS_H_
#define VARNOK_CLI_COMPUTE_OPTIONS_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/one_site.h"
#include "engine/types.h"
#include "engine/whtr.h"

namespace varnok::cli {

// The options that take a value, and the one flag.
std::vector<std::string_view> ComputeOptionNames();
inline constexpr char kAcftExemptFlag[] = "--acft-exempt";

// The options' help, from the line after "Usage:" on.
extern const char kComputeOptionsHelp[];

struct ComputeRequest {
  std::optional<Sex> sex;
  std::optional<Standard> standard;
  Units units;
  std::string age, height, weight, neck, hips, forearm, wrist;
  // Each --abdomen in turn; only the one-site test takes more than one.
  std::array<std::string, kMaxAbdomenReadings> abdomen;
  std::size_t abdomenCount = 0;
  bool acftExempt = false;
  // The waist-to-height ratio's readings: each --waist, and each
  // --confirm-waist of the second team.
  std::array<std::string, kMaxWaistReadings> waist;
  std::size_t waistCount = 0;
  std::array<std::string, kMaxWaistReadings> confirmWaist;
  std::size_t confirmCount = 0;

  // The texts as the engine takes them; they point into this request. The
  // waist readings stand in the abdomen's places under the waist-to-height
  // ratio.
  MeasurementTexts Texts() const;
  // The second team's readings, as given.
  std::array<std::string_view, kMaxWaistReadings> ConfirmationTexts() const;
};

// Applies one of the compute options (ComputeOptionNames() or the
// exemption flag); the usage message when its value is wrong, or empty.
std::string ApplyComputeOption(std::string_view name, std::string_view value,
                               ComputeRequest& request);

// After the last option: what is missing or does not go together, or empty.
// An unnamed standard is then the stored preference.
std::string FinishComputeRequest(ComputeRequest& request);

}  // namespace varnok::cli

#endif  // VARNOK_CLI_COMPUTE_OPTIONS_H_
