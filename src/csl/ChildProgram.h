#pragma once
// Runs a program to its end, without a shell: the arguments reach it as they are.

#include <filesystem>
#include <string>
#include <vector>

namespace csl {

// A private folder for a program's input and output files, removed with its contents.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path File(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

struct ProgramEnd {
    bool started = false;  // false: the program was not found or could not be run
    int status = -1;       // the exit status, -1 when it did not exit normally
};

// `program` is looked for on PATH; standard output and error go to the files named.
ProgramEnd RunToEnd(const std::string& program, const std::vector<std::string>& arguments,
                    const std::filesystem::path& outFile, const std::filesystem::path& errFile);

}  // namespace csl
