#include "cli/compute_options.h"

#include "cli/toolkit.h"
#include "engine/standards.h"
#include "settings/preferences.h"

namespace varnok::cli {

const char kComputeOptionsHelp[] =
    "  --sex male|female          the page to compute on (required)\n"
    "  --standard 111|222|333|one-site\n"
    "                             111 AR 600-9 (10 June 1987), 222 AR 600-9\n"
    "                             (1 Sep 2006), 333 AR 40-501, one-site the\n"
    "                             one-site tape test of 2023; default: the\n"
    "                             stored preference\n"
    "  --height-unit inch|cm      unit of height and circumferences (inch)\n"
    "  --weight-unit lbs|kg       unit of weight (lbs)\n"
    "  --age T --height T --weight T --abdomen T --neck T\n"
    "  --hips T --forearm T --wrist T\n"
    "                             field texts, read as the calculator reads\n"
    "                             them: the leading number, 0 when empty\n"
    "                             (hips, forearm and wrist count for women\n"
    "                             only)\n"
    "\n"
    "The one-site test reads --age, --weight and --abdomen only. Give\n"
    "--abdomen once for each of up to three readings: each is rounded down\n"
    "to the half inch, readings more than an inch apart are refused, and\n"
    "the average is rounded down to the half inch.\n"
    "  --acft-exempt              an ACFT score of 540 or more with at least\n"
    "                             80 points in each event: exempt, no\n"
    "                             percentage judged (one-site only)\n";

std::vector<std::string_view> ComputeOptionNames() {
  return {"--sex",  "--standard", "--height-unit", "--weight-unit",
          "--age",  "--height",   "--weight",      "--abdomen",
          "--neck", "--hips",     "--forearm",     "--wrist"};
}

MeasurementTexts ComputeRequest::Texts() const {
  return {.age = age,
          .height = height,
          .weight = weight,
          .abdomen = abdomen[0],
          .neck = neck,
          .hips = hips,
          .forearm = forearm,
          .wrist = wrist,
          .abdomen2 = abdomen[1],
          .abdomen3 = abdomen[2]};
}

std::string ApplyComputeOption(std::string_view name, std::string_view value,
                               ComputeRequest& request) {
  if (name == "--sex") {
    if (!(request.sex = ParseSex(value))) {
      return "--sex must be male or female, not " + Quoted(value);
    }
  } else if (name == "--standard") {
    if (!(request.standard = ParseAnyStandard(value))) {
      return "--standard must be 111, 222, 333 or one-site, not " +
             Quoted(value);
    }
  } else if (name == "--height-unit") {
    const auto unit = ParseLengthUnit(value);
    if (!unit) return "--height-unit must be inch or cm, not " + Quoted(value);
    request.units.length = *unit;
  } else if (name == "--weight-unit") {
    const auto unit = ParseWeightUnit(value);
    if (!unit) return "--weight-unit must be lbs or kg, not " + Quoted(value);
    request.units.weight = *unit;
  } else if (name == kAcftExemptFlag) {
    request.acftExempt = true;
  } else if (name == "--abdomen") {
    if (request.abdomenCount == kMaxAbdomenReadings) {
      return "--abdomen is given at most " +
             std::to_string(kMaxAbdomenReadings) + " times";
    }
    request.abdomen[request.abdomenCount++].assign(value);
  } else {
    std::string* const field = name == "--age"       ? &request.age
                               : name == "--height"  ? &request.height
                               : name == "--weight"  ? &request.weight
                               : name == "--neck"    ? &request.neck
                               : name == "--hips"    ? &request.hips
                               : name == "--forearm" ? &request.forearm
                                                     : &request.wrist;
    field->assign(value);
  }
  return {};
}

std::string FinishComputeRequest(ComputeRequest& request) {
  if (!request.sex) return "--sex is required";
  if (!request.standard) request.standard = ReadStandard();
  if (IsClassic(*request.standard)) {
    // Said rather than dropped: a reading or an exemption left out would
    // change the result without a word.
    if (request.abdomenCount > 1) {
      return "--abdomen is given once except under --standard one-site";
    }
    if (request.acftExempt) {
      return std::string(kAcftExemptFlag) +
             " counts only under --standard one-site";
    }
  }
  return {};
}

}  // namespace varnok::cli
