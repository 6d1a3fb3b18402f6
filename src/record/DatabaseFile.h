#pragma once
// A database kept in a record file (.rdx): a headerless file of ReferenceRecords,
// kept open while it is the open database, with the identifiers of its records in the
// companion file beside it (Identifiers.h). Every change of the records changes the
// companion with them, in one change of both files that the database's journal keeps
// whole (RecordFile::Change with a holder): a database that has no companion gets one
// when the first identifiers come.

#include <memory>
#include <optional>
#include <string>

#include "record/RecordFile.h"
#include "record/ReferenceDatabase.h"

namespace record {

class DatabaseFile final : public ReferenceDatabase {
public:
    // `companion` is open when the database has one; `newCompanion` says how one made
    // later is begun: as a replacement of what its name holds (a new database, or one that
    // replaces another), or opened where another copy has made it meanwhile.
    DatabaseFile(RecordFile file, RecordFile companion, bool newCompanion);
    ~DatabaseFile() override;

    const std::string& Name() const override { return file_.Name(); }
    const std::string& ReadOnlyReason() const override { return file_.ReadOnlyReason(); }
    long RecordCount() const override { return file_.Count(); }
    void ReadBlock(long first, long count, ReferenceRecord* records) const override {
        file_.ReadBlock(first, count, records);
    }
    void ReadIdentifiers(long first, long count, const ReferenceRecord* records,
                         Identifiers* ids) const override;
    void WriteRecord(long n, const ReferenceRecord& record) override;
    long AppendBlock(long count, const ReferenceRecord* records) override {
        return AppendWithIdentifiers(count, records, nullptr);
    }
    void Remove(long n, const std::function<void(long begin, long end)>& moved = {}) override;
    std::unique_ptr<Change> BeginChange() override;
    bool KeepsIdentifiers() const override { return true; }
    void WriteWithIdentifiers(long n, const ReferenceRecord& record, const Identifiers& ids) override;
    long AppendWithIdentifiers(long count, const ReferenceRecord* records, const Identifiers* ids) override;
    void WriteIdentifierBlock(long first, long count, const ReferenceRecord* records,
                              const Identifiers* ids) override;
    // Counted as a pass from the first record reads the identifiers (ReadIdentifiers), and
    // for the records no such pass has read when first asked: a command that never reads
    // the companion pays for no pass over both files, and one that reads them all for none
    // more.
    long StaleIdentifiers() const override;
    std::unique_ptr<Change> BeginOneAppend() override;
    int Finish() override;

private:
    class JointChange;
    // The companion, made when the first identifiers come, as part of the change in hand.
    void NeedCompanion();
    // Entries [first, first + count) for `records` with `ids` (none when null); the
    // companion holds nothing for the records beyond its end.
    void WriteEntries(long first, long count, const ReferenceRecord* records, const Identifiers* ids);

    RecordFile file_;
    RecordFile companion_;
    bool newCompanion_;
    JointChange* change_ = nullptr;
    // The stale entries of records [0, staleCountedTo_), as the reads have found them.
    mutable long staleCountedTo_ = 0;
    mutable long staleFound_ = 0;
    // The entries a read of identifiers reads into, kept from block to block of a pass.
    mutable std::unique_ptr<IdentifierRecord[]> entries_;
    mutable long entryRoom_ = 0;
};

// The database file `name`, opened as `how` says (RecordFile::Open, OpenOrBegin,
// BeginReplacing), with its companion; nothing when an existing one cannot be opened.
std::unique_ptr<DatabaseFile> OpenDatabaseFile(const std::string& name, DatabaseOpening how);

}  // namespace record
