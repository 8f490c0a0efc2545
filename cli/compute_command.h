// varnok compute: one person's result line, as the calculator's page shows
// it after Compute; reading the options is compute_options.h's, the
// arithmetic the engine's.
#ifndef VARNOK_CLI_COMPUTE_COMMAND_H_
#define VARNOK_CLI_COMPUTE_COMMAND_H_

namespace varnok::cli {

// argv[1] is "compute". Writes the result line to `out` and problems to
// `err`; returns 0, kExitRejected when the inputs are rejected, or
// kExitUsage for bad usage.
int RunCompute(int argc, char** argv, int out, int err);

}  // namespace varnok::cli

#endif  // VARNOK_CLI_COMPUTE_COMMAND_H_
