#pragma once
// Every fixed-size record file of the program (databases, projects, the scratch
// record file, the style file) is one of these: a headerless run of records of
// one size. Failures other than "cannot be opened" throw IoError; a write the file
// does not take throws WriteRefused.
//
// Every change is all or nothing and durable: it holds the file's advisory lock,
// a rollback journal beside the file keeps the bytes it overwrites and the old size
// (a folder that takes no journal gets no change: WriteRefused names it), and it is
// synced before it returns. Whoever opens a file with a journal beside it
// rolls the interrupted change back first. Whole-file replacements go through a
// unique temporary file renamed over the target.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "record/FileSafety.h"

namespace record {

// Files that are only read are opened read-only, so that a file the user may only
// read can still be appended from, pasted from or searched.
enum class Access { ReadWrite, ReadOnly };

// What a file of records is to the user, for what the program tells about it.
struct RecordFileKind {
    const char* name;       // "style file"
    const char* wholeCopy;  // how its whole records get into a sound file again
};
inline constexpr RecordFileKind kPlainRecordFile{"file", "a copy of them is a sound file again"};

class RecordFile {
public:
    explicit RecordFile(std::size_t recordSize, RecordFileKind kind = kPlainRecordFile)
        : recordSize_(recordSize), kind_(kind) {}
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;

    // Opens an existing file (for reading and writing unless told otherwise); false when
    // it cannot be opened. A file the user may only read, or one that is not a whole
    // number of records, is opened for reading only, and ReadOnlyReason says why.
    bool Open(const std::string& name, Access access = Access::ReadWrite);
    // Replaces the file (or makes it) with an empty one.
    void Create(const std::string& name);
    // Writes go to a temporary file beside `target` until CommitReplace renames it
    // over the target, so the target is always either the old file or the new one.
    // The new file keeps the target's permissions and owner; a symbolic link is
    // followed; a folder that takes no new file gets the target written directly.
    void CreateReplacing(const std::string& target);
    void CommitReplace();
    // Commits a file begun with CreateReplacing for a name that had no file: it takes the
    // name unless another copy made a file of that name meanwhile, whose records then
    // stay and get these after them. Afterwards this is open on the named file.
    void CommitAsNew();
    // Opens the file or, when there is none, begins a new one as CreateReplacing does. It
    // takes the name (CommitAsNew) when its first change commits, or at Finish: until then
    // a failure leaves no file of that name, and another copy making the same file at the
    // same moment keeps what it made.
    void OpenOrBegin(const std::string& name);
    // Begins a replacement of the file (or a new file) as CreateReplacing does, which takes
    // the name (CommitReplace) when its first change commits, or at Finish.
    void BeginReplacing(const std::string& target);
    // The end of the writing of a file begun so: a file still without its name takes it,
    // then the file is closed; returns what Close returns.
    int Finish();

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Name() const { return name_; }
    std::size_t RecordSize() const { return recordSize_; }
    // Empty when the file may be written; else the sentence that tells the user why not.
    const std::string& ReadOnlyReason() const { return readOnlyReason_; }
    // The errno of a failed close, 0 when it closed. Every change was synced before it
    // returned, so a failed close loses none of them: the caller only warns of it.
    int Close();

    // Whole records only: a trailing partial record is not counted.
    long Count() const;
    void Read(long n, void* record) const { ReadBlock(n, 1, record); }
    void ReadBlock(long first, long count, void* records) const;

    // Each of these is a change of its own unless a Change is open on the file.
    // Writing at n = Count() appends.
    void Write(long n, const void* record) { WriteBlock(n, 1, record); }
    void WriteBlock(long first, long count, const void* records);
    // Appends at the end the file has under the lock; returns the first new number.
    long Append(const void* record) { return AppendBlock(1, record); }
    long AppendBlock(long count, const void* records);
    void Truncate(long count);
    // Removes record n; the later ones move up by one. After each block, `moved(begin,
    // end)` gets the new numbers of the records moved so far in it. A removal of its own
    // writes the file anew without the record; one inside a Change is part of it.
    void Remove(long n, const std::function<void(long begin, long end)>& moved = {});
    // Removes record n of this file and of `partner`, a change kept in this one's journal
    // (Change(partner, *this)) of which both or neither stay.
    void RemoveWithPartner(long n, RecordFile& partner,
                           const std::function<void(long begin, long end)>& moved = {});

    // What a change is to be, when its maker knows before it begins. OneAppend: a single
    // write of one record at the end and nothing else, which is kept whole with one sync
    // where a change of several writes takes four (safety::Journal tells why); any other
    // write in it is a fault of the program (std::logic_error) and writes nothing. An
    // append of one record outside a change is one of these.
    enum class ChangeKind { Any, OneAppend };

