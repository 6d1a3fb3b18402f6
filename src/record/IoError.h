#pragma once
// An I/O failure the program does not report itself. The command dispatcher
// catches it, shows the error report with the code and ends the program.

#include <stdexcept>
#include <string>

namespace record {

class IoError : public std::runtime_error {
public:
    IoError(int code, std::string fileName, const std::string& operation);
    // With the cause in words where the errno alone would say too little.
    IoError(int code, std::string fileName, const std::string& operation, const std::string& cause);
    int Code() const { return code_; }
    const std::string& FileName() const { return fileName_; }

private:
    int code_;
    std::string fileName_;
};

// A store on a server that cannot be reached (stopped, the network gone, a name it cannot
// read): nothing of the command's change was made, and the next command tries again, so
// the program tells the user and goes on with what the window holds.
class StoreUnavailable : public IoError {
public:
    using IoError::IoError;
};

// A write the program refuses and reports itself, without ending: the file may only
// be read, is not a whole number of records, or another copy holds it too long.
// The message names the file and says why.
class WriteRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The caption of the box that shows a WriteRefused, or why a file opened read-only.
inline constexpr const char* kReadOnlyCaption = "Read Only";

// The text of the error report shown before the program ends.
std::string IoErrorReport(const IoError& error);

}  // namespace record
