#pragma once
// Runs a built program as a user would from a shell, without a shell in between.

#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
    int status = -1;  // the exit status, -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` with `arguments` in the folder `workDir`, standard input read from
// `inputFile`, and collects its output.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workDir, const std::string& inputFile = "/dev/null");

// Whether a program of that name is on PATH (the tests of what an outside program does
// are skipped where it is not installed).
bool OnPath(const std::string& program);

}  // namespace testing_support
