// varnok export: every saved calculation of one sex as CSV, with what the
// page shows after opening it; reading the record files is records/' job.
#ifndef VARNOK_CLI_EXPORT_COMMAND_H_
#define VARNOK_CLI_EXPORT_COMMAND_H_

namespace varnok::cli {

// The help text of the command.
extern const char kExportHelp[];

// argv[1] is "export". Writes the CSV to `out` and problems to `err`; returns
// 0, or kExitUsage for bad usage, a file that cannot be read or output that
// cannot be written.
int RunExport(int argc, char** argv, int out, int err);

}  // namespace varnok::cli

#endif  // VARNOK_CLI_EXPORT_COMMAND_H_
