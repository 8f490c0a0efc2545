// varnok graph: draws the Graph window's chart of a record file into a PNG,
// without a display. It runs as a program of its own, varnok-graph, so that
// the other commands never load the window system's libraries.
#ifndef VARNOK_CLI_GRAPH_COMMAND_H_
#define VARNOK_CLI_GRAPH_COMMAND_H_

namespace varnok::cli {

// The program that varnok runs for "graph", beside varnok itself.
inline constexpr char kGraphProgram[] = "varnok-graph";

// The options start at argv[first]. Exits 0 when the picture was written, 2
// for bad usage, an unreadable record file or an unwritable picture.
int RunGraph(int argc, char** argv, int first);

}  // namespace varnok::cli

#endif  // VARNOK_CLI_GRAPH_COMMAND_H_
