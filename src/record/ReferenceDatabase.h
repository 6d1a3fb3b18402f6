#pragma once
// The open reference database: a headerless file of ReferenceRecords, kept open
// for reading and writing while it is the database of the main window.

#include <optional>
#include <string>

#include "record/RecordFile.h"
#include "record/ReferenceRecord.h"
#include "record/TypedRecordFile.h"

namespace record {

class ReferenceDatabase : public TypedRecordFile<ReferenceRecord> {
public:
    // Nothing when the file cannot be opened (the caller reports "File Not Found").
    static std::optional<ReferenceDatabase> Open(const std::string& fileName,
                                                 Access access = Access::ReadWrite);
    // Begins replacing the file (or making it) with a database that takes the name when its
    // first change commits (RecordFile::BeginReplacing): a failure before leaves the file as it was.
    static ReferenceDatabase Create(const std::string& fileName);
    static ReferenceDatabase Adopt(RecordFile file) { return ReferenceDatabase(std::move(file)); }

    long RecordCount() const { return Count(); }
    ReferenceRecord ReadRecord(long n) const { return Read(n); }
    void WriteRecord(long n, const ReferenceRecord& record) { Write(n, record); }
    long AppendRecord(const ReferenceRecord& record) { return Append(record); }
    const std::string& FileName() const { return Name(); }

private:
    explicit ReferenceDatabase(RecordFile file) : TypedRecordFile(std::move(file)) {}
};

inline RecordFile MakeReferenceFile() {
    return RecordFile(kReferenceRecordSize, {"database or project", "Save As writes them to a new file"});
}

}  // namespace record
