#include "cli/compute_command.h"

#include <string>
#include <string_view>

#include "cli/compute_options.h"
#include "cli/toolkit.h"
#include "engine/compute.h"

namespace varnok::cli {
namespace {

constexpr char kComputeHelp[] =
    "Usage: varnok compute --sex male|female [OPTIONS]\n"
    "Prints the result line the calculator shows after Compute and exits 0;\n"
    "when the inputs are rejected, prints the message to standard error and\n"
    "exits 1. Bad usage exits 2.\n"
    "\n";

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
