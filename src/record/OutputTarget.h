#pragma once
// What a name stands for, told before anything is opened or replaced. The program's
// own files (databases, projects, styles) are plain files; a text output may also be
// a device or a pipe, which gets the text written into it and is never replaced.

#include <csignal>
#include <string>
#include <string_view>
#include <vector>

namespace record {

// Both names are there and stand for one file, by whatever links or paths.
bool SameFile(const std::string& a, const std::string& b);

// "a named pipe (FIFO)", "a character device", "a folder", ... for a name that is there
// and is not a plain file (links followed); empty for a plain file or no file at all.
std::string KindOfNonFile(const std::string& name);

// The sentence that refuses `name` where a plain file is needed, saying what it is
// instead. Empty when `name` is a plain file or nothing.
std::string NotAFileReason(const std::string& name);
// Throws WriteRefused with that sentence.
void RefuseUnlessPlainFile(const std::string& name);

// An output named by a character device or a named pipe is opened for writing into it
// as it is; -1 (nothing opened) when `name` is a plain file or no file. A pipe nobody
// reads is waited for a few seconds, then refused with WriteRefused.
int OpenOutputStream(const std::string& name);
// Writes `text` into `fd`, a device or pipe OpenOutputStream opened for `name`; the
// caller closes it.
void WriteIntoOpenStream(int fd, const std::string& name, std::string_view text);

// While one lives, a pipe whose reader has gone makes a write fail with EPIPE, reported
// as any failed write, instead of ending the program with SIGPIPE.
class PipeSignalHeld {
public:
    PipeSignalHeld();
    ~PipeSignalHeld();
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t pipe_{};
    sigset_t old_{};
    bool wasPending_ = false;
};

// The number of records of `name` when it is a database or project by its content: a
// whole number of records (at least one), the first with every text field NUL-ended as
// the program writes them; else 0.
long ReferenceRecordsByContent(const std::string& name);

// A file the program reads while it writes an output, named for the messages.
struct NamedInput {
    std::string what;  // "database", "style file", ...
    std::string name;
};

// Why writing `output` whole would destroy a file of the program: it is one of the
// inputs (the same file by any name), or a database or project by its content. Empty
// when it is none of these.
std::string OutputOverInput(const std::string& output, const std::vector<NamedInput>& inputs);

}  // namespace record
