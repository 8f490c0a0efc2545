// The varnok command line: picks the command and runs it; each command's
// work is in its own file, with the same engine calls and texts as the
// calculator's pages.
#ifndef VARNOK_CLI_COMMANDS_H_
#define VARNOK_CLI_COMMANDS_H_

#include "cli/toolkit.h"

namespace varnok::cli {

// Reads standard input and writes standard output and standard error through
// the given descriptors, so tests can run it in-process.
int Main(int argc, char** argv, int in = 0, int out = 1, int err = 2);

}  // namespace varnok::cli

#endif  // VARNOK_CLI_COMMANDS_H_
