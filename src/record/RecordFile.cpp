#include "record/RecordFile.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "record/FileCalls.h"
#include "record/IoError.h"
#include "record/OutputTarget.h"
#include "record/RecordMoves.h"
#include "record/RegularFile.h"

namespace record {
namespace {

std::string MayOnlyBeRead(const std::string& name) {
    return name + " may only be read: it is open for reading only, and nothing is written to it.";
}

std::string NotWholeRecords(const RecordFileKind& kind, const std::string& name, off_t size,
                            std::size_t recordSize) {
    auto record = static_cast<off_t>(recordSize);
    off_t whole = size / record;
    std::string text = std::string("The ") + kind.name + " " + name + " is not a whole number of records (" +
                       std::to_string(size) + " bytes: " + std::to_string(whole) +
                       (whole == 1 ? " record of " : " records of ") + std::to_string(recordSize) +
                       " bytes and " + std::to_string(size % record) +
                       " bytes more): a write to it was cut short, or it is no such file at all. It is open "
                       "for reading only";
    if (whole == 0) return text + ": it holds no whole record.";
    return text + ". Its first " + std::to_string(whole * record) +
           " bytes are whole records: " + kind.wholeCopy + ".";
}

// The folder a file lies in, as the user can find it.
std::string FolderOf(const std::string& path) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
    return error ? std::filesystem::path(path).parent_path().string() : folder.string();
}

off_t SizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_size : -1;
}

bool SameFile(int fd, const std::string& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_ino == named.st_ino &&
           open.st_dev == named.st_dev;
}

}  // namespace

RecordFile::~RecordFile() { CloseDescriptor(); }

RecordFile::RecordFile(RecordFile&& other) noexcept : recordSize_(other.recordSize_), kind_(other.kind_) {
    *this = std::move(other);
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        CloseDescriptor();
        recordSize_ = other.recordSize_;
        kind_ = other.kind_;
        fd_ = std::exchange(other.fd_, -1);
        name_ = std::move(other.name_);
        path_ = std::move(other.path_);
        writable_ = std::exchange(other.writable_, false);
        readOnlyReason_ = std::move(other.readOnlyReason_);
        tempName_ = std::exchange(other.tempName_, std::string());
        replacingDirectly_ = std::exchange(other.replacingDirectly_, false);
        replacing_ = std::exchange(other.replacing_, false);
        pendingName_ = std::exchange(other.pendingName_, PendingName::None);
        targetLockFd_ = std::exchange(other.targetLockFd_, -1);
        writebackFrom_ = std::exchange(other.writebackFrom_, 0);
        reservedTo_ = std::exchange(other.reservedTo_, 0);
    }
    return *this;
}

void RecordFile::Throw(int code, const char* operation) const { throw IoError(code, name_, operation); }

// A folder the user may not write is no failing disk: the user is told, and the program goes on.
void RecordFile::ThrowCreateFailure(const std::string& path) const {
    if (!safety::FolderRefusesFiles(errno)) Throw(errno, "create");
    throw WriteRefused(name_ + " cannot be made: its folder " + FolderOf(path) +
                       " takes no new file. Nothing was written.");
}

void RecordFile::CloseDescriptor() noexcept {
    if (replacing_ && !replacingDirectly_ && !tempName_.empty()) {
        // An uncommitted replacement is abandoned: the target keeps its old content (a
        // file without a name goes with its descriptor).
        ::unlink(tempName_.c_str());
    }
    if (targetLockFd_ >= 0) ::close(targetLockFd_);
    targetLockFd_ = -1;
    replacing_ = false;
    pendingName_ = PendingName::None;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    writable_ = false;
    readOnlyReason_.clear();
}

int RecordFile::OpenDescriptor(const std::string& name, Access access) {
    CloseDescriptor();
    std::string path = safety::ResolveLinks(name);
    name_ = name;
    path_ = path;
    // Before the open: a journal of replacements renames other files over the name.
    RecoverAndTidy();
    bool readOnly = access == Access::ReadOnly;
    // A named pipe is not waited on: it is refused as soon as it is seen for what it is.
    int fd = readOnly ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                      : calls::OpenToWrite(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && !readOnly && safety::FolderRefusesFiles(errno)) {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) readOnlyReason_ = MayOnlyBeRead(name);
    }
    if (fd < 0) return errno;
    if (!KeepIfRegularFile(fd)) {
        readOnlyReason_.clear();
        return EISDIR;
    }
    fd_ = fd;
    if (off_t size = SizeOf(fd_); static_cast<std::size_t>(size) % recordSize_ != 0)
        readOnlyReason_ = NotWholeRecords(kind_, name_, size, recordSize_);
    writable_ = !readOnly && readOnlyReason_.empty();
    return 0;
}

