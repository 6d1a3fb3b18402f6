#pragma once
// The open reference database as every command sees it: records numbered 0 to count - 1
// in the user's order, read in blocks, written, appended and removed, several writes made
// one change. A database file (DatabaseFile) is one kind of store; OpenDatabase picks the
// kind the name stands for. The record file itself stays below: no command reaches it.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "record/RecordBlocks.h"
#include "record/RecordFile.h"
#include "record/ReferenceRecord.h"

namespace record {

// What a store that several users change keeps of a record beside its fields: which row it
// is, the count of its changes, and who made the last one when. A file keeps none of it
// (id 0), and a write that carries no stamp checks nothing.
struct RecordStamp {
    long long id = 0;
    long long version = 0;
    std::string changedBy;
    std::string changedAt;
    bool operator==(const RecordStamp&) const = default;
};

// A write of a shown record that another user changed (or deleted: `current.id` 0) since
// it was read; nothing was written.
class WriteConflict : public std::runtime_error {
public:
    explicit WriteConflict(RecordStamp current)
        : std::runtime_error("the record was changed by " + current.changedBy),
          current_(std::move(current)) {}
    const RecordStamp& Current() const { return current_; }

private:
    RecordStamp current_;
};

class ReferenceDatabase : public RecordSource {
public:
    ReferenceDatabase() = default;
    ReferenceDatabase(const ReferenceDatabase&) = delete;
    ReferenceDatabase& operator=(const ReferenceDatabase&) = delete;
    virtual ~ReferenceDatabase() = default;

    // The name it was opened by, as the caption and the messages show it.
    virtual const std::string& Name() const = 0;
    // Empty when it may be changed; else the sentence that tells the user why not.
    virtual const std::string& ReadOnlyReason() const = 0;

    // Each of these is a change of its own unless a Change is open on the database; a
    // change is all or nothing and lasts once it returns. Failures throw IoError, a
    // change the database does not take WriteRefused.
    // Writing at n = RecordCount() appends.
    virtual void WriteRecord(long n, const ReferenceRecord& record) = 0;
    // The stamp of record n, read when it is shown so that saving it can check it.
    virtual RecordStamp StampOf(long) const { return {}; }
    // Where the record of that stamp stands now (others may have moved it), -1 when it is
    // gone or the store keeps no stamps.
    virtual long PositionOf(const RecordStamp&) const { return -1; }
    // Writes record n over the one `shown` stamps, only while nobody has changed it since;
    // else throws WriteConflict. A store without stamps writes at once.
    virtual void WriteShownRecord(long n, const ReferenceRecord& record, const RecordStamp& shown) {
        (void)shown;
        WriteRecord(n, record);
    }
    // Appends at the end the database has when the change is made (another copy may have
    // added records since they were counted); returns the number of the first new record.
    virtual long AppendBlock(long count, const ReferenceRecord* records) = 0;
    long AppendRecord(const ReferenceRecord& record) { return AppendBlock(1, &record); }
    // Removes record n; the later ones move up by one. `moved(begin, end)` is told, as the
    // work goes on, the new numbers of the records moved so far.
    virtual void Remove(long n, const std::function<void(long begin, long end)>& moved = {}) = 0;

    // Several writes as one change: none of them stays unless Commit is reached (a Change
    // destroyed uncommitted undoes them). Begun while another is open on the database, it
    // is part of that one.
    class Change {
    public:
        virtual ~Change() = default;
        virtual void Commit() = 0;
    };
    [[nodiscard]] virtual std::unique_ptr<Change> BeginChange() = 0;
    // A change whose maker knows it is to be one append of one record and nothing else,
    // which a database may keep whole with less work than a change of several writes.
    [[nodiscard]] virtual std::unique_ptr<Change> BeginOneAppend() { return BeginChange(); }

    // Identifiers (Identifiers.h). WriteRecord keeps those of record n, an append gives
    // the new records none; these two give them `ids`. A store that keeps no identifiers
    // (the default) drops them and writes the records alone.
    virtual bool KeepsIdentifiers() const { return false; }
    virtual void WriteWithIdentifiers(long n, const ReferenceRecord& record, const Identifiers& ids) {
        (void)ids;
        WriteRecord(n, record);
    }
    virtual long AppendWithIdentifiers(long count, const ReferenceRecord* records, const Identifiers* ids) {
        (void)ids;
        return AppendBlock(count, records);
    }
    // Gives records [first, first + count), which are `records` as just read, the
    // identifiers `ids`, without writing the records again.
    virtual void WriteIdentifierBlock(long first, long count, const ReferenceRecord* records,
                                      const Identifiers* ids) {
        for (long i = 0; i < count; ++i) WriteWithIdentifiers(first + i, records[i], ids[i]);
    }
    // The entries found, when the database was opened, that no longer matched their
    // records (another program changed the database) and were dropped.
    virtual long StaleIdentifiers() const { return 0; }

    // The end of the writing: a database begun (DatabaseOpening::OpenOrBegin or Replace)
    // that still has no name takes it, then it is closed. The errno of a failed close, 0
    // when it closed: every change lasted already, so the caller only warns of it.
    virtual int Finish() = 0;

    // A store that other copies change too: a descriptor that becomes readable when they
    // may have (-1 for none), and the call that reads what came, true when another copy
    // changed this database. The records are then read anew.
    virtual int ChangeSignal() const { return -1; }
    virtual bool TakeOthersChanges() { return false; }
};

// A Change begun while another is open on the database: part of that one, whose Commit
// alone ends it.
class PartOfChange final : public ReferenceDatabase::Change {
public:
    void Commit() override {}
};

// How a database is opened by name.
enum class DatabaseOpening {
    ReadWrite,    // an existing database, to read and change
    ReadOnly,     // an existing database only read (searched, listed, appended from)
    OpenOrBegin,  // an existing one, or a new one that takes the name when its first change commits
    Replace,      // a new one, empty, that replaces what the name holds when its first change commits
};

// The one way a database is opened by name: the name picks the kind of store. Nothing
// when an existing database cannot be opened (the caller reports "File Not Found"); other
// failures throw IoError.
std::unique_ptr<ReferenceDatabase> OpenDatabase(const std::string& name,
                                                DatabaseOpening how = DatabaseOpening::ReadWrite);

// Every name is a database file but those that begin with the prefix of a store kind the
// program registered at its start (the storage floor knows no server): OpenDatabase
// hands those to the kind's opener.
using StoreOpener =
    std::function<std::unique_ptr<ReferenceDatabase>(const std::string& name, DatabaseOpening)>;
void RegisterStoreKind(const std::string& prefix, StoreOpener opener);
// Whether the name stands for a registered store kind, and is no file name.
bool NamesStore(const std::string& name);

// Appends records [0, count) of `from` (all of them when no count is given) to `to` in
// large blocks, with their identifiers; counted first, a database appended to itself
// gets each record once more.
void AppendRecords(const RecordSource& from, ReferenceDatabase& to, long count);
inline void AppendRecords(const RecordSource& from, ReferenceDatabase& to) {
    AppendRecords(from, to, from.RecordCount());
}

// Gives record n of `database` the identifiers `ids`, its fields as they are.
void WriteIdentifiers(ReferenceDatabase& database, long n, const Identifiers& ids);

// What the user is told of the stale entries of an opened database; empty when there
// were none.
std::string StaleIdentifiersText(const ReferenceDatabase& database);

inline RecordFile MakeReferenceFile() {
    return RecordFile(kReferenceRecordSize, {"database or project", "Save As writes them to a new file"});
}

}  // namespace record
