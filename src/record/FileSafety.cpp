#include "record/FileSafety.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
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
// The journal of changes of one file only, as the program wrote it before a journal also
// kept the changes of a partner: still rolled back when one is found.
constexpr char kJournalMagic[8] = {'R', 'D', 'X', 'J', 'R', 'N', 'L', '1'};
// Its entries say which file they keep bytes of, and one tells of the partner.
constexpr char kPartsJournalMagic[8] = {'R', 'D', 'X', 'J', 'R', 'N', 'L', '2'};
constexpr char kReplacementsMagic[8] = {'R', 'D', 'X', 'J', 'M', 'O', 'V', '1'};
constexpr char kOneAppendMagic[8] = {'R', 'D', 'X', 'J', 'O', 'N', 'E', '1'};
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kOneAppendSize = 40;
// What an entry of a journal of parts holds.
enum EntryTag : std::uint64_t { kFileBytes = 0, kPartnerBytes = 1, kPartnerNamed = 2 };
// The old size of a partner that was no file.
constexpr std::uint64_t kNoFile = ~std::uint64_t{0};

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
    std::uint64_t tag;
    std::uint64_t offset;
    std::string bytes;
};

// What a journal says, read from its first bytes.
struct JournalHeader {
    enum class Kind { Incomplete, Changes, Parts, OneAppend, Replacements } kind = Kind::Incomplete;
    std::uint64_t oldSize = 0;
    // A journal of one append: the checksum of the record written at the old size.
    std::uint64_t recordSum = 0;
    // A journal of changes: where its entries begin.
    std::size_t entriesAt = 0;
};

bool Begins(const std::string& journal, const char (&magic)[8], std::size_t size) {
    return journal.size() >= size && std::memcmp(journal.data(), magic, sizeof magic) == 0;
}

// A header cut short (or made for records of another size) is Incomplete. A journal of
// replacements is whole or Incomplete by its one checksum, at its end.
JournalHeader ReadHeader(const std::string& journal, std::size_t recordSize) {
    JournalHeader header;
    if (Begins(journal, kReplacementsMagic, sizeof kReplacementsMagic + 8)) {
        std::size_t summed = journal.size() - 8, at = summed;
        std::uint64_t sum = 0;
        GetNumber(journal, at, sum);
        if (Checksum(journal.data(), summed) == sum) header.kind = JournalHeader::Kind::Replacements;
        header.entriesAt = sizeof kReplacementsMagic;
        return header;
    }
    bool oneAppend = Begins(journal, kOneAppendMagic, kOneAppendSize);
    bool parts = Begins(journal, kPartsJournalMagic, kHeaderSize);
    bool changes = parts || Begins(journal, kJournalMagic, kHeaderSize);
    if (!oneAppend && !changes) return header;
    std::size_t at = sizeof kJournalMagic;
    std::uint64_t size = 0, sum = 0;
    GetNumber(journal, at, size);
    GetNumber(journal, at, header.oldSize);
    if (oneAppend) GetNumber(journal, at, header.recordSum);
    std::size_t summed = at;
    GetNumber(journal, at, sum);
    if (size != recordSize || Checksum(journal.data(), summed) != sum) return header;
    using Kind = JournalHeader::Kind;
    header.kind = oneAppend ? Kind::OneAppend : parts ? Kind::Parts : Kind::Changes;
    header.entriesAt = at;
    return header;
}

// The whole entries of a journal of changes, in the order they were written: those of a
// journal of one file only keep bytes of that file. An entry cut short was never followed
// by its overwrite, and ends them.
std::vector<JournalEntry> ReadEntries(const std::string& journal, std::size_t at, bool tagged) {
    std::vector<JournalEntry> entries;
    for (;;) {
        std::size_t start = at;
        std::uint64_t tag = kFileBytes, offset = 0, length = 0, sum = 0;
        if ((tagged && !GetNumber(journal, at, tag)) || !GetNumber(journal, at, offset) ||
            !GetNumber(journal, at, length) || journal.size() - at < 8 || journal.size() - at - 8 < length)
            break;
        std::string bytes = journal.substr(at, length);
        at += length;
        GetNumber(journal, at, sum);
        if (Checksum(journal.data() + start, at - 8 - start) != sum) break;
        entries.push_back({tag, offset, std::move(bytes)});
    }
    return entries;
}

