#include "styles/ExportFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/FileCalls.h"
#include "core/IoError.h"
#include "core/OutputTarget.h"

namespace styles {

ExportFile::~ExportFile() { Close(); }

void ExportFile::Create(const std::string& name) {
    Close();
    // A device or a pipe is written into as it is: only a file is emptied, and synced.
    int fd = core::OpenOutputStream(name);
    stream_ = fd >= 0;
    if (!stream_) fd = core::calls::OpenCreating(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw core::IoError(errno, name, "create");
    fd_ = fd;
    name_ = name;
}

void ExportFile::AppendEntry(std::string_view text) {
    std::string entry(text);
    entry += "\r\n\r\n";
    Write(entry);
    if (!stream_ && core::calls::Fsync(fd_) != 0) throw core::IoError(errno, name_, "sync");
}

void ExportFile::Write(std::string_view bytes) {
    core::PipeSignalHeld held;
    if (int code = core::calls::WriteAll(fd_, bytes); code != 0) throw core::IoError(code, name_, "write");
}

int ExportFile::Close() {
    if (fd_ < 0) return 0;
    return core::calls::Close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
}

}  // namespace styles
