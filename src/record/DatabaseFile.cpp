#include "record/DatabaseFile.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "record/FileSafety.h"

namespace record {
namespace {

inline constexpr RecordFileKind kCompanionKind{
    "identifier file", "without it the database keeps its references and loses only their identifiers"};

RecordFile MakeCompanionFile() { return RecordFile(kIdentifierRecordSize, kCompanionKind); }

std::string CompanionPath(const std::string& databaseName) {
    // Beside the file the name stands for, so that every name of it finds the same one.
    return CompanionOf(safety::ResolveLinks(databaseName));
}

bool Exists(const std::string& name) { return ::access(name.c_str(), F_OK) == 0; }

bool AnyIdentifiers(long count, const Identifiers* ids) {
    return ids && std::any_of(ids, ids + count, [](const Identifiers& id) { return !id.Empty(); });
}

}  // namespace

// One change of both files, kept in the database's journal: the companion's part is
// committed first, the database's last, and a crash anywhere before the end undoes both.
// The database is taken first and the companion only while it is held. Begun inside
// another, it is part of that one.
class DatabaseFile::JointChange final : public ReferenceDatabase::Change {
public:
    explicit JointChange(DatabaseFile& database, RecordFile::ChangeKind kind = RecordFile::ChangeKind::Any)
        : database_(database) {
        if (database_.change_) return;
        file_.emplace(database_.file_, kind);
        if (database_.companion_.IsOpen()) companion_.emplace(database_.companion_, database_.file_);
        database_.change_ = this;
    }
    ~JointChange() override {
        if (database_.change_ != this) return;
        database_.change_ = nullptr;
        companion_.reset();
        file_.reset();
        // A companion made by a change that did not last is gone again (or never named).
        if (madeCompanion_) database_.companion_.Close();
    }
    void TakeCompanion() {
        if (companion_) return;
        companion_.emplace(database_.companion_, database_.file_);
        madeCompanion_ = true;
    }
    void Commit() override {
        if (!file_) return;
        if (companion_) companion_->Commit();
        file_->Commit();
        database_.change_ = nullptr;
    }

private:
    DatabaseFile& database_;
    // Destroyed uncommitted, the companion goes back first, then the database with the
    // journal of both.
    std::optional<RecordFile::Change> file_;
    std::optional<RecordFile::Change> companion_;
    bool madeCompanion_ = false;
};

DatabaseFile::DatabaseFile(RecordFile file, RecordFile companion, bool newCompanion)
    : file_(std::move(file)), companion_(std::move(companion)), newCompanion_(newCompanion) {}

DatabaseFile::~DatabaseFile() = default;

std::unique_ptr<ReferenceDatabase::Change> DatabaseFile::BeginChange() {
    return std::make_unique<JointChange>(*this);
}

// A change of the companion in it makes it a change of any kind (RecordFile::Change).
std::unique_ptr<ReferenceDatabase::Change> DatabaseFile::BeginOneAppend() {
    return std::make_unique<JointChange>(*this, RecordFile::ChangeKind::OneAppend);
}

void DatabaseFile::NeedCompanion() {
    if (companion_.IsOpen()) return;
    std::string name = CompanionPath(file_.Name());
    if (newCompanion_)
        companion_.BeginReplacing(name);
    else
        companion_.OpenOrBegin(name);
    if (change_) change_->TakeCompanion();
}

void DatabaseFile::ReadIdentifiers(long first, long count, const ReferenceRecord* records,
                                   Identifiers* ids) const {
    long have = companion_.IsOpen() ? std::clamp(companion_.Count() - first, 0L, count) : 0;
    if (have > entryRoom_) {
        // Left unfilled: the read fills every entry that is used.
        entries_ = std::make_unique_for_overwrite<IdentifierRecord[]>(static_cast<std::size_t>(have));
        entryRoom_ = have;
    }
    if (have > 0) companion_.ReadBlock(first, have, entries_.get());
    // The next records of a pass from the first are counted as they are read.
    bool counting = first == staleCountedTo_;
    long stale = have > 0 ? ReadIdentifierBlock(entries_.get(), records, have, ids) : 0;
    for (long i = have; i < count; ++i) ids[i] = {};
    if (counting) {
        staleFound_ += stale;
        staleCountedTo_ = first + count;
    }
}

void DatabaseFile::WriteEntries(long first, long count, const ReferenceRecord* records,
                                const Identifiers* ids) {
    long have = companion_.Count();
    if (first >= have && !AnyIdentifiers(count, ids)) return;
    if (first > have) {
        std::vector<IdentifierRecord> empty(static_cast<std::size_t>(first - have));
        companion_.WriteBlock(have, first - have, empty.data());
    }
    std::vector<IdentifierRecord> entries(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i)
        if (ids) entries[static_cast<std::size_t>(i)] = MakeIdentifierRecord(ids[i], records[i]);
    companion_.WriteBlock(first, count, entries.data());
}

// The companion is written before the database in every change: the database's part of
// one append is then its last write, or the change is no longer one append alone.
void DatabaseFile::WriteRecord(long n, const ReferenceRecord& record) {
    JointChange change(*this);
    // An edit keeps the reference's identifiers, and its fingerprint follows the edit.
    Identifiers kept;
    if (companion_.IsOpen() && n < file_.Count()) {
        ReferenceRecord old;
        file_.Read(n, &old);
        ReadIdentifiers(n, 1, &old, &kept);
    }
    if (companion_.IsOpen()) WriteEntries(n, 1, &record, &kept);
    file_.Write(n, &record);
    change.Commit();
}

void DatabaseFile::WriteWithIdentifiers(long n, const ReferenceRecord& record, const Identifiers& ids) {
    JointChange change(*this);
    if (!ids.Empty()) NeedCompanion();
    if (companion_.IsOpen()) WriteEntries(n, 1, &record, &ids);
    file_.Write(n, &record);
    change.Commit();
}

long DatabaseFile::AppendWithIdentifiers(long count, const ReferenceRecord* records, const Identifiers* ids) {
    // One record alone is kept whole with the database's quicker journal of one append.
    JointChange change(*this, count == 1 ? RecordFile::ChangeKind::OneAppend : RecordFile::ChangeKind::Any);
    if (AnyIdentifiers(count, ids)) NeedCompanion();
    // Counted under the lock: the records go where the append puts them.
    long first = file_.Count();
    // Entries beyond the records are left of references another program removed: the new
    // records' entries are written over them, so that none of them stands beside a new one.
    if (companion_.IsOpen()) WriteEntries(first, count, records, ids);
    file_.AppendBlock(count, records);
    change.Commit();
    return first;
}

void DatabaseFile::WriteIdentifierBlock(long first, long count, const ReferenceRecord* records,
                                        const Identifiers* ids) {
    JointChange change(*this);
    if (AnyIdentifiers(count, ids)) NeedCompanion();
    if (companion_.IsOpen()) WriteEntries(first, count, records, ids);
    change.Commit();
}

void DatabaseFile::Remove(long n, const std::function<void(long begin, long end)>& moved) {
    // Inside a change of several writes both files move in place, kept in its journal
    // (RecordFile::Remove); a removal of its own writes both anew without the record and
    // renames them as one (RecordFile::RemoveWithPartner).
    bool withEntry = companion_.IsOpen() && n < companion_.Count();
    if (withEntry && !change_) {
        file_.RemoveWithPartner(n, companion_, moved);
        return;
    }
    file_.Remove(n, moved);
    if (withEntry) companion_.Remove(n);
}

int DatabaseFile::Finish() {
    int closed = file_.Finish();
    int companionClosed = companion_.IsOpen() ? companion_.Finish() : 0;
    return closed != 0 ? closed : companionClosed;
}

long DatabaseFile::StaleIdentifiers() const {
    if (!companion_.IsOpen()) return 0;
    // The records the reads have not counted are read now, and counted by the read.
    long end = std::min(file_.Count(), companion_.Count());
    ForEachIdentifiedBlock(*this, staleCountedTo_, end - staleCountedTo_,
                           [](long, const ReferenceRecord*, const Identifiers*, long) {});
    return staleFound_;
}

std::unique_ptr<DatabaseFile> OpenDatabaseFile(const std::string& name, DatabaseOpening how) {
    RecordFile file = MakeReferenceFile();
    bool existed = Exists(name);
    switch (how) {
        case DatabaseOpening::ReadWrite:
        case DatabaseOpening::ReadOnly:
            if (!file.Open(name, how == DatabaseOpening::ReadOnly ? Access::ReadOnly : Access::ReadWrite))
                return nullptr;
            break;
        case DatabaseOpening::OpenOrBegin:
            file.OpenOrBegin(name);
            break;
        case DatabaseOpening::Replace:
            file.BeginReplacing(name);
            existed = false;
            break;
    }
    RecordFile companion = MakeCompanionFile();
    std::string companionName = CompanionPath(name);
    if (Exists(companionName)) {
        if (!existed) {
            // Left beside a database that is new now: its entries are of references that are
            // gone, so the new database's companion replaces it.
            companion.BeginReplacing(companionName);
        } else {
            bool readOnly = how == DatabaseOpening::ReadOnly || !file.ReadOnlyReason().empty();
            // One that cannot be opened is as good as none: the fingerprints keep what the
            // database's changes leave in it from being given to the wrong references.
            (void)companion.Open(companionName, readOnly ? Access::ReadOnly : Access::ReadWrite);
        }
    }
    return std::make_unique<DatabaseFile>(std::move(file), std::move(companion), !existed);
}

}  // namespace record
