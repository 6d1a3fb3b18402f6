#include "record/FileSafety.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "record/FileCalls.h"
#include "record/IoError.h"

namespace record::safety {
namespace {

namespace fs = std::filesystem;

constexpr auto kLockWait = std::chrono::seconds(5);
constexpr auto kLockPoll = std::chrono::milliseconds(10);
constexpr int kMostLinks = 40;
constexpr const char kTemporarySuffix[] = ".partial";
constexpr int kTemporarySuffixLength = sizeof kTemporarySuffix - 1;
constexpr std::size_t kUniquePartLength = 6;
constexpr char kNameLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr char kJournalMagic[8] = {'R', 'D', 'X', 'J', 'R', 'N', 'L', '1'};
constexpr std::size_t kHeaderSize = 32;

std::uint64_t Checksum(const char* bytes, std::size_t size, std::uint64_t hash = 14695981039346656037ull) {
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

void PutNumber(std::string& out, std::uint64_t value) {
    out.append(reinterpret_cast<const char*>(&value), 8);
}

bool GetNumber(const std::string& in, std::size_t& at, std::uint64_t& value) {
    if (at > in.size() || in.size() - at < 8) return false;
    std::memcpy(&value, in.data() + at, 8);
    at += 8;
    return true;
}

void WriteAll(int fd, const std::string& bytes, const std::string& shownName) {
    if (int code = calls::WriteAll(fd, bytes); code != 0)
        throw IoError(code, shownName, "write the journal of");
}

std::string ReadWhole(int fd) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

struct JournalEntry {
    std::uint64_t offset;
    std::string bytes;
};

// False when the header is incomplete: the journal was cut short before the file was touched.
bool ReadHeader(const std::string& journal, std::size_t recordSize, std::uint64_t& oldSize, std::size_t& at) {
    if (journal.size() < kHeaderSize || std::memcmp(journal.data(), kJournalMagic, sizeof kJournalMagic) != 0)
        return false;
    at = sizeof kJournalMagic;
    std::uint64_t size = 0, sum = 0;
    GetNumber(journal, at, size);
    GetNumber(journal, at, oldSize);
    std::size_t summed = at;
    GetNumber(journal, at, sum);
    return size == recordSize && Checksum(journal.data(), summed) == sum;
}

// A file made without a name is named through /proc/self/fd, which may not be mounted.
bool CanNameUnnamedFiles() {
    static const bool can = ::access("/proc/self/fd", F_OK) == 0;
    return can;
}

// The errno of an O_TMPFILE open that the file system (or the system) does not offer.
bool HasNoUnnamedFiles(int code) { return code == EOPNOTSUPP || code == EISDIR || code == EINVAL; }

}  // namespace

std::string ResolveLinks(const std::string& name) {
    fs::path path = name;
    for (int i = 0; i < kMostLinks; ++i) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)) || error) return path.string();
        fs::path target = fs::read_symlink(path, error);
        if (error) return path.string();
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path.string();
}

void SyncFolderOf(const std::string& file, const std::string& shownName) {
    std::string folder = fs::path(file).parent_path().string();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw IoError(errno, shownName, "open the folder of");
    int result = calls::Fsync(fd);
    int code = errno;
    ::close(fd);
    if (result != 0) throw IoError(code, shownName, "sync the folder of");
}

bool FolderRefusesFiles(int code) { return code == EACCES || code == EPERM || code == EROFS; }

void LockOrRefuse(int fd, const std::string& shownName, LockKind kind) {
    auto deadline = std::chrono::steady_clock::now() + kLockWait;
    const int how = kind == LockKind::Shared ? LOCK_SH : LOCK_EX;
    for (;;) {
        if (::flock(fd, how | LOCK_NB) == 0) return;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) throw IoError(errno, shownName, "lock");
        if (std::chrono::steady_clock::now() >= deadline)
            // The other copy may have held the file all along or taken it back between its
            // changes: all that is known is that it was never free to take.
            throw WriteRefused(shownName +
                               " is being changed by another copy of the program and was not free for "
                               "5 seconds: nothing was written. Try again once the other copy is done.");
        std::this_thread::sleep_for(kLockPoll);
    }
}

void Unlock(int fd) { ::flock(fd, LOCK_UN); }

int CreateTemporaryBeside(const std::string& file, std::string& tempName) {
    tempName.clear();
    if (CanNameUnnamedFiles()) {
        std::string folder = fs::path(file).parent_path().string();
        int fd = calls::OpenUnnamed(folder.empty() ? "." : folder.c_str(), 0600);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (!HasNoUnnamedFiles(errno)) return -1;
    }
    std::string pattern = file + "." + std::string(kUniquePartLength, 'X') + kTemporarySuffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int fd = calls::MakeUnique(buffer.data(), kTemporarySuffixLength, O_CLOEXEC);
    if (fd < 0) return -1;
    // A fresh file: nobody else can hold its lock yet.
    ::flock(fd, LOCK_EX | LOCK_NB);
    tempName = buffer.data();
    return fd;
}

