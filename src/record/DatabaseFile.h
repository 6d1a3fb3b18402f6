#pragma once
// A database kept in a record file (.rdx): a headerless file of ReferenceRecords,
// kept open while it is the open database.

#include <memory>
#include <string>

#include "record/RecordFile.h"
#include "record/ReferenceDatabase.h"

namespace record {

class DatabaseFile final : public ReferenceDatabase {
public:
    explicit DatabaseFile(RecordFile file) : file_(std::move(file)) {}

    const std::string& Name() const override { return file_.Name(); }
    const std::string& ReadOnlyReason() const override { return file_.ReadOnlyReason(); }
    long RecordCount() const override { return file_.Count(); }
    void ReadBlock(long first, long count, ReferenceRecord* records) const override {
        file_.ReadBlock(first, count, records);
    }
    void WriteRecord(long n, const ReferenceRecord& record) override { file_.Write(n, &record); }
    long AppendBlock(long count, const ReferenceRecord* records) override {
        return file_.AppendBlock(count, records);
    }
    void Remove(long n, const std::function<void(long begin, long end)>& moved = {}) override {
        file_.Remove(n, moved);
    }
    std::unique_ptr<Change> BeginChange() override;
    std::unique_ptr<Change> BeginOneAppend() override;
    int Finish() override { return file_.Finish(); }

private:
    RecordFile file_;
};

// The database file `name`, opened as `how` says (RecordFile::Open, OpenOrBegin,
// BeginReplacing); nothing when an existing one cannot be opened.
std::unique_ptr<DatabaseFile> OpenDatabaseFile(const std::string& name, DatabaseOpening how);

}  // namespace record
