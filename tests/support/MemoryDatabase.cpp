#include "MemoryDatabase.h"

#include <cerrno>

#include "record/IoError.h"

namespace fake {

class MemoryDatabase::MemoryChange final : public Change {
public:
    explicit MemoryChange(MemoryDatabase& database) : database_(database), before_(database.records_) {
        database_.changing_ = true;
    }
    ~MemoryChange() override {
        if (committed_) return;
        database_.records_ = std::move(before_);
        database_.changing_ = false;
    }
    void Commit() override {
        committed_ = true;
        database_.changing_ = false;
    }

private:
    MemoryDatabase& database_;
    std::vector<record::ReferenceRecord> before_;
    bool committed_ = false;
};

void MemoryDatabase::ReadBlock(long first, long count, record::ReferenceRecord* records) const {
    if (first < 0 || count < 0 || first + count > RecordCount()) throw record::IoError(EINVAL, name_, "read");
    std::copy_n(records_.begin() + first, count, records);
}

void MemoryDatabase::RefuseUnlessWritable() const {
    if (!readOnlyReason_.empty()) throw record::WriteRefused(readOnlyReason_);
}

void MemoryDatabase::WriteRecord(long n, const record::ReferenceRecord& record) {
    RefuseUnlessWritable();
    if (n < 0 || n > RecordCount()) throw record::IoError(EINVAL, name_, "write beyond the end of");
    if (n == RecordCount())
        records_.push_back(record);
    else
        records_[static_cast<std::size_t>(n)] = record;
}

long MemoryDatabase::AppendBlock(long count, const record::ReferenceRecord* records) {
    RefuseUnlessWritable();
    long first = RecordCount();
    records_.insert(records_.end(), records, records + count);
    return first;
}

void MemoryDatabase::Remove(long n, const std::function<void(long begin, long end)>& moved) {
    RefuseUnlessWritable();
    if (n < 0 || n >= RecordCount())
        throw record::IoError(EINVAL, name_, "remove a record beyond the end of");
    records_.erase(records_.begin() + n);
    if (moved) moved(n, RecordCount());
}

std::unique_ptr<record::ReferenceDatabase::Change> MemoryDatabase::BeginChange() {
    if (changing_) return std::make_unique<record::PartOfChange>();
    ++changesBegun;
    return std::make_unique<MemoryChange>(*this);
}

}  // namespace fake