void PutBack(int fd, const JournalEntry& entry, const std::string& shownName) {
    for (std::size_t done = 0; done < entry.bytes.size();) {
        ssize_t put = calls::Pwrite(fd, entry.bytes.data() + done, entry.bytes.size() - done,
                                    static_cast<off_t>(entry.offset + done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) throw IoError(put < 0 ? errno : ENOSPC, shownName, "restore");
        done += static_cast<std::size_t>(put);
    }
}

off_t SizeOf(int fd, const std::string& shownName) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw IoError(errno, shownName, "size of");
    return info.st_size;
}

// Whether the record a journal of one append promised lies whole at the old size.
bool AppendIsWhole(int fileFd, const JournalHeader& header, std::size_t recordSize,
                   const std::string& shownName) {
    auto oldSize = static_cast<off_t>(header.oldSize);
    if (SizeOf(fileFd, shownName) - oldSize < static_cast<off_t>(recordSize)) return false;
    std::string record(recordSize, '\0');
    for (std::size_t done = 0; done < recordSize;) {
        ssize_t got =
            ::pread(fileFd, record.data() + done, recordSize - done, oldSize + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw IoError(errno, shownName, "read");
        if (got == 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return Checksum(record.data(), recordSize) == header.recordSum;
}

void TruncateTo(int fileFd, off_t size, const std::string& shownName) {
    if (calls::Ftruncate(fileFd, size) != 0) throw IoError(errno, shownName, "restore");
}

// A trailing part of a record is cut: a change is begun on whole records only, so with a
// journal beside the file, it is what a crash left of one append whose journal was lost.
void CutPartRecord(int fileFd, std::size_t recordSize, const std::string& shownName) {
    off_t size = SizeOf(fileFd, shownName);
    if (off_t part = size % static_cast<off_t>(recordSize); part != 0)
        TruncateTo(fileFd, size - part, shownName);
}

void SyncFile(int fd, const std::string& shownName) {
    if (calls::Fsync(fd) != 0) throw IoError(errno, shownName, "sync");
}

// A name the journal gives of a file in its own folder: nothing that leads out of it.
bool PlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// A descriptor closed when it goes.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// The partner a journal of parts names: the file whose name is the journal's file's and
// `suffix`, and its size before the change (kNoFile: it was no file).
struct Partner {
    std::string suffix;
    std::uint64_t recordSize = 0;
    std::uint64_t oldSize = kNoFile;
};

std::optional<Partner> PartnerOf(const std::vector<JournalEntry>& entries) {
    for (const JournalEntry& entry : entries) {
        if (entry.tag != kPartnerNamed) continue;
        Partner partner;
        std::size_t at = 0;
        if (!GetNumber(entry.bytes, at, partner.recordSize) || partner.recordSize == 0) return std::nullopt;
        partner.suffix = entry.bytes.substr(at);
        partner.oldSize = entry.offset;
        // The suffix only adds to the file's name: the partner lies beside it.
        if (partner.suffix.empty() || partner.suffix.find('/') != std::string::npos) return std::nullopt;
        return partner;
    }
    return std::nullopt;
}

// The partner put back as it was: its kept bytes, its old size, or no file where there was none.
void RestorePartner(const std::string& file, const Partner& partner, const std::vector<JournalEntry>& entries,
                    const std::string& shownName) {
    std::string path = file + partner.suffix;
    if (partner.oldSize == kNoFile) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw IoError(errno, shownName, "restore");
        return;
    }
    Descriptor partnerFd{::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW)};
    // A partner removed since by hand has nothing to put back.
    if (partnerFd.fd < 0) return;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (entry->tag == kPartnerBytes) PutBack(partnerFd.fd, *entry, shownName);
    TruncateTo(partnerFd.fd, static_cast<off_t>(partner.oldSize), shownName);
    CutPartRecord(partnerFd.fd, partner.recordSize, shownName);
    SyncFile(partnerFd.fd, shownName);
}

// Puts back, last to first, the parts a journal of changes kept, so that the first copy
// of a part (its state before the change) is the one that stays; the partner's too.
void RestoreChanges(int fileFd, const std::string& file, const std::string& journal,
                    const JournalHeader& header, const std::string& shownName) {
    std::vector<JournalEntry> entries =
        ReadEntries(journal, header.entriesAt, header.kind == JournalHeader::Kind::Parts);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (entry->tag == kFileBytes) PutBack(fileFd, *entry, shownName);
    TruncateTo(fileFd, static_cast<off_t>(header.oldSize), shownName);
    if (auto partner = PartnerOf(entries)) RestorePartner(file, *partner, entries, shownName);
}

// One renaming a journal of replacements names: the new file, the file it replaces, and
// which file (device and inode) the new one is, so that a target that is it already
// tells that its rename was made.
struct Renaming {
    std::string temporary;
    std::string target;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

void PutText(std::string& out, const std::string& text) {
    PutNumber(out, text.size());
    out += text;
}

bool GetText(const std::string& in, std::size_t& at, std::string& text) {
    std::uint64_t length = 0;
    if (!GetNumber(in, at, length) || in.size() - at < length) return false;
    text = in.substr(at, length);
    at += length;
    return true;
}

bool IsFile(const std::string& path, const Renaming& renaming) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && static_cast<std::uint64_t>(info.st_dev) == renaming.device &&
           static_cast<std::uint64_t>(info.st_ino) == renaming.inode;
}

std::vector<Renaming> ReadRenamings(const std::string& journal, std::size_t at, const std::string& folder) {
    std::vector<Renaming> renamings;
    std::uint64_t count = 0;
    if (!GetNumber(journal, at, count)) return {};
    for (std::uint64_t i = 0; i < count; ++i) {
        Renaming renaming;
        if (!GetText(journal, at, renaming.temporary) || !GetText(journal, at, renaming.target) ||
            !GetNumber(journal, at, renaming.device) || !GetNumber(journal, at, renaming.inode) ||
            !PlainName(renaming.temporary) || !PlainName(renaming.target))
            return {};
        renaming.temporary = folder + renaming.temporary;
        renaming.target = folder + renaming.target;
        renamings.push_back(std::move(renaming));
    }
    return renamings;
}

// Once one rename was made, the others are made too; before, all of them are, or none
// when a new file has gone meanwhile (its writer's leftovers were tidied away).
void FinishRenamings(const std::string& file, const std::string& journal, std::size_t at,
                     const std::string& shownName) {
    std::string folder = fs::path(file).parent_path().string();
    if (!folder.empty()) folder += "/";
    std::vector<Renaming> renamings = ReadRenamings(journal, at, folder);
    bool begun = std::any_of(renamings.begin(), renamings.end(),
                             [](const Renaming& r) { return IsFile(r.target, r); });
    bool allThere = std::all_of(renamings.begin(), renamings.end(),
                                [](const Renaming& r) { return IsFile(r.temporary, r); });
    for (const Renaming& renaming : renamings) {
        if (!IsFile(renaming.temporary, renaming)) continue;
        int done = begun || allThere ? calls::Rename(renaming.temporary.c_str(), renaming.target.c_str())
                                     : ::unlink(renaming.temporary.c_str());
        if (done != 0) throw IoError(errno, shownName, "restore");
    }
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

bool Journal::Create(const std::string& file, off_t oldSize, const std::string& shownName) {
    file_ = file;
    name_ = JournalOf(file);
    partnerOldSize_.reset();
    shownName_ = shownName;
    oldSize_ = oldSize;
    int fd = calls::OpenCreating(name_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 && FolderRefusesFiles(errno)) return false;
    if (fd < 0) throw IoError(errno, shownName, "create the journal of");
    fd_ = fd;
    // Whoever may write the file may have to roll it back, and so read its journal.
    TakeModeAndOwner(fd_, file);
    return true;
}

bool Journal::Start(const std::string& file, std::size_t recordSize, off_t oldSize,
                    const std::string& shownName) {
    if (!Create(file, oldSize, shownName)) return false;
    oneAppend_ = false;
    std::string header(kPartsJournalMagic, sizeof kPartsJournalMagic);
    PutNumber(header, recordSize);
    PutNumber(header, static_cast<std::uint64_t>(oldSize));
    PutNumber(header, Checksum(header.data(), header.size()));
    WriteAll(fd_, header, shownName_);
    // The journal, and its name in the folder, last before the file is touched: a change
    // of several writes could otherwise be cut short, after a power cut, with no journal
    // to tell that it was.
    if (calls::Fsync(fd_) != 0) throw IoError(errno, shownName_, "sync the journal of");
    SyncFolderOf(name_, shownName_);
    return true;
}

// One append of one record is made with one sync, the file's after the write, where a
// change of several writes takes four. The journal is not synced, and its removal is not
// either. What an opener then finds, crash by crash:
//
// The process dies (the system goes on, so every call that returned is seen):
//  - before the journal is whole: the file was not touched yet; the journal goes.
//  - after it, with the record written in part or not at all: the file is cut back to
//    the old size the journal names.
//  - after the write: the record is whole (its checksum matches), and it stays.
//  - after the removal: there is nothing to do.
// The power goes before the file's sync has returned (the change was not reported done):
// the journal may be gone, empty, cut short or whole, and the file may end at the old
// size, end inside the record or hold all of it. A whole journal decides as above; a
// journal that is not whole goes, and a trailing part of a record is cut; without a
// journal the file ends at the old size or holds the whole record.
// The power goes after the sync: the record is on the disk. A journal that comes back
// (its removal was not synced) finds the record whole and keeps it; one cut short finds
// nothing to cut.
//
// This rests on what ext4 (with its default data=ordered), XFS and btrfs do, which
// POSIX does not promise:
//  - a file's size on the disk never covers bytes that did not reach it, so a file
//    that ends at or inside the record holds its bytes up to there, never zeros;
//  - the file system's changes of names and sizes reach the disk in the order they were
//    made, so a file whose new size reached the disk has its journal's name beside it.
// It holds for one record only: a write of several records that a crash cuts short can
// end on a whole record, and a journal that did not reach the disk could not tell it.
bool Journal::StartOneAppend(const std::string& file, std::size_t recordSize, off_t oldSize,
                             const void* record, const std::string& shownName) {
    if (!Create(file, oldSize, shownName)) return false;
    oneAppend_ = true;
    std::string header(kOneAppendMagic, sizeof kOneAppendMagic);
    PutNumber(header, recordSize);
    PutNumber(header, static_cast<std::uint64_t>(oldSize));
    PutNumber(header, Checksum(static_cast<const char*>(record), recordSize));
    PutNumber(header, Checksum(header.data(), header.size()));
    WriteAll(fd_, header, shownName_);
    return true;
}

void Journal::WriteSynced(const std::string& bytes) {
    WriteAll(fd_, bytes, shownName_);
    if (calls::Fsync(fd_) != 0) throw IoError(errno, shownName_, "sync the journal of");
}

void Journal::AddPartner(const std::string& partner, std::size_t recordSize, off_t oldSize) {
    if (partner.size() <= file_.size() || partner.compare(0, file_.size(), file_) != 0 || oneAppend_ ||
        HasPartner())
        throw std::logic_error("the journal of " + shownName_ + " cannot keep the changes of " + partner);
    std::string entry;
    PutNumber(entry, kPartnerNamed);
    PutNumber(entry, oldSize < 0 ? kNoFile : static_cast<std::uint64_t>(oldSize));
    std::string named;
    PutNumber(named, recordSize);
    named += partner.substr(file_.size());
    PutText(entry, named);
    PutNumber(entry, Checksum(entry.data(), entry.size()));
    // Named before the partner is touched, as every part kept is.
    WriteSynced(entry);
    partnerOldSize_ = std::max<off_t>(oldSize, 0);
}

void Journal::Keep(int fileFd, off_t offset, std::size_t size, JournalPart part) {
    // Bytes between the file's end and its old size were cut earlier in this change, and
    // kept when they were: the first keeping of a byte is the one the rollback puts back.
    bool ofFile = part == JournalPart::File;
    off_t kept = std::min(ofFile ? oldSize_ : partnerOldSize_.value(), SizeOf(fileFd, shownName_));
    if (offset >= kept) return;
    if (static_cast<off_t>(size) > kept - offset) size = static_cast<std::size_t>(kept - offset);
    std::string entry;
    PutNumber(entry, ofFile ? kFileBytes : kPartnerBytes);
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
    WriteSynced(entry);
}

void Journal::Finish() {
    // The change was synced and its journal goes now: a failed close of it loses nothing.
    calls::Close(std::exchange(fd_, -1));
    partnerOldSize_.reset();
    if (::unlink(name_.c_str()) != 0) throw IoError(errno, shownName_, "remove the journal of");
    // A journal of changes that came back after a power cut would undo the change: its
    // removal is synced before the change is reported done. One of one append that came
    // back would keep its whole record, so its removal is left to the system.
    if (!oneAppend_) SyncFolderOf(name_, shownName_);
}

void Journal::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    partnerOldSize_.reset();
}

bool RollBack(int fileFd, const std::string& file, std::size_t recordSize, const std::string& shownName) {
    std::string name = JournalOf(file);
    int journalFd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (journalFd < 0) return false;
    std::string journal = ReadWhole(journalFd);
    ::close(journalFd);
    JournalHeader header = ReadHeader(journal, recordSize);
    switch (header.kind) {
        case JournalHeader::Kind::Changes:
        case JournalHeader::Kind::Parts:
            RestoreChanges(fileFd, file, journal, header, shownName);
            break;
        case JournalHeader::Kind::OneAppend:
            if (!AppendIsWhole(fileFd, header, recordSize, shownName))
                TruncateTo(fileFd, static_cast<off_t>(header.oldSize), shownName);
            break;
        case JournalHeader::Kind::Replacements:
            FinishRenamings(file, journal, header.entriesAt, shownName);
            break;
        case JournalHeader::Kind::Incomplete:
            break;
    }
    // After renamings `fileFd` is of the file that was replaced; the new files were synced
    // before their journal was.
    if (header.kind != JournalHeader::Kind::Replacements) {
        CutPartRecord(fileFd, recordSize, shownName);
        // What the file now holds reaches the disk before the journal that speaks for it goes.
        SyncFile(fileFd, shownName);
    }
    if (::unlink(name.c_str()) != 0 && errno != ENOENT)
        throw IoError(errno, shownName, "remove the journal of");
    SyncFolderOf(name, shownName);
    return true;
}

void ReplaceTogether(const std::string& file, const std::vector<Replacement>& replacements,
                     const std::string& shownName) {
    std::string journal(kReplacementsMagic, sizeof kReplacementsMagic);
    PutNumber(journal, replacements.size());
    for (const Replacement& replacement : replacements) {
        struct stat info {};
        if (::stat(replacement.temporary.c_str(), &info) != 0) throw IoError(errno, shownName, "rename");
        PutText(journal, fs::path(replacement.temporary).filename().string());
        PutText(journal, fs::path(replacement.target).filename().string());
        PutNumber(journal, static_cast<std::uint64_t>(info.st_dev));
        PutNumber(journal, static_cast<std::uint64_t>(info.st_ino));
    }
    PutNumber(journal, Checksum(journal.data(), journal.size()));
    std::string name = JournalOf(file);
    try {
        Descriptor fd{calls::OpenCreating(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
        if (fd.fd < 0) throw IoError(errno, shownName, "create the journal of");
        TakeModeAndOwner(fd.fd, file);
        WriteAll(fd.fd, journal, shownName);
        if (calls::Fsync(fd.fd) != 0) throw IoError(errno, shownName, "sync the journal of");
        SyncFolderOf(name, shownName);
    } catch (...) {
        // No rename was made: the journal and the new files go, the old files stay.
        ::unlink(name.c_str());
        for (const Replacement& replacement : replacements) ::unlink(replacement.temporary.c_str());
        throw;
    }
    for (const Replacement& replacement : replacements)
        if (calls::Rename(replacement.temporary.c_str(), replacement.target.c_str()) != 0)
            throw IoError(errno, shownName, "rename");
    // One sync of the folder makes the renames and the journal's removal last together:
    // the journal that comes back without it finds its renames made.
    if (::unlink(name.c_str()) != 0) throw IoError(errno, shownName, "remove the journal of");
    SyncFolderOf(name, shownName);
}

}  // namespace record::safety