bool RecordFile::Open(const std::string& name, Access access) { return OpenDescriptor(name, access) == 0; }

void RecordFile::Create(const std::string& name) {
    CreateReplacing(name);
    CommitReplace();
}

void RecordFile::CreateReplacing(const std::string& target) {
    CloseDescriptor();
    // Only a plain file is replaced: a device or a pipe is left as it is.
    RefuseUnlessPlainFile(target);
    name_ = target;
    path_ = safety::ResolveLinks(target);
    // A new file has no opener that would remove what a killed writer of it left.
    safety::RemoveAbandonedTemporaries(path_);
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0) {
        // A file the user may not write is not replaced either, as writing it over
        // directly would fail.
        targetLockFd_ = calls::OpenToWrite(path_.c_str(), O_WRONLY | O_CLOEXEC);
        if (targetLockFd_ < 0 && safety::FolderRefusesFiles(errno))
            throw WriteRefused(target + " may only be read: nothing was written to it.");
        // A change another copy is making to the target ends before it is replaced.
        if (targetLockFd_ >= 0) safety::LockOrRefuse(targetLockFd_, name_);
    }
    fd_ = safety::CreateTemporaryBeside(path_, tempName_);
    replacingDirectly_ = fd_ < 0;
    if (fd_ < 0 && !safety::FolderRefusesFiles(errno)) Throw(errno, "create");
    if (fd_ < 0) {
        // The folder takes no new file, but the file itself may be written.
        fd_ = calls::OpenCreating(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) ThrowCreateFailure(path_);
    } else {
        safety::TakeModeAndOwner(fd_, path_);
    }
    replacing_ = true;
    writable_ = true;
}

void RecordFile::CommitReplace() {
    if (SyncBytes() != 0) Throw(errno, "sync");
    if (!replacingDirectly_) {
        // A file without a name gets one for the rename, the only call that replaces a
        // file at once; a writer killed in between leaves it to RemoveAbandonedTemporaries.
        if (safety::NameTemporary(fd_, path_, tempName_) != 0) Throw(errno, "name the new file of");
        if (calls::Rename(tempName_.c_str(), path_.c_str()) != 0) Throw(errno, "rename");
    }
    replacing_ = false;
    safety::Unlock(fd_);
    if (targetLockFd_ >= 0) ::close(targetLockFd_);
    targetLockFd_ = -1;
    safety::SyncFolderOf(path_, name_);
}

void RecordFile::CommitAsNew() {
    if (replacingDirectly_) {
        CommitReplace();
        return;
    }
    if (SyncBytes() != 0) Throw(errno, "sync");
    int named = tempName_.empty() ? calls::Link(fd_, path_.c_str())
                                  : calls::RenameNoReplace(tempName_.c_str(), path_.c_str());
    if (named == 0) {
        replacing_ = false;
        safety::Unlock(fd_);
        safety::SyncFolderOf(path_, name_);
        return;
    }
    if (errno != EEXIST) Throw(errno, "rename");
    RecordFile made(recordSize_, kind_);
    if (!made.Open(name_)) Throw(errno, "open");
    Change change(made);
    CopyRecords(*this, 0, Count(), made, made.Count());
    change.Commit();
    // The temporary file goes.
    *this = std::move(made);
}

void RecordFile::OpenOrBegin(const std::string& name) {
    int code = OpenDescriptor(name, Access::ReadWrite);
    if (code == 0) return;
    name_ = name;
    if (code != ENOENT) {
        RefuseUnlessPlainFile(name);
        Throw(code, "open");
    }
    CreateReplacing(name);
    pendingName_ = PendingName::New;
}

void RecordFile::BeginReplacing(const std::string& target) {
    CreateReplacing(target);
    pendingName_ = PendingName::Replacement;
}

void RecordFile::NameIfPending() {
    switch (std::exchange(pendingName_, PendingName::None)) {
        case PendingName::New:
            CommitAsNew();
            break;
        case PendingName::Replacement:
            CommitReplace();
            break;
        case PendingName::None:
            break;
    }
}

int RecordFile::Finish() {
    NameIfPending();
    return Close();
}

