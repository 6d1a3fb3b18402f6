#pragma once
// Only regular files are read as records or downloads: a folder, a device or a pipe
// counts as a file that does not open.

#include <sys/stat.h>
#include <unistd.h>

namespace record {

// True when `fd` is a regular file; otherwise it is closed here.
inline bool KeepIfRegularFile(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return true;
    ::close(fd);
    return false;
}

}  // namespace record
