/*
 * Picks the store for a database name and builds small operations on the ReferenceDatabase
 * interface. OpenDatabase and NamesStore search one shared list through KindOf, so they agree on
 * which names are stores. A kind has to be registered before its names are opened, else they are
 * taken for files.
 */
#include "record/ReferenceDatabase.h"

#include <vector>

#include "record/DatabaseFile.h"

namespace record {

namespace {

struct StoreKind {
    std::string prefix;
    StoreOpener open;
};

std::vector<StoreKind>& StoreKinds() {
    static std::vector<StoreKind> kinds;
    return kinds;
}

// The first registered match wins: with "a:" and then "a:b:" registered, "a:b:x" goes to "a:". The
// pointer leads into the vector, so a later registration may invalidate it.
const StoreKind* KindOf(const std::string& name) {
    for (const StoreKind& kind : StoreKinds())
        if (name.starts_with(kind.prefix)) return &kind;
    return nullptr;
}

}  // namespace

std::unique_ptr<ReferenceDatabase> OpenDatabase(const std::string& name, DatabaseOpening how) {
    if (const StoreKind* kind = KindOf(name)) return kind->open(name, how);
    return OpenDatabaseFile(name, how);
}

void RegisterStoreKind(const std::string& prefix, StoreOpener opener) {
    for (StoreKind& kind : StoreKinds())
        if (kind.prefix == prefix) {
            kind.open = std::move(opener);
            return;
        }
    StoreKinds().push_back({prefix, std::move(opener)});
}

bool NamesStore(const std::string& name) { return KindOf(name) != nullptr; }

// Each block is its own change unless the caller holds one open, so a failure midway leaves the
// earlier blocks appended.
void AppendRecords(const RecordSource& from, ReferenceDatabase& to, long count) {
    ForEachIdentifiedBlock(from, 0, count,
                           [&to](long, const ReferenceRecord* records, const Identifiers* ids, long n) {
                               to.AppendWithIdentifiers(n, records, ids);
                           });
}

void WriteIdentifiers(ReferenceDatabase& database, long n, const Identifiers& ids) {
    // If the read or the write throws, the change is destroyed uncommitted and nothing stays.
    auto change = database.BeginChange();
    database.WriteWithIdentifiers(n, database.ReadRecord(n), ids);
    change->Commit();
}

std::string StaleIdentifiersText(const ReferenceDatabase& database) {
    long stale = database.StaleIdentifiers();
    if (stale == 0) return {};
    return "The identifiers of " + std::to_string(stale) + (stale == 1 ? " reference" : " references") +
           " in " + CompanionOf(database.Name()) +
           " no longer matched their references (another program changed the database) and were dropped.";
}

}  // namespace record
