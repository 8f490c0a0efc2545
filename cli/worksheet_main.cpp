// varnok-worksheet: the worksheet command of varnok, in a program of its own.
// varnok runs it as "varnok-worksheet worksheet OPTIONS"; it also takes the
// options alone.
#include <string_view>

#include "cli/worksheet_command.h"

int main(int argc, char** argv) {
  const bool named = argc > 1 && std::string_view(argv[1]) == "worksheet";
  return varnok::cli::RunWorksheet(argc, argv, named ? 2 : 1);
}
