#pragma once
// The system calls through which the program changes its files. Tests put a hook in
// front of them to fail any one of them, as a full disk or a failing device would.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string_view>

namespace record {

// Create: a call that makes a new file. OpenToWrite: opening an existing file for
// writing (failed with EACCES, the file is one the user may only read). Link: giving
// a file made without a name its name.
enum class FileCall { Write, Pwrite, Fsync, Rename, Ftruncate, Close, Create, OpenToWrite, Link };

// What the hook makes of one call: run it, fail it with an errno, or (for a write)
// write only part of the bytes.
struct CallOutcome {
    int error = 0;
    bool shortWrite = false;
};
using FileCallHook = std::function<CallOutcome(FileCall)>;

// Installs `hook` (an empty one removes it); returns the hook it replaces.
FileCallHook SetFileCallHook(FileCallHook hook);

namespace calls {
// Each returns what the system call returns, with errno set on failure.
ssize_t Write(int fd, const void* bytes, std::size_t size);
// Write until every byte is written, again after a signal; 0, or the errno of the write
// that failed (ENOSPC for one that wrote nothing).
int WriteAll(int fd, std::string_view bytes);
ssize_t Pwrite(int fd, const void* bytes, std::size_t size, off_t offset);
int Fsync(int fd);
int Rename(const char* from, const char* to);
// rename(2) that fails with EEXIST instead of replacing a file named `to` (a Rename call).
int RenameNoReplace(const char* from, const char* to);
int Ftruncate(int fd, off_t size);
int Close(int fd);
// open(2) of an existing file for writing (O_RDWR or O_WRONLY in `flags`).
int OpenToWrite(const char* name, int flags);
// open(2) of a file that may be created (O_CREAT in `flags`).
int OpenCreating(const char* name, int flags, mode_t mode);
// mkostemps(3): a new file of a unique name made from `pattern`.
int MakeUnique(char* pattern, int suffixLength, int flags);
// open(2) with O_TMPFILE: a new file without a name in `folder`, open for reading and
// writing, which the system removes when it is closed unnamed.
int OpenUnnamed(const char* folder, mode_t mode);
// linkat(2): the file `fd` made by OpenUnnamed gets the name `name`; fails with EEXIST
// when a file has that name.
int Link(int fd, const char* name);
}  // namespace calls

}  // namespace record
