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

// One change of both files: the database's first, so that a crash between the two
// commits leaves the companion's old entries, whose fingerprints no longer match the
// records they would now stand beside. Begun inside another, it is part of that one.
class DatabaseFile::JointChange final : public ReferenceDatabase::Change {
public:
    explicit JointChange(DatabaseFile& database, RecordFile::ChangeKind kind = RecordFile::ChangeKind::Any)
        : database_(database) {
        if (database_.change_) return;
        file_.emplace(database_.file_, kind);
        if (database_.companion_.IsOpen()) companion_.emplace(database_.companion_);
        database_.change_ = this;
    }
    ~JointChange() override {
        if (database_.change_ == this) database_.change_ = nullptr;
    }
    void TakeCompanion() {
        if (!companion_) companion_.emplace(database_.companion_);
    }
    void Commit() override {
        if (!file_) return;
        file_->Commit();
        if (companion_) companion_->Commit();
        database_.change_ = nullptr;
    }

private:
    DatabaseFile& database_;
    // Destroyed uncommitted, the companion goes back first, then the database.
    std::optional<RecordFile::Change> file_;
    std::optional<RecordFile::Change> companion_;
};

DatabaseFile::DatabaseFile(RecordFile file, RecordFile companion, bool newCompanion)
    : file_(std::move(file)), companion_(std::move(companion)), newCompanion_(newCompanion) {}

DatabaseFile::~DatabaseFile() = default;

std::unique_ptr<ReferenceDatabase::Change> DatabaseFile::BeginChange() {
    return std::make_unique<JointChange>(*this);
}

// The companion's part of the append, when it has one, is a change of its own kind.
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
    std::vector<IdentifierRecord> entries(static_cast<std::size_t>(have));
    if (have > 0) companion_.ReadBlock(first, have, entries.data());
    for (long i = 0; i < count; ++i)
        ids[i] = i < have ? IdentifiersOf(entries[static_cast<std::size_t>(i)], records[i]) : Identifiers{};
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

void DatabaseFile::WriteRecord(long n, const ReferenceRecord& record) {
    JointChange change(*this);
    // An edit keeps the reference's identifiers, and its fingerprint follows the edit.
    Identifiers kept;
    if (companion_.IsOpen() && n < file_.Count()) {
        ReferenceRecord old;
        file_.Read(n, &old);
        ReadIdentifiers(n, 1, &old, &kept);
    }
    file_.Write(n, &record);
    if (companion_.IsOpen()) WriteEntries(n, 1, &record, &kept);
    change.Commit();
}

void DatabaseFile::WriteWithIdentifiers(long n, const ReferenceRecord& record, const Identifiers& ids) {
    JointChange change(*this);
    if (!ids.Empty()) NeedCompanion();
    file_.Write(n, &record);
    if (companion_.IsOpen()) WriteEntries(n, 1, &record, &ids);
    change.Commit();
}

long DatabaseFile::AppendWithIdentifiers(long count, const ReferenceRecord* records, const Identifiers* ids) {
    // One record alone is kept whole with the database's quicker journal of one append.
    JointChange change(*this, count == 1 ? RecordFile::ChangeKind::OneAppend : RecordFile::ChangeKind::Any);
    if (AnyIdentifiers(count, ids)) NeedCompanion();
    long first = file_.AppendBlock(count, records);
    // Entries beyond the records are left of references another program removed: the new
    // records' entries are written over them, so that none of them stands beside a new one.
    if (companion_.IsOpen()) WriteEntries(first, count, records, ids);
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
    // Each file is a removal of its own, replaced without the record, unless a change of
    // several writes is open: then both are part of it (RecordFile::Remove).
    file_.Remove(n, moved);
    if (companion_.IsOpen() && n < companion_.Count()) companion_.Remove(n);
}

int DatabaseFile::Finish() {
    int closed = file_.Finish();
    int companionClosed = companion_.IsOpen() ? companion_.Finish() : 0;
    return closed != 0 ? closed : companionClosed;
}

long DatabaseFile::StaleIdentifiers() const {
    if (stale_) return *stale_;
    stale_ = 0;
    if (!companion_.IsOpen()) return 0;
    long count = std::min(file_.Count(), companion_.Count());
    std::vector<IdentifierRecord> entries(static_cast<std::size_t>(std::min(count, kRecordsPerBlock)));
    ForEachRecordBlock(*this, 0, count, [&](long begin, const ReferenceRecord* records, long n) {
        companion_.ReadBlock(begin, n, entries.data());
        for (long i = 0; i < n; ++i) {
            bool stale = false;
            IdentifiersOf(entries[static_cast<std::size_t>(i)], records[i], &stale);
            *stale_ += stale ? 1 : 0;
        }
    });
    return *stale_;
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
