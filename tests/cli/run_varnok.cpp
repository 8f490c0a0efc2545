#include "tests/cli/run_varnok.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/config_home.h"

namespace varnok::testing {
namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

RunResult RunVarnokReading(const std::vector<std::string>& args, int input,
                           const std::function<void()>& prepare) {
  // Files rather than pipes: no deadlock whatever the sizes.
  const std::filesystem::path dir = MakeTempDir("varnok-run");
  const auto out = dir / "out", err = dir / "err";
  RunResult result;
  const pid_t child = fork();
  if (child == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(input, 0);
    dup2(o, 1);
    dup2(e, 2);
    if (prepare) prepare();
    std::vector<char*> argv{const_cast<char*>(VARNOK_CLI_PATH)};
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  result.exitCode =
      WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = Slurp(out);
  result.err = Slurp(err);
  std::filesystem::remove_all(dir);
  return result;
}

RunResult RunVarnok(const std::vector<std::string>& args,
                    const std::string& input) {
  const std::filesystem::path dir = MakeTempDir("varnok-input");
  const auto in = dir / "in";
  std::ofstream(in, std::ios::binary) << input;
  const int fd = open(in.c_str(), O_RDONLY | O_CLOEXEC);
  RunResult result = RunVarnokReading(args, fd);
  close(fd);
  std::filesystem::remove_all(dir);
  return result;
}

}  // namespace varnok::testing
