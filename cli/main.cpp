#include "cli/commands.h"

int main(int argc, char** argv) { return varnok::cli::Main(argc, argv); }
