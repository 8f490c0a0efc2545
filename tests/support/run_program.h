// Runs a program as a user would from a shell, with its output in files,
// for the tests of the programs that are not varnok (tests/cli has its own
// runner with standard input).
#ifndef VARNOK_TESTS_SUPPORT_RUN_PROGRAM_H_
#define VARNOK_TESTS_SUPPORT_RUN_PROGRAM_H_

#include <filesystem>
#include <string>
#include <vector>

namespace varnok::testing {

// Runs `argv` in `workingFolder` (when given) with standard output sent to
// `output` and standard error too, or to `errors` when given, and waits for
// it; the exit status, or -1 when it could not run.
int RunProgram(const std::vector<std::string>& argv,
               const std::filesystem::path& output,
               const std::filesystem::path& workingFolder = {},
               const std::filesystem::path& errors = {});

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_SUPPORT_RUN_PROGRAM_H_
