#include "cli/commands.h"

#include <limits.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

#include "cli/batch_command.h"
#include "cli/compute_command.h"
#include "cli/export_command.h"
#include "cli/graph_command.h"
#include "cli/toolkit.h"
#include "cli/worksheet_command.h"

namespace varnok::cli {
namespace {

constexpr char kMainHelp[] =
    "Usage: varnok COMMAND [OPTIONS]\n"
    "Body-fat percentage by the Army tape test, as the calculator computes "
    "it.\n"
    "\n"
    "Commands:\n"
    "  compute   one person's body-fat percentage and verdict\n"
    "  batch     a whole roster, CSV from standard input to standard output\n"
    "  export    the saved calculations of one sex, CSV to standard output\n"
    "  graph     the chart of the Graph window, as a PNG picture\n"
    "  worksheet the filled body fat content worksheet, as PDF\n"
    "\n"
    "Run 'varnok COMMAND --help' for a command's options.\n";

// The graph and worksheet commands need Qt's libraries, which the other
// commands must not pay for at every start: each is a program of its own,
// beside this one, that takes over this process.
int RunProgram(std::string_view name, char** argv, int in, int out, int err) {
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string program(name);
  if (length > 0) {
    const std::string_view path(self, static_cast<std::size_t>(length));
    program = std::string(path.substr(0, path.rfind('/') + 1)) + program;
  }
  const std::string command = "varnok " + std::string(argv[1]);
  if ((in != 0 && dup2(in, 0) < 0) || (out != 1 && dup2(out, 1) < 0) ||
      (err != 2 && dup2(err, 2) < 0)) {
    const Output errors(err);
    errors(command + ": cannot hand over the standard streams: " +
           std::string(std::strerror(errno)) + "\n");
    return kExitUsage;
  }
  argv[0] = program.data();
  execv(program.c_str(), argv);
  const Output errors(2);
  errors(command + ": cannot run " + program + ": " +
         std::string(std::strerror(errno)) + "\n");
  return kExitUsage;
}

}  // namespace

int Main(int argc, char** argv, int in, int out, int err) {
  const Output stdOut(out), stdErr(err);
  if (argc < 2) {
    stdErr(kMainHelp);
    return kExitUsage;
  }
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    return PrintResult("", kMainHelp, stdOut, stdErr);
  }
  if (command == "compute") return RunCompute(argc, argv, out, err);
  if (command == "batch") return RunBatch(argc, argv, in, out, err);
  if (command == "export") return RunExport(argc, argv, out, err);
  if (command == "graph") return RunProgram(kGraphProgram, argv, in, out, err);
  if (command == "worksheet") {
    return RunProgram(kWorksheetProgram, argv, in, out, err);
  }
  stdErr("varnok: unknown command " + Quoted(command) + "\n");
  stdErr("Try 'varnok --help'.\n");
  return kExitUsage;
}

}  // namespace varnok::cli
