// refdexor-cli: the reference databases, styles, searches and imports of Refdexor
// from the command line, for scripts. Text in and out is UTF-8.

#include <iostream>

#include "cli/Tool.h"

int main(int argc, char** argv) { return cli::RunTool(argc, argv, std::cout, std::cerr); }
