#pragma once
// The open reference database: a headerless file of ReferenceRecords, kept open
// for reading and writing while it is the database of the main window.

#include <optional>
#include <string>

#include "core/RecordFile.h"
#include "core/ReferenceRecord.h"

namespace core {

class ReferenceDatabase {
public:
    // Nothing when the file cannot be opened (the caller reports "File Not Found").
    static std::optional<ReferenceDatabase> Open(const std::string& fileName,
                                                 Access access = Access::ReadWrite);
    // Replaces the file (or makes it) with an empty database.
    static ReferenceDatabase Create(const std::string& fileName);
    static ReferenceDatabase Adopt(RecordFile file) { return ReferenceDatabase(std::move(file)); }

    long RecordCount() const { return file_.Count(); }
    ReferenceRecord ReadRecord(long n) const;
    void WriteRecord(long n, const ReferenceRecord& record);
    // Appends at the end the file has under its lock (another copy may have added
    // records since it was counted); returns the record's number.
    long AppendRecord(const ReferenceRecord& record) { return file_.Append(&record); }
    const std::string& FileName() const { return file_.Name(); }
    RecordFile& File() { return file_; }
    const RecordFile& File() const { return file_; }

private:
    explicit ReferenceDatabase(RecordFile file) : file_(std::move(file)) {}
    RecordFile file_;
};

inline RecordFile MakeReferenceFile() { return RecordFile(kReferenceRecordSize); }

}  // namespace core