    // Several writes as one change: none of them stays unless Commit is reached.
    // Opened while another is open on the same file, it is part of that one. In a
    // replacement, which is undone whole until its commit, a change that does not
    // commit only takes its records out again.
    class Change {
    public:
        explicit Change(RecordFile& file, ChangeKind kind = ChangeKind::Any);
        // A change of `file` kept in the journal of `holder`, whose change is open and is
        // committed after this one: the journal undoes both, or neither (a database and its
        // companion). `holder` is always taken first, so two copies never wait on each other.
        // A change of one append of `holder` that this one writes before it becomes one of
        // any kind.
        Change(RecordFile& file, RecordFile& holder);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;
        void Commit();

    private:
        RecordFile& file_;
        bool owner_ = false;
    };

    // While one lives, no other copy changes the file, as each change takes the file's lock
    // alone: a run that reads the file more than once reads the same bytes each time. A
    // change being made is waited for a few seconds, then the hold is refused (WriteRefused).
    class ReadHold {
    public:
        explicit ReadHold(const RecordFile& file);
        ~ReadHold();
        ReadHold(const ReadHold&) = delete;
        ReadHold& operator=(const ReadHold&) = delete;

    private:
        int fd_;
    };

private:
    void Throw(int code, const char* operation) const;
    [[noreturn]] void ThrowCreateFailure(const std::string& path) const;
    // With `oneAppend`, the record of a change of one append (ChangeKind::OneAppend).
    void StartJournal(const void* oneAppend = nullptr);
    void NameIfPending();
    void CloseDescriptor() noexcept;
    int OpenDescriptor(const std::string& name, Access access);
    void RecoverAndTidy();
    void RefuseUnlessWritable() const;
    void BeginChange(ChangeKind kind);
    void RefuseInOneAppend(bool isAppendOfOne) const;
    void CommitChange();
    void RollBackChange() noexcept;
    void FollowReplacement();
    void WriteAt(off_t offset, const void* bytes, std::size_t size);
    void StartWriteback(off_t start, off_t size);
    void ReserveAhead(off_t end);
    void ReleaseReserve() noexcept;
    // Syncs the file's bytes; the disk room taken ahead and not written goes first.
    int SyncBytes() noexcept;
    bool ReplaceWithout(long n, long count, const std::function<void(long, long)>& moved);
    // The file without record n, written beside it as a replacement not yet synced, whose
    // temporary name is one of `namedAs`; nothing when the folder takes no new file.
    std::optional<RecordFile> CopyWithout(long n, long count, const std::function<void(long, long)>& moved,
                                          const std::string& namedAs);
    // This copy synced and named as one of `namedAs`, for a rename made elsewhere: the name.
    std::string ReadyToRename(const std::string& namedAs);
    // The copy, renamed over this file, is the file now.
    void TakeCopy(RecordFile& copy);
    void RemoveInPlace(long n, long count, const std::function<void(long, long)>& moved);
    // The journal a write of this change keeps its old bytes in, begun if need be.
    safety::Journal& ChangeJournal(const void* oneAppend);
    safety::JournalPart JournalPart() const;
    // This file's journal, holding the change of `partner` too, which had `oldSize` bytes
    // (-1: no file).
    safety::Journal& JournalForPartner(const RecordFile& partner, off_t oldSize);

    std::size_t recordSize_;
    RecordFileKind kind_;
    int fd_ = -1;
    std::string name_;
    // The file the name stands for, links followed: its journal lies beside it.
    std::string path_;
    bool writable_ = false;
    std::string readOnlyReason_;
    // While a replacement is written: the temporary file's name (empty while it has
    // none), and the target's lock.
    std::string tempName_;
    bool replacingDirectly_ = false;
    bool replacing_ = false;
    // How a file begun with OpenOrBegin or BeginReplacing is still to take its name.
    enum class PendingName { None, New, Replacement };
    PendingName pendingName_ = PendingName::None;
    int targetLockFd_ = -1;
    // While a change is open.
    bool changing_ = false;
    bool oneAppend_ = false;
    off_t oldSize_ = 0;
    // Where the written bytes begin whose writeback has not been started.
    off_t writebackFrom_ = 0;
    // Room on the disk is taken up to here, perhaps beyond the end of the file.
    off_t reservedTo_ = 0;
    bool journalTried_ = false;
    safety::Journal journal_;
    // While a change kept in another file's journal is open: that file.
    RecordFile* journalHolder_ = nullptr;
};

// A text written into `name` a piece at a time, as it is made, so that a long one is never
// held whole. A device or a pipe gets each piece as it comes; a plain file is replaced, and
// is the old file until Commit, and again when the output is dropped without one.
class TextFileOutput {
public:
    explicit TextFileOutput(const std::string& name);
    ~TextFileOutput();
    TextFileOutput(const TextFileOutput&) = delete;
    TextFileOutput& operator=(const TextFileOutput&) = delete;
    void Write(std::string_view text);
    void Commit();

private:
    std::string name_;
    int streamFd_ = -1;
    RecordFile file_;
};

// Writes `text` as the whole file `name`: the file is either the old one or the new one.
void WriteTextFile(const std::string& name, std::string_view text);

}  // namespace record
