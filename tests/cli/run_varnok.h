// Runs the built varnok program with arguments and standard input, and
// captures what it prints.
#ifndef VARNOK_TESTS_CLI_RUN_VARNOK_H_
#define VARNOK_TESTS_CLI_RUN_VARNOK_H_

#include <functional>
#include <string>
#include <vector>

namespace varnok::testing {

struct RunResult {
  int exitCode = -1;
  std::string out, err;
};

RunResult RunVarnok(const std::vector<std::string>& args,
                    const std::string& input = "");

// The same with standard input read from `input`, an open descriptor, and
// `prepare` run in the child just before varnok starts, to change its
// streams or limits.
RunResult RunVarnokReading(const std::vector<std::string>& args, int input,
                           const std::function<void()>& prepare = {});

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_CLI_RUN_VARNOK_H_
