#pragma once
// The whole of refdexor-cli as a call, so that the program and whatever runs it in-process
// take its arguments the same way.

#include <ostream>

namespace cli {

// Parses the arguments and runs the verb; the exit status (0, 1 for find without a match,
// 2 for a usage or file error). Help and results go to `out`, errors to `err`.
int RunTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace cli
