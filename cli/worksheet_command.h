// varnok worksheet: the body fat content worksheet of one assessment, written
// as PDF without a display. It paints with Qt, so it runs as a program of its
// own (varnok-worksheet), like the graph command.
#ifndef VARNOK_CLI_WORKSHEET_COMMAND_H_
#define VARNOK_CLI_WORKSHEET_COMMAND_H_

namespace varnok::cli {

inline constexpr char kWorksheetProgram[] = "varnok-worksheet";

// Reads the options from argv[first] on; standard output and standard error
// are the process's own.
int RunWorksheet(int argc, char** argv, int first);

}  // namespace varnok::cli

#endif  // VARNOK_CLI_WORKSHEET_COMMAND_H_
