// The varnok command line: parses arguments and runs compute and batch, with
// the same engine calls and texts as the calculator's pages.
#ifndef VARNOK_CLI_COMMANDS_H_
#define VARNOK_CLI_COMMANDS_H_

namespace varnok::cli {

// Exit status: 0 done, 1 the inputs were rejected (compute), 2 bad usage or
// unreadable input.
inline constexpr int kExitRejected = 1;
inline constexpr int kExitUsage = 2;

// Reads standard input and writes standard output and standard error through
// the given descriptors, so tests can run it in-process.
int Main(int argc, char** argv, int in = 0, int out = 1, int err = 2);

}  // namespace varnok::cli

#endif  // VARNOK_CLI_COMMANDS_H_
