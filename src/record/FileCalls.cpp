/*
 * Wraps the system calls that write, rename, link, open and close files, so that an installed hook
 * can make any of them fail or a write come up short. Each wrapper asks the hook first; an error
 * in its answer goes into errno and the wrapper returns -1, as the real call would, so callers
 * handle both alike. Without a hook the default outcome is used.
 */
#include "record/FileCalls.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

namespace record {
namespace {

FileCallHook& Hook() {
    static FileCallHook hook;
    return hook;
}

CallOutcome Ask(FileCall call) { return Hook() ? Hook()(call) : CallOutcome{}; }

// Half the bytes (at least one) when the hook asks for a short write.
std::size_t WriteSize(const CallOutcome& outcome, std::size_t size) {
    // A single byte is not halved to 0, since WriteAll takes a write of nothing for a full disk.
    return outcome.shortWrite && size > 1 ? size / 2 : size;
}

}  // namespace

// Hands back the hook it replaces, so that a caller can put it back; an empty one turns the asking
// off.
FileCallHook SetFileCallHook(FileCallHook hook) { return std::exchange(Hook(), std::move(hook)); }

namespace calls {

ssize_t Write(int fd, const void* bytes, std::size_t size) {
    CallOutcome outcome = Ask(FileCall::Write);
    if (outcome.error != 0) return errno = outcome.error, -1;
    return ::write(fd, bytes, WriteSize(outcome, size));
}

// Returns 0 or the error number itself, not -1. The hook is asked again for each part: 10 bytes
// with every write short go out as 5, 2, 1, 1 and 1.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = Write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return put < 0 ? errno : ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

ssize_t Pwrite(int fd, const void* bytes, std::size_t size, off_t offset) {
    CallOutcome outcome = Ask(FileCall::Pwrite);
    if (outcome.error != 0) return errno = outcome.error, -1;
    return ::pwrite(fd, bytes, WriteSize(outcome, size), offset);
}

int Fsync(int fd) {
    CallOutcome outcome = Ask(FileCall::Fsync);
    if (outcome.error != 0) return errno = outcome.error, -1;
    return ::fsync(fd);
}

int Rename(const char* from, const char* to) {
    CallOutcome outcome = Ask(FileCall::Rename);
    if (outcome.error != 0) return errno = outcome.error, -1;
    return std::rename(from, to);
}

int RenameNoReplace(const char* from, const char* to) {
    CallOutcome outcome = Ask(FileCall::Rename);
    if (outcome.error != 0) return errno = outcome.error, -1;
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the flag: a second link fails the same way when `to` exists.
    if (::link(from, to) != 0) return -1;
    // Until this succeeds the file has both names; if it fails, -1 is returned with `to` already
    // in place.
    return ::unlink(from);
}

int Ftruncate(int fd, off_t size) {
    CallOutcome outcome = Ask(FileCall::Ftruncate);
    if (outcome.error != 0) return errno = outcome.error, -1;
    return ::ftruncate(fd, size);
}

int Close(int fd) {
    CallOutcome outcome = Ask(FileCall::Close);
    // A failing close still releases the descriptor, as close(2) does on Linux.
    int result = ::close(fd);
    // Set after the real close, which could otherwise overwrite errno.
    if (outcome.error != 0) return errno = outcome.error, -1;
    return result;
}

int OpenToWrite(const char* name, int flags) {
    CallOutcome outcome = Ask(FileCall::OpenToWrite);
    if (outcome.error != 0) return errno = outcome.error, -1;
    return ::open(name, flags);
}

int OpenCreating(const char* name, int flags, mode_t mode) {
    CallOutcome outcome = Ask(FileCall::Create);
    if (outcome.error != 0) return errno = outcome.error, -1;
    return ::open(name, flags, mode);
}

// The chosen name is written into pattern, which must therefore be writable.
int MakeUnique(char* pattern, int suffixLength, int flags) {
    CallOutcome outcome = Ask(FileCall::Create);
    if (outcome.error != 0) return errno = outcome.error, -1;
    return ::mkostemps(pattern, suffixLength, flags);
}

// The file has no name and vanishes when closed, unless Link gives it one first.
int OpenUnnamed(const char* folder, mode_t mode) {
    CallOutcome outcome = Ask(FileCall::Create);
    if (outcome.error != 0) return errno = outcome.error, -1;
    return ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
}

int Link(int fd, const char* name) {
    CallOutcome outcome = Ask(FileCall::Link);
    if (outcome.error != 0) return errno = outcome.error, -1;
    // Through /proc, which any user may do (AT_EMPTY_PATH needs a privilege).
    std::string open = "/proc/self/fd/" + std::to_string(fd);
    // Without AT_SYMLINK_FOLLOW the link would be to the /proc entry, not to the open file.
    return ::linkat(AT_FDCWD, open.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW);
}

}  // namespace calls
}  // namespace record