int NameTemporary(int fd, const std::string& file, std::string& tempName) {
    if (!tempName.empty()) return 0;
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kNameLetters - 2);
    for (int tries = 0; tries < 100; ++tries) {
        std::string name = file + ".";
        for (std::size_t i = 0; i < kUniquePartLength; ++i) name += kNameLetters[pick(random)];
        name += kTemporarySuffix;
        if (calls::Link(fd, name.c_str()) == 0) {
            tempName = name;
            return 0;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

void RemoveAbandonedTemporaries(const std::string& file) {
    fs::path path = file;
    std::string prefix = path.filename().string() + ".";
    std::size_t length = prefix.size() + kUniquePartLength + kTemporarySuffixLength;
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code error;
    bool removed = false;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (name.size() != length || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(length - kTemporarySuffixLength, kTemporarySuffixLength, kTemporarySuffix) != 0)
            continue;
        int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        struct stat held {
        }, named{};
        // Its writer holds the lock while it lives; a lock that can be had is nobody's.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
            ::lstat(entry.path().c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev)
            removed = ::unlink(entry.path().c_str()) == 0 || removed;
        ::close(fd);
    }
    if (!removed) return;
    try {
        SyncFolderOf(file, file);
    } catch (const IoError&) {
        // Only leftovers went; the next change syncs the folder again.
    }
}

void TakeModeAndOwner(int fd, const std::string& like) {
    struct stat info {};
    if (::stat(like.c_str(), &info) != 0) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        return;
    }
    ::fchmod(fd, info.st_mode & 07777);
    if (info.st_uid == ::geteuid() && info.st_gid == ::getegid()) return;
    // Only the owner's group may be kept by a user who is not root; the rest stays
    // the user's own, as a save by any other program would make it.
    if (::fchown(fd, info.st_uid, info.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), info.st_gid) != 0)
        return;
    // A change of owner clears the set-id bits: put back what was there.
    ::fchmod(fd, info.st_mode & 07777);
}

std::string JournalOf(const std::string& file) { return file + "-journal"; }

Journal::~Journal() { Abandon(); }

bool Journal::Start(const std::string& file, std::size_t recordSize, off_t oldSize,
                    const std::string& shownName) {
    name_ = JournalOf(file);
    shownName_ = shownName;
    oldSize_ = oldSize;
    int fd = calls::OpenCreating(name_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 && FolderRefusesFiles(errno)) return false;
    if (fd < 0) throw IoError(errno, shownName, "create the journal of");
    fd_ = fd;
    // Whoever may write the file may have to roll it back, and so read its journal.
    TakeModeAndOwner(fd_, file);
    std::string header(kJournalMagic, sizeof kJournalMagic);
    PutNumber(header, recordSize);
    PutNumber(header, static_cast<std::uint64_t>(oldSize));
    PutNumber(header, Checksum(header.data(), header.size()));
    WriteAll(fd_, header, shownName_);
    if (calls::Fsync(fd_) != 0) throw IoError(errno, shownName_, "sync the journal of");
    SyncFolderOf(name_, shownName_);
    return true;
}

void Journal::Keep(int fileFd, off_t offset, std::size_t size) {
    if (offset >= oldSize_) return;
    if (static_cast<off_t>(size) > oldSize_ - offset) size = static_cast<std::size_t>(oldSize_ - offset);
    std::string entry;
    PutNumber(entry, static_cast<std::uint64_t>(offset));
    PutNumber(entry, size);
    std::size_t at = entry.size();
    entry.resize(at + size);
    for (std::size_t done = 0; done < size;) {
        ssize_t got =
            ::pread(fileFd, entry.data() + at + done, size - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw IoError(errno, shownName_, "read");
        if (got == 0) throw IoError(EIO, shownName_, "read past the end of");
        done += static_cast<std::size_t>(got);
    }
    PutNumber(entry, Checksum(entry.data(), entry.size()));
    WriteAll(fd_, entry, shownName_);
    if (calls::Fsync(fd_) != 0) throw IoError(errno, shownName_, "sync the journal of");
}

void Journal::Finish() {
    // The journal was synced and goes now: a failed close of it loses nothing.
    calls::Close(std::exchange(fd_, -1));
    if (::unlink(name_.c_str()) != 0) throw IoError(errno, shownName_, "remove the journal of");
    SyncFolderOf(name_, shownName_);
}

void Journal::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RollBack(int fileFd, const std::string& file, std::size_t recordSize, const std::string& shownName) {
    std::string name = JournalOf(file);
    int journalFd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (journalFd < 0) return false;
    std::string journal = ReadWhole(journalFd);
    ::close(journalFd);
    std::size_t at = 0;
    std::uint64_t oldSize = 0, sum = 0;
    bool complete = ReadHeader(journal, recordSize, oldSize, at);
    if (complete) {
        // Entries are applied last to first, so the first copy of a part (its state
        // before the change) is the one that stays.
        std::vector<JournalEntry> entries;
        for (;;) {
            std::size_t start = at;
            std::uint64_t offset = 0, length = 0;
            if (!GetNumber(journal, at, offset) || !GetNumber(journal, at, length) ||
                journal.size() - at < length + 8)
                break;
            std::string bytes = journal.substr(at, length);
            at += length;
            GetNumber(journal, at, sum);
            // An entry cut short was never followed by its overwrite.
            if (Checksum(journal.data() + start, at - 8 - start) != sum) break;
            entries.push_back({offset, std::move(bytes)});
        }
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            for (std::size_t done = 0; done < entry->bytes.size();) {
                ssize_t put = calls::Pwrite(fileFd, entry->bytes.data() + done, entry->bytes.size() - done,
                                            static_cast<off_t>(entry->offset + done));
                if (put < 0 && errno == EINTR) continue;
                if (put <= 0) throw IoError(put < 0 ? errno : ENOSPC, shownName, "restore");
                done += static_cast<std::size_t>(put);
            }
        }
        if (calls::Ftruncate(fileFd, static_cast<off_t>(oldSize)) != 0)
            throw IoError(errno, shownName, "restore");
        if (calls::Fsync(fileFd) != 0) throw IoError(errno, shownName, "sync");
    }
    if (::unlink(name.c_str()) != 0 && errno != ENOENT)
        throw IoError(errno, shownName, "remove the journal of");
    SyncFolderOf(name, shownName);
    return true;
}

}  // namespace record::safety
