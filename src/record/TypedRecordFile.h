#pragma once
// A record file of one record type: the style file reads, writes and appends whole
// records of its own type through it (a database goes through ReferenceDatabase).

#include <string>
#include <utility>

#include "record/RecordFile.h"

namespace record {

template <class Record>
class TypedRecordFile {
public:
    Record Read(long n) const {
        Record record;
        file_.Read(n, &record);
        return record;
    }
    void Write(long n, const Record& record) { file_.Write(n, &record); }
    // Appends at the end the file has under its lock (another copy may have added
    // records since it was counted); returns the record's number.
    long Append(const Record& record) { return file_.Append(&record); }
    long Count() const { return file_.Count(); }

    RecordFile& File() { return file_; }
    const RecordFile& File() const { return file_; }
    const std::string& Name() const { return file_.Name(); }

protected:
    explicit TypedRecordFile(RecordFile file) : file_(std::move(file)) {}
    RecordFile file_;
};

}  // namespace record
