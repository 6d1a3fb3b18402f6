#pragma once
// A second store behind record::ReferenceDatabase: the records in memory, with changes
// undone unless committed. A command that works on it and on a database file alike
// reaches its database only through the interface.

#include <string>
#include <vector>

#include "record/ReferenceDatabase.h"

namespace fake {

class MemoryDatabase final : public record::ReferenceDatabase {
public:
    MemoryDatabase(std::string name, std::vector<record::ReferenceRecord> records)
        : name_(std::move(name)), records_(std::move(records)) {}

    const std::string& Name() const override { return name_; }
    const std::string& ReadOnlyReason() const override { return readOnlyReason_; }
    long RecordCount() const override { return static_cast<long>(records_.size()); }
    void ReadBlock(long first, long count, record::ReferenceRecord* records) const override;
    void WriteRecord(long n, const record::ReferenceRecord& record) override;
    long AppendBlock(long count, const record::ReferenceRecord* records) override;
    void Remove(long n, const std::function<void(long begin, long end)>& moved = {}) override;
    std::unique_ptr<Change> BeginChange() override;
    int Finish() override { return 0; }

    const std::vector<record::ReferenceRecord>& Records() const { return records_; }
    // Every change from now on throws WriteRefused with this reason, as a store the user may
    // only read does.
    void MakeReadOnly(std::string reason) { readOnlyReason_ = std::move(reason); }
    // Changes begun, so a test sees that several writes were made one change.
    int changesBegun = 0;

private:
    class MemoryChange;
    void RefuseUnlessWritable() const;

    std::string name_;
    std::string readOnlyReason_;
    std::vector<record::ReferenceRecord> records_;
    bool changing_ = false;
};

}  // namespace fake