int RecordFile::Close() {
    if (replacing_ || fd_ < 0) {
        CloseDescriptor();
        return 0;
    }
    int fd = std::exchange(fd_, -1);
    CloseDescriptor();
    return calls::Close(fd) == 0 ? 0 : errno;
}

long RecordFile::Count() const {
    off_t size = SizeOf(fd_);
    if (size < 0) Throw(errno, "size of");
    return static_cast<long>(static_cast<std::size_t>(size) / recordSize_);
}

void RecordFile::ReadBlock(long first, long count, void* records) const {
    auto* out = static_cast<char*>(records);
    std::size_t want = static_cast<std::size_t>(count) * recordSize_;
    off_t offset = static_cast<off_t>(first) * static_cast<off_t>(recordSize_);
    while (want > 0) {
        ssize_t got = ::pread(fd_, out, want, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Throw(errno, "read");
        // Reading past the last whole record is the reader's fault, reported like a
        // read error: the convention has no quieter way for it.
        if (got == 0) Throw(EIO, "read past the end of");
        out += got;
        want -= static_cast<std::size_t>(got);
        offset += got;
    }
}

void RecordFile::RefuseUnlessWritable() const {
    if (writable_) return;
    throw WriteRefused(readOnlyReason_.empty()
                           ? name_ + " is open for reading only: nothing was written to it."
                           : readOnlyReason_);
}

// A journal another process left (it died in the middle of a change) is rolled back
// under the lock: a living writer holds the lock until its journal is gone.
void RecordFile::RecoverAndTidy() {
    if (::access(safety::JournalOf(path_).c_str(), F_OK) == 0) {
        int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            try {
                safety::LockOrRefuse(fd, name_);
                safety::RollBack(fd, path_, recordSize_, name_);
            } catch (...) {
                ::close(fd);
                throw;
            }
            ::close(fd);
        }
    }
    safety::RemoveAbandonedTemporaries(path_);
}

void RecordFile::FollowReplacement() {
    // Another copy may have replaced the file (Delete, Save As) since it was opened:
    // the change goes to the file the name now stands for.
    for (int tries = 0; tries < 10 && !SameFile(fd_, path_); ++tries) {
        int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) return;
        safety::Unlock(fd_);
        ::close(fd_);
        fd_ = fd;
        safety::LockOrRefuse(fd_, name_);
    }
}

void RecordFile::BeginChange(ChangeKind kind) {
    oneAppend_ = kind == ChangeKind::OneAppend;
    if (replacing_) {
        // The temporary file is this copy's alone, and its lock says that it is alive.
        oldSize_ = SizeOf(fd_);
        if (oldSize_ < 0) Throw(errno, "size of");
        changing_ = true;
        return;
    }
    RefuseUnlessWritable();
    safety::LockOrRefuse(fd_, name_);
    try {
        FollowReplacement();
        if (safety::RollBack(fd_, path_, recordSize_, name_)) {
            safety::RemoveAbandonedTemporaries(path_);
            FollowReplacement();
        }
        oldSize_ = SizeOf(fd_);
        if (oldSize_ < 0) Throw(errno, "size of");
        if (static_cast<std::size_t>(oldSize_) % recordSize_ != 0) {
            // Changed by another program since it was opened.
            readOnlyReason_ = NotWholeRecords(kind_, name_, oldSize_, recordSize_);
            writable_ = false;
            RefuseUnlessWritable();
        }
    } catch (...) {
        safety::Unlock(fd_);
        throw;
    }
    // The bytes below were synced by the change that wrote them: a change in place starts
    // no writeback of them, nor takes room ahead for an append of a few records.
    writebackFrom_ = oldSize_;
    changing_ = true;
    journalTried_ = false;
}

void RecordFile::CommitChange() {
    if (replacing_) {
        changing_ = false;
        return;
    }
    if (journalTried_ && SyncBytes() != 0) Throw(errno, "sync");
    // Synced, the change is made: a failure to remove its journal is not undone here, as the
    // journal may be gone already; the next opener finds the change or none of it.
    changing_ = false;
    journalHolder_ = nullptr;
    try {
        if (journal_.Active()) journal_.Finish();
    } catch (...) {
        safety::Unlock(fd_);
        throw;
    }
    safety::Unlock(fd_);
}

