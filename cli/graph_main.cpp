// varnok-graph: the graph command of varnok, in a program of its own. varnok
// runs it as "varnok-graph graph OPTIONS"; it also takes the options alone.
#include <string_view>

#include "cli/graph_command.h"

int main(int argc, char** argv) {
  const bool named = argc > 1 && std::string_view(argv[1]) == "graph";
  return varnok::cli::RunGraph(argc, argv, named ? 2 : 1);
}
