#include "cli/compute_command.h"

#include <string>
#include <string_view>

#include "cli/compute_options.h"
#include "cli/toolkit.h"
#include "engine/compute.h"
#include "engine/whtr.h"

namespace varnok::cli {
namespace {

constexpr char kComputeHelp[] =
    "Usage: varnok compute --sex male|female [OPTIONS]\n"
    "       varnok compute --standard whtr --height T --waist T [--waist T\n"
    "                      --waist T] [--confirm-waist T ...]\n"
    "Prints the result line the calculator shows after Compute and exits 0;\n"
    "when the inputs are rejected, prints the message to standard error and\n"
    "exits 1. Bad usage exits 2.\n"
    "\n";

// The waist-to-height ratio: the first team's estimate, or the second
// team's when it confirms one that does not meet the standard; then the
// largest waist that would.
int ComputeWhtr(const ComputeRequest& request, const Output& out,
                const Output& err) {
  const MeasurementTexts texts = request.Texts();
  const std::string_view waist[] = {texts.abdomen, texts.abdomen2,
                                    texts.abdomen3};
  const LengthUnit unit = request.units.length;
  const WhtrEstimate first = EstimateWhtr(texts.height, waist, unit);
  if (!first.accepted()) {
    err(std::string(first.message) + "\n");
    return kExitRejected;
  }
  const WhtrEstimate* record = &first;
  WhtrEstimate confirmation;
  if (request.confirmCount > 0) {
    confirmation = ConfirmWhtr(first, request.ConfirmationTexts(), unit);
    if (!confirmation.accepted()) {
      err("Confirmation: " + std::string(confirmation.message) + "\n");
      return kExitRejected;
    }
    record = &confirmation;
  }
  return PrintResult(
      "compute",
      WhtrResultLine(*record) + "\n" + LargestWaistLine(first, unit) + "\n",
      out, err);
}

}  // namespace

int RunCompute(int argc, char** argv, int outFd, int errFd) {
  const Output out(outFd), err(errFd);
  OptionReader options("compute", ComputeOptionNames(), argc, argv, 2, err,
                       {kAcftExemptFlag});
  ComputeRequest request;
  std::string_view name, value;
  for (OptionReader::Step step;
       (step = options.Next(&name, &value)) != OptionReader::Step::kEnd;) {
    if (step == OptionReader::Step::kHelp) {
      return PrintResult(
          "compute", std::string(kComputeHelp) + kComputeOptionsHelp, out, err);
    }
    if (step == OptionReader::Step::kError) return kExitUsage;
    if (const std::string error = ApplyComputeOption(name, value, request);
        !error.empty()) {
      return options.Usage(error);
    }
  }
  if (const std::string error = FinishComputeRequest(request); !error.empty()) {
    return options.Usage(error);
  }
  if (request.standard == Standard::kWaistToHeight) {
    return ComputeWhtr(request, out, err);
  }
  const ComputeOutcome outcome =
      Compute(*request.sex, request.Texts(), request.units, *request.standard,
              request.acftExempt);
  if (!outcome.accepted) {
    err(std::string(outcome.text) + "\n");
    return kExitRejected;
  }
  return PrintResult("compute", std::string(outcome.text) + "\n", out, err);
}

}  // namespace varnok::cli