void RecordFile::RollBackChange() noexcept {
    if (!changing_) return;
    changing_ = false;
    // The holder's journal puts back what this change overwrote.
    journalHolder_ = nullptr;
    if (replacing_) {
        if (SizeOf(fd_) > oldSize_) calls::Ftruncate(fd_, oldSize_);
        return;
    }
    try {
        if (journal_.Active()) {
            // The journal of one append would keep a whole record: this change failed.
            if (journal_.OfOneAppend() && SizeOf(fd_) > oldSize_) calls::Ftruncate(fd_, oldSize_);
            journal_.Abandon();
            safety::RollBack(fd_, path_, recordSize_, name_);
        } else if (SizeOf(fd_) > oldSize_) {
            // No journal could be made (or nothing was written): appends go again.
            if (calls::Ftruncate(fd_, oldSize_) == 0) calls::Fsync(fd_);
        }
    } catch (...) {
        // The first failure is the one the user is told about; a journal left behind
        // is rolled back by whoever opens the file next.
    }
    safety::Unlock(fd_);
}

RecordFile::Change::Change(RecordFile& file, ChangeKind kind) : file_(file) {
    if (file_.changing_) return;
    file_.BeginChange(kind);
    owner_ = true;
}

RecordFile::Change::Change(RecordFile& file, RecordFile& holder) : file_(file) {
    if (!holder.changing_) throw std::logic_error("a change of " + file.name_ + " kept in no open change");
    if (file_.changing_) return;
    file_.BeginChange(ChangeKind::Any);
    file_.journalHolder_ = &holder;
    owner_ = true;
    // A new file, named when the change commits, is named in the holder's journal before
    // the holder's first write, so that a crash before the holder's commit removes it again.
    if (file_.pendingName_ == PendingName::New && !holder.replacing_) holder.JournalForPartner(file_, -1);
}

RecordFile::ReadHold::ReadHold(const RecordFile& file) : fd_(file.fd_) {
    safety::LockOrRefuse(fd_, file.name_, safety::LockKind::Shared);
}

RecordFile::ReadHold::~ReadHold() { safety::Unlock(fd_); }

RecordFile::Change::~Change() {
    if (owner_) file_.RollBackChange();
}

void RecordFile::Change::Commit() {
    if (!owner_) return;
    file_.CommitChange();
    owner_ = false;
    // Once named, the file is not rolled back: a failure after the name holds the change.
    file_.NameIfPending();
}

// A change in place is only made with its journal: without one, a change cut short by a
// crash would stay half made.
void RecordFile::StartJournal(const void* oneAppend) {
    if (journalTried_) return;
    journalTried_ = true;
    if (!(oneAppend ? journal_.StartOneAppend(path_, recordSize_, oldSize_, oneAppend, name_)
                    : journal_.Start(path_, recordSize_, oldSize_, name_)))
        throw WriteRefused(name_ + " was not changed: its folder " + FolderOf(path_) +
                           " takes no new file, so the journal that keeps a change whole through a crash "
                           "cannot be made beside it. Nothing was written; a copy of the file in a folder "
                           "you may write to can be changed.");
}

safety::JournalPart RecordFile::JournalPart() const {
    return journalHolder_ ? safety::JournalPart::Partner : safety::JournalPart::File;
}

safety::Journal& RecordFile::ChangeJournal(const void* oneAppend) {
    if (!journalHolder_) {
        StartJournal(oneAppend);
        return journal_;
    }
    journalTried_ = true;
    return journalHolder_->JournalForPartner(*this, oldSize_);
}

safety::Journal& RecordFile::JournalForPartner(const RecordFile& partner, off_t oldSize) {
    if (replacing_ || (oneAppend_ && journalTried_))
        throw std::logic_error("the change of " + name_ + " cannot keep that of " + partner.name_);
    // The partner is written first, so this change is no longer one append alone.
    oneAppend_ = false;
    StartJournal();
    if (!journal_.HasPartner()) journal_.AddPartner(partner.path_, partner.recordSize_, oldSize);
    return journal_;
}

// The journal of one append speaks for its first write only.
void RecordFile::RefuseInOneAppend(bool isAppendOfOne) const {
    if (oneAppend_ && !replacing_ && (journalTried_ || !isAppendOfOne))
        throw std::logic_error("a change of " + name_ +
                               " begun as one append of one record made another write");
}

void RecordFile::WriteAt(off_t offset, const void* bytes, std::size_t size) {
    if (!replacing_) {
        bool appendOfOne = offset == oldSize_ && size == recordSize_;
        RefuseInOneAppend(appendOfOne);
        ChangeJournal(oneAppend_ ? bytes : nullptr).Keep(fd_, offset, size, JournalPart());
    }
    const auto* in = static_cast<const char*>(bytes);
    off_t start = offset;
    std::size_t total = size;
    while (size > 0) {
        ssize_t put = calls::Pwrite(fd_, in, size, offset);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) Throw(put < 0 ? errno : ENOSPC, "write");
        in += put;
        size -= static_cast<std::size_t>(put);
        offset += put;
    }
    StartWriteback(start, static_cast<off_t>(total));
}

