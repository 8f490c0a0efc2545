// The options that say what to compute, shared by compute and worksheet:
// the page, the standard, the units, the field texts, and the one-site
// test's readings and exemption.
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

  // The texts as the engine takes them; they point into this request.
  MeasurementTexts Texts() const;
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
