/*
 * Finds out with stat, links followed, what a name stands for, and from that refuses it, opens it
 * as a stream or says which records writing it would destroy. A descriptor from OpenOutputStream
 * goes on to WriteIntoOpenStream; -1 means there is no stream to write into. No state outlives a
 * call except that descriptor, which the caller closes.
 */
#include "record/OutputTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include "record/FileCalls.h"
#include "record/IoError.h"
#include "record/ReferenceRecord.h"

namespace record {
namespace {

// The refusal in OpenStream spells out these 5 seconds, so the two change together.
constexpr auto kReaderWait = std::chrono::seconds(5);
constexpr auto kReaderPoll = std::chrono::milliseconds(10);

bool StatOf(const std::string& name, struct stat& info) { return ::stat(name.c_str(), &info) == 0; }

bool IsStream(const struct stat& info) { return S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode); }

// Opened without waiting: a pipe that nobody reads yet is tried again for a while, and
// then refused, so that a mistyped name never holds the program without a word.
int OpenStream(const std::string& name, bool pipe) {
    auto deadline = std::chrono::steady_clock::now() + kReaderWait;
    for (;;) {
        // With O_NONBLOCK, opening a pipe that has no reader fails at once with ENXIO instead of
        // hanging; O_NOCTTY keeps a terminal from becoming the controlling one.
        int fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        // The flag comes off again so that a write to a full pipe waits for the reader rather than
        // failing with EAGAIN.
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (errno == EINTR) continue;
        // Only a pipe can gain a reader by waiting; ENXIO from a device is final.
        if (errno != ENXIO || !pipe) throw IoError(errno, name, "open");
        if (std::chrono::steady_clock::now() >= deadline)
            throw WriteRefused(name +
                               " is a named pipe (FIFO) that no program read from for 5 seconds: "
                               "nothing was written. Start the program that reads it first.");
        std::this_thread::sleep_for(kReaderPoll);
    }
}

// A record the program wrote ends each text field with a NUL.
bool FieldsEndWithNul(const ReferenceRecord& record) {
    bool ended = true;
    ForEachTextField([&](auto field) {
        ended = ended && std::memchr(record.*field, '\0', sizeof(record.*field)) != nullptr;
    });
    return ended;
}

bool SamePlace(const std::string& a, const std::string& b) {
    // Works for names not made yet: the leading part that exists is resolved, the rest only
    // normalised. An error counts as different places.
    std::error_code error;
    auto first = std::filesystem::weakly_canonical(a, error);
    if (error) return false;
    auto second = std::filesystem::weakly_canonical(b, error);
    return !error && first == second;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    // Inode numbers are unique only within one device, so both must match.
    return StatOf(a, first) && StatOf(b, second) && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

std::string KindOfNonFile(const std::string& name) {
    struct stat info {};
    // A name that stat cannot reach, for whatever reason, also gives the empty text.
    if (!StatOf(name, info) || S_ISREG(info.st_mode)) return "";
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISFIFO(info.st_mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(info.st_mode)) return "a character device";
    if (S_ISBLK(info.st_mode)) return "a block device";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    return "not a plain file";
}

std::string NotAFileReason(const std::string& name) {
    std::string kind = KindOfNonFile(name);
    if (kind.empty()) return "";
    return name + " is " + kind +
           ", not a plain file: the program keeps its records only in plain files, and nothing was "
           "written to it. Name a plain file.";
}

void RefuseUnlessPlainFile(const std::string& name) {
    if (std::string reason = NotAFileReason(name); !reason.empty()) throw WriteRefused(reason);
}

// Blocks SIGPIPE for the calling thread only, and notes whether one was already pending so that
// the destructor can tell it from a new one.
PipeSignalHeld::PipeSignalHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
}

PipeSignalHeld::~PipeSignalHeld() {
    // The signal a failed write raised goes unseen; one that was waiting before stays.
    sigset_t pending;
    if (!wasPending_ && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
        // The zero timeout takes the signal without waiting. It must go before the old mask
        // returns, or unblocking could deliver it.
        const timespec now{};
        sigtimedwait(&pipe_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

int OpenOutputStream(const std::string& name) {
    struct stat info {};
    if (!StatOf(name, info) || !IsStream(info)) return -1;
    return OpenStream(name, S_ISFIFO(info.st_mode));
}

void WriteIntoOpenStream(int fd, const std::string& name, std::string_view text) {
    // Must be constructed before the write, and lasts until the throw has left the function.
    PipeSignalHeld held;
    if (int code = calls::WriteAll(fd, text); code != 0) throw IoError(code, name, "write");
}

long ReferenceRecordsByContent(const std::string& name) {
    int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat info {};
    ReferenceRecord first{};
    // The size test comes first because 0 is a multiple too. With 4442-byte records, 8884 bytes
    // can count as 2, while 8885 give 0.
    bool records = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
                   info.st_size % static_cast<off_t>(kReferenceRecordSize) == 0 &&
                   ::pread(fd, &first, sizeof first, 0) == static_cast<ssize_t>(sizeof first) &&
                   FieldsEndWithNul(first);
    ::close(fd);
    return records ? static_cast<long>(info.st_size / static_cast<off_t>(kReferenceRecordSize)) : 0;
}

std::string OutputOverInput(const std::string& output, const std::vector<NamedInput>& inputs) {
    struct stat target {};
    bool exists = StatOf(output, target);
    // A stream is written into, not replaced, so no input can be lost.
    if (exists && !S_ISREG(target.st_mode)) return "";
    for (const NamedInput& input : inputs) {
        // An input not made yet (a database the run creates) is the output by its name.
        bool same = exists ? SameFile(output, input.name) : SamePlace(output, input.name);
        if (same) return output + " is the " + input.what + " " + input.name + " itself";
    }
    if (!exists) return "";
    if (long count = ReferenceRecordsByContent(output); count > 0)
        return output + " is a database or project of " + std::to_string(count) +
               (count == 1 ? " record" : " records");
    return "";
}

}  // namespace record
