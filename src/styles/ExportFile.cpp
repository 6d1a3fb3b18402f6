/*
 * Holds one descriptor, -1 when none is open, and writes each entry straight through it without a
 * buffer of its own. Create must come before AppendEntry; failures there are thrown, while Close
 * returns its error.
 */
#include "styles/ExportFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "record/FileCalls.h"
#include "record/IoError.h"
#include "record/OutputTarget.h"

namespace styles {

ExportFile::~ExportFile() { Close(); }

void ExportFile::Create(const std::string& name) {
    // An export file still open is closed first, or its descriptor would be lost.
    Close();
    // A device or a pipe is written into as it is: only a file is emptied, and synced.
    int fd = record::OpenOutputStream(name);
    stream_ = fd >= 0;
    if (!stream_)
        fd = record::calls::OpenCreating(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw record::IoError(errno, name, "create");
    fd_ = fd;
    name_ = name;
}

void ExportFile::AppendEntry(std::string_view text) {
    std::string entry(text);
    entry += "\r\n\r\n";
    Write(entry);
    if (!stream_ && record::calls::Fsync(fd_) != 0) throw record::IoError(errno, name_, "sync");
}

void ExportFile::Write(std::string_view bytes) {
    record::PipeSignalHeld held;
    if (int code = record::calls::WriteAll(fd_, bytes); code != 0)
        throw record::IoError(code, name_, "write");
}

int ExportFile::Close() {
    // A second close, such as the destructor's, does nothing. The name is kept for the caller's
    // message.
    if (fd_ < 0) return 0;
    return record::calls::Close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
}

}  // namespace styles
