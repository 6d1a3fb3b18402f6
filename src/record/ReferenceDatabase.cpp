#include "record/ReferenceDatabase.h"

#include "record/DatabaseFile.h"

namespace record {

std::unique_ptr<ReferenceDatabase> OpenDatabase(const std::string& name, DatabaseOpening how) {
    return OpenDatabaseFile(name, how);
}

void AppendRecords(const RecordSource& from, ReferenceDatabase& to, long count) {
    ForEachIdentifiedBlock(from, 0, count,
                           [&to](long, const ReferenceRecord* records, const Identifiers* ids, long n) {
                               to.AppendWithIdentifiers(n, records, ids);
                           });
}

void WriteIdentifiers(ReferenceDatabase& database, long n, const Identifiers& ids) {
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