// Every change is synced before it ends, and a replacement before its rename: what was
// written starts on its way to the disk while the next blocks are made, so the sync
// waits for less. Started for a megabyte or more at a time: smaller pieces keep the
// disk's queue full of small requests, which makes the whole slower.
void RecordFile::StartWriteback(off_t start, off_t size) {
    constexpr off_t kWritebackBytes = 1 << 20;
    if (start < writebackFrom_) writebackFrom_ = start;
    off_t end = start + size;
    if (end - writebackFrom_ < kWritebackBytes) return;
    ::sync_file_range(fd_, writebackFrom_, end - writebackFrom_, SYNC_FILE_RANGE_WRITE);
    writebackFrom_ = end;
    ReserveAhead(end);
}

// A long run of appends takes its room on the disk several megabytes ahead, in one
// piece: the file system then does not set aside and later place each page on its
// own, which costs more of the writer's time than the copy of the bytes. Where the
// file system cannot, the writes take their room as before. A file in memory (tmpfs)
// gets none ahead: its pages would only be emptied once more before they are written.
void RecordFile::ReserveAhead(off_t end) {
    constexpr off_t kReserveBytes = 8 << 20;
    if (end + kReserveBytes / 2 <= reservedTo_) return;
    off_t from = std::max(end, reservedTo_);
    struct statfs where {};
    bool inMemory = ::fstatfs(fd_, &where) == 0 && where.f_type == TMPFS_MAGIC;
    if (inMemory || ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, from, end + kReserveBytes - from) == 0)
        reservedTo_ = end + kReserveBytes;
}

// The room taken beyond the end of the file is given back; failing, it stays taken
// until the file next shrinks, which loses nothing.
void RecordFile::ReleaseReserve() noexcept {
    if (reservedTo_ == 0) return;
    reservedTo_ = 0;
    if (off_t size = SizeOf(fd_); size >= 0) (void)::ftruncate(fd_, size);
}

int RecordFile::SyncBytes() noexcept {
    ReleaseReserve();
    return calls::Fsync(fd_);
}

void RecordFile::WriteBlock(long first, long count, const void* records) {
    Change change(*this);
    if (first > Count()) Throw(EINVAL, "write beyond the end of");
    WriteAt(static_cast<off_t>(first) * static_cast<off_t>(recordSize_), records,
            static_cast<std::size_t>(count) * recordSize_);
    change.Commit();
}

long RecordFile::AppendBlock(long count, const void* records) {
    Change change(*this, count == 1 ? ChangeKind::OneAppend : ChangeKind::Any);
    long first = Count();
    WriteAt(static_cast<off_t>(first) * static_cast<off_t>(recordSize_), records,
            static_cast<std::size_t>(count) * recordSize_);
    change.Commit();
    return first;
}

void RecordFile::Truncate(long count) {
    Change change(*this);
    RefuseInOneAppend(false);
    off_t size = static_cast<off_t>(count) * static_cast<off_t>(recordSize_);
    if (!replacing_) {
        safety::Journal& journal = ChangeJournal(nullptr);
        off_t end = SizeOf(fd_);
        if (size < end) journal.Keep(fd_, size, static_cast<std::size_t>(end - size), JournalPart());
    }
    if (calls::Ftruncate(fd_, size) != 0) Throw(errno, "truncate");
    change.Commit();
}

void RecordFile::Remove(long n, const std::function<void(long, long)>& moved) {
    // A replacement lasts from its rename on: only a removal that is a change of its own
    // may be one. Inside a larger change the records move in place, under its journal,
    // so that the removal is undone with the rest of that change.
    bool partOfChange = changing_;
    Change change(*this);
    RefuseInOneAppend(false);
    long count = Count();
    if (n < 0 || n >= count) Throw(EINVAL, "remove a record beyond the end of");
    if (partOfChange || !ReplaceWithout(n, count, moved)) RemoveInPlace(n, count, moved);
    change.Commit();
}

void RecordFile::RemoveInPlace(long n, long count, const std::function<void(long, long)>& moved) {
    CopyRecords(*this, n + 1, count - 1 - n, *this, n, moved);
    Truncate(count - 1);
}

