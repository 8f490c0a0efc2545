// varnok batch: a whole roster computed row by row, CSV from one descriptor
// to another; reading and writing CSV is csv.h's, the arithmetic the
// engine's.
#ifndef VARNOK_CLI_BATCH_COMMAND_H_
#define VARNOK_CLI_BATCH_COMMAND_H_

namespace varnok::cli {

// argv[1] is "batch". Reads the roster from `in`, writes the results to
// `out` and problems to `err`; returns 0, or kExitUsage for bad usage,
// malformed or unreadable input, or results that cannot be written.
int RunBatch(int argc, char** argv, int in, int out, int err);

}  // namespace varnok::cli

#endif  // VARNOK_CLI_BATCH_COMMAND_H_
