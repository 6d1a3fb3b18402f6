/*
 * Words an I/O failure once, when it is constructed, so that what() and the report carry the same
 * operation, file and cause.
 */
#include "record/IoError.h"

#include <cstring>

namespace record {

// The base is built first, so the message reads fileName before it is moved from.
IoError::IoError(int code, std::string fileName, const std::string& operation)
    : std::runtime_error(operation + " " + fileName + ": " + std::strerror(code)),
      code_(code),
      fileName_(std::move(fileName)) {}

IoError::IoError(int code, std::string fileName, const std::string& operation, const std::string& cause)
    : std::runtime_error(operation + " " + fileName + ": " + cause),
      code_(code),
      fileName_(std::move(fileName)) {}

std::string IoErrorReport(const IoError& error) {
    return "I/O error " + std::to_string(error.Code()) + " (" + error.what() + ")";
}

}  // namespace record