// Both files without record n are written beside them, synced, and renamed over them as
// one (safety::ReplaceTogether). Inside a larger change the records move in place, kept
// in this file's journal, as Remove does.
void RecordFile::RemoveWithPartner(long n, RecordFile& partner,
                                   const std::function<void(long, long)>& moved) {
    bool partOfChange = changing_ || partner.changing_;
    Change change(*this);
    Change partnerChange(partner, *this);
    RefuseInOneAppend(false);
    long count = Count(), partnerCount = partner.Count();
    if (n < 0 || n >= count || n >= partnerCount) Throw(EINVAL, "remove a record beyond the end of");
    std::optional<RecordFile> copy, partnerCopy;
    if (!partOfChange && !replacing_ && !partner.replacing_) {
        copy = CopyWithout(n, count, moved, path_);
        // Named as this file's: the partner's opener, who knows nothing of this file's
        // journal, takes it for none of its own leftovers.
        if (copy) partnerCopy = partner.CopyWithout(n, partnerCount, {}, path_);
    }
    if (partnerCopy) {
        safety::ReplaceTogether(
            path_, {{copy->ReadyToRename(path_), path_}, {partnerCopy->ReadyToRename(path_), partner.path_}},
            name_);
        TakeCopy(*copy);
        partner.TakeCopy(*partnerCopy);
    } else {
        RemoveInPlace(n, count, moved);
        partner.RemoveInPlace(n, partnerCount, {});
    }
    partnerChange.Commit();
    change.Commit();
}

std::optional<RecordFile> RecordFile::CopyWithout(long n, long count,
                                                  const std::function<void(long, long)>& moved,
                                                  const std::string& namedAs) {
    RecordFile copy(recordSize_, kind_);
    copy.name_ = name_;
    copy.fd_ = safety::CreateTemporaryBeside(namedAs, copy.tempName_);
    if (copy.fd_ < 0 && safety::FolderRefusesFiles(errno)) return std::nullopt;
    if (copy.fd_ < 0) Throw(errno, "create");
    copy.replacing_ = true;
    copy.writable_ = true;
    copy.path_ = path_;
    safety::TakeModeAndOwner(copy.fd_, path_);
    CopyRecords(*this, 0, n, copy, 0);
    CopyRecords(*this, n + 1, count - 1 - n, copy, n, moved);
    return copy;
}

std::string RecordFile::ReadyToRename(const std::string& namedAs) {
    if (SyncBytes() != 0) Throw(errno, "sync");
    if (safety::NameTemporary(fd_, namedAs, tempName_) != 0) Throw(errno, "name the new file of");
    // From here the journal of the renames speaks for it: a failure leaves it to the opener.
    replacing_ = false;
    return std::exchange(tempName_, std::string());
}

void RecordFile::TakeCopy(RecordFile& copy) {
    // The old file's lock goes with its descriptor; waiting copies then find the new one,
    // which stays locked until the change ends.
    ::close(std::exchange(fd_, std::exchange(copy.fd_, -1)));
}

// The file without record n is written beside it and renamed over it: no more bytes
// move than a copy of the file takes, and the old file stays whole until the rename.
// False when the folder takes no new file.
bool RecordFile::ReplaceWithout(long n, long count, const std::function<void(long, long)>& moved) {
    std::optional<RecordFile> copy = CopyWithout(n, count, moved, path_);
    if (!copy) return false;
    copy->CommitReplace();
    TakeCopy(*copy);
    return true;
}

// A text file is a record file of one-byte records.
TextFileOutput::TextFileOutput(const std::string& name)
    : name_(name), streamFd_(OpenOutputStream(name)), file_(1) {
    if (streamFd_ < 0) file_.CreateReplacing(name);
}

TextFileOutput::~TextFileOutput() {
    if (streamFd_ >= 0) ::close(streamFd_);
}

void TextFileOutput::Write(std::string_view text) {
    if (text.empty()) return;
    if (streamFd_ >= 0)
        WriteIntoOpenStream(streamFd_, name_, text);
    else
        file_.AppendBlock(static_cast<long>(text.size()), text.data());
}

void TextFileOutput::Commit() {
    if (streamFd_ < 0) {
        file_.CommitReplace();
        return;
    }
    if (calls::Close(std::exchange(streamFd_, -1)) != 0) throw IoError(errno, name_, "close");
}

void WriteTextFile(const std::string& name, std::string_view text) {
    TextFileOutput output(name);
    output.Write(text);
    output.Commit();
}

}  // namespace record
