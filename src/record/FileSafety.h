#pragma once
// The pieces a record file is kept sound with: where a file really lies, syncing
// its folder, advisory locks, the unique temporary files of a replacement and the
// rollback journal of a change in place. Failures throw IoError naming `shownName`.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace record::safety {

// The file a name finally stands for, symbolic links followed (the name itself when
// it is no link or cannot be resolved).
std::string ResolveLinks(const std::string& name);

// Makes a rename, create or removal in the folder of `file` durable.
void SyncFolderOf(const std::string& file, const std::string& shownName);

// True when the errno of a failed create says the folder takes no new file.
bool FolderRefusesFiles(int code);

// Waits a few seconds at most for the advisory lock of `fd`, the exclusive one of a change
// or the shared one of a reader that keeps changes out; a copy that holds it longer makes
// this throw WriteRefused naming the file.
enum class LockKind { Alone, Shared };
void LockOrRefuse(int fd, const std::string& shownName, LockKind kind = LockKind::Alone);
void Unlock(int fd);

// A new file beside `file` that a replacement is written to, locked while it lives so
// that an opener can tell it from one left by a process that died; -1 with errno set
// when it cannot be made. Where the file system can, it has no name until it is done
// (NameTemporary), so a writer that dies leaves nothing; `tempName` is then empty.
// Elsewhere it is named at once, into `tempName`.
int CreateTemporaryBeside(const std::string& file, std::string& tempName);
// Gives the temporary file `fd`, while it has none, a unique name beside `file`, into
// `tempName`, so that it can be renamed over `file`; -1 with errno set when it cannot.
int NameTemporary(int fd, const std::string& file, std::string& tempName);
// Removes the temporary files beside `file` that no living process holds.
void RemoveAbandonedTemporaries(const std::string& file);
// Gives the new file `fd` the permission bits and owner of `like` (the user's umask
// when there is no such file).
void TakeModeAndOwner(int fd, const std::string& like);

// The journal beside `file`.
std::string JournalOf(const std::string& file);

// A journal being written, of one of two kinds.
//
// A journal of changes (Start) holds the old size of the file and, before each
// overwrite, the bytes about to be overwritten, each part synced before the file is
// touched: whatever the change did, the opener puts the old file back. It may keep the
// changes of a partner too (AddPartner: a file whose name is the file's and more, as a
// database's companion), so that one change of both files is undone whole.
//
// A journal of one append (StartOneAppend) is for a change known, before it begins, to
// be a single write of one record at the old end of the file. It holds the old size and
// the checksum of the record and is not synced: the opener keeps the record when it is
// whole and cuts the file back to its old size when it is not. Why this is enough, crash
// point by crash point, is told at StartOneAppend in FileSafety.cpp.
//
// Either way the journal goes (Finish) once the change is in the file and synced.
enum class JournalPart { File, Partner };

class Journal {
public:
    Journal() = default;
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // False (and nothing created) when the folder takes no new file.
    bool Start(const std::string& file, std::size_t recordSize, off_t oldSize, const std::string& shownName);
    // `record` (recordSize bytes) is about to be written at `oldSize`, the end of the file.
    bool StartOneAppend(const std::string& file, std::size_t recordSize, off_t oldSize, const void* record,
                        const std::string& shownName);
    bool Active() const { return fd_ >= 0; }
    bool OfOneAppend() const { return oneAppend_; }
    // A journal of changes keeps from now on the changes of `partner` too, which had
    // `oldSize` bytes before the change began, or was no file at all (-1): the rollback
    // then removes it. Once in a change.
    void AddPartner(const std::string& partner, std::size_t recordSize, off_t oldSize);
    bool HasPartner() const { return partnerOldSize_.has_value(); }
    // Keeps bytes [offset, offset + size) of `fileFd`, the file or its partner (the part
    // below its old size).
    void Keep(int fileFd, off_t offset, std::size_t size, JournalPart part = JournalPart::File);
    // The change is in the file and synced: the journal goes.
    void Finish();
    // Drops the descriptor without removing the journal (a rollback reads it again).
    void Abandon();

private:
    bool Create(const std::string& file, off_t oldSize, const std::string& shownName);
    void WriteSynced(const std::string& bytes);

    int fd_ = -1;
    off_t oldSize_ = 0;
    std::optional<off_t> partnerOldSize_;
    bool oneAppend_ = false;
    std::string file_;
    std::string name_;
    std::string shownName_;
};

// Restores the old bytes and size of `file` (open for writing as `fileFd`), and of the
// partner the journal names, from the journal beside it, when there is one, or keeps the
// record of a journal of one append when it is whole; then syncs the file and removes the
// journal. A journal of changes that was never completed only goes, since the file was
// not touched before it was. A trailing part of a record is cut: with a journal beside
// it, it can only be what a crash left of one append. A journal of replacements
// (ReplaceTogether) is finished or dropped whole; `fileFd` then no longer stands for the
// file's name. Returns whether a journal was found.
bool RollBack(int fileFd, const std::string& file, std::size_t recordSize, const std::string& shownName);

// A new file, synced and named, to be renamed over `target`.
struct Replacement {
    std::string temporary;
    std::string target;
};
// Renames each temporary file over its target, all of them as one: a journal beside
// `file` names them, synced, before the first rename, so that an opener (RollBack)
// makes the rest of them after a crash, or, when the renames had not begun and one of
// the new files is gone, none. Every file lies in the folder of `file`.
void ReplaceTogether(const std::string& file, const std::vector<Replacement>& replacements,
                     const std::string& shownName);

}  // namespace record::safety
