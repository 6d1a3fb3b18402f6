#pragma once
// An I/O failure the program does not report itself. The command dispatcher
// catches it, shows the error report with the code and ends the program.

#include <stdexcept>
#include <string>

namespace core {

class IoError : public std::runtime_error {
public:
    IoError(int code, std::string fileName, const std::string& operation);
    int Code() const { return code_; }
    const std::string& FileName() const { return fileName_; }

private:
    int code_;
    std::string fileName_;
};

// The text of the error report shown before the program ends.
std::string IoErrorReport(const IoError& error);

}  // namespace core
