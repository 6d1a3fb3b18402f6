#pragma once
// A shared library on a PostgreSQL server as a reference database: each record one row of
// refdexor.reference, numbered by its dense position (1..n) in the library, with a stable
// id and a version that each change of its fields counts up. Every change is one
// transaction that first locks the library's row, so two users' appends and deletes take
// turns and positions stay dense; a client that dies mid-change leaves nothing of it.

#include <memory>
#include <string>

#include "postgres/Connection.h"
#include "record/ReferenceDatabase.h"

namespace postgres {

// The version of the tables this program makes and reads.
inline constexpr int kSchemaVersion = 2;

class LibraryStore final : public record::ReferenceDatabase {
public:
    // Nothing when the library does not exist and `how` needs an existing one; throws
    // record::StoreUnavailable when the name is not one of a library or the server cannot
    // be reached.
    static std::unique_ptr<LibraryStore> Open(const std::string& name, record::DatabaseOpening how);

    const std::string& Name() const override { return name_; }
    const std::string& ReadOnlyReason() const override { return readOnlyReason_; }
    long RecordCount() const override;
    void ReadBlock(long first, long count, record::ReferenceRecord* records) const override;
    void WriteRecord(long n, const record::ReferenceRecord& record) override;
    // The identifiers are columns of the reference's row, changed with it.
    void ReadIdentifiers(long first, long count, const record::ReferenceRecord* records,
                         record::Identifiers* ids) const override;
    bool KeepsIdentifiers() const override { return true; }
    void WriteWithIdentifiers(long n, const record::ReferenceRecord& record,
                              const record::Identifiers& ids) override;
    long AppendWithIdentifiers(long count, const record::ReferenceRecord* records,
                               const record::Identifiers* ids) override;
    // The server finds the candidates (LibraryStore.cpp: kSearchedText).
    bool ForEachRecordHoldingAny(long first, const std::vector<std::string>& texts, bool foldCase,
                                 bool abstract, const CandidateVisit& visit) const override;
    record::RecordStamp StampOf(long n) const override;
    long PositionOf(const record::RecordStamp& stamp) const override;
    void WriteShownRecord(long n, const record::ReferenceRecord& record,
                          const record::RecordStamp& shown) override;
    long AppendBlock(long count, const record::ReferenceRecord* records) override;
    void Remove(long n, const std::function<void(long begin, long end)>& moved = {}) override;
    std::unique_ptr<Change> BeginChange() override;
    int Finish() override;
    int ChangeSignal() const override;
    bool TakeOthersChanges() override;

    ~LibraryStore() override;

private:
    class Work;
    class LibraryChange;
    LibraryStore(std::string name, std::string connection, std::string library, record::DatabaseOpening how);

    // Outside a transaction a lost connection is made again first (and LISTENs again).
    void Reconnected() const;
    void Listen() const;
    long long FindLibrary() const;
    bool ReadsEmpty() const;
    void BeginTransaction();
    // Inside a transaction: the library's row, made when missing (and emptied when it is
    // being replaced), locked till the end, so that changes to one library take turns.
    void LockLibrary();
    long CountLocked() const;
    // Identifiers: none, those of the records, or (WriteAt) those kept on an update.
    void InsertRows(long firstPosition, long count, const record::ReferenceRecord* records,
                    const record::Identifiers* ids);
    void WriteAt(long n, const record::ReferenceRecord& record, const record::Identifiers* ids);
    // Rows first + 1 .. first + count, each once: else another copy changed the library
    // between the count and the read.
    void RefuseUnlessWhole(const Result& result, long first, long count) const;
    // Commits (telling the other copies) or undoes the transaction that is open.
    void EndChange(bool commit);

    std::string name_;
    std::string library_;
    std::string readOnlyReason_;  // stays empty: the server's own refusals are told as they come
    std::string refusal_;         // why every write is refused, when it is
    mutable Connection connection_;
    mutable long long libraryId_ = 0;  // 0 while the library is not made yet
    // Replace: the library reads as empty, and its first change empties it first.
    bool replacing_ = false;
    bool begun_ = false;  // OpenOrBegin or Replace: Finish makes the library if still missing
    bool changeOpen_ = false;
    bool inTransaction_ = false;
    bool lockedInTransaction_ = false;
    bool createdInTransaction_ = false;
    long appendedInTransaction_ = 0;
};

// Registers the kind with record::OpenDatabase: postgresql:// and postgres:// names.
void RegisterLibraryStore();

}  // namespace postgres
