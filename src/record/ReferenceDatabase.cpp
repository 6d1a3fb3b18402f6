#include "record/ReferenceDatabase.h"

#include "record/DatabaseFile.h"

namespace record {

std::unique_ptr<ReferenceDatabase> OpenDatabase(const std::string& name, DatabaseOpening how) {
    return OpenDatabaseFile(name, how);
}

void AppendRecords(const RecordSource& from, ReferenceDatabase& to, long count) {
    ForEachRecordBlock(from, 0, count,
                       [&to](long, const ReferenceRecord* records, long n) { to.AppendBlock(n, records); });
}

}  // namespace record
