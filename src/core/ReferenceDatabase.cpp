#include "core/ReferenceDatabase.h"

namespace core {

std::optional<ReferenceDatabase> ReferenceDatabase::Open(const std::string& fileName, Access access) {
    RecordFile file = MakeReferenceFile();
    if (!file.Open(fileName, access)) return std::nullopt;
    return ReferenceDatabase(std::move(file));
}

ReferenceDatabase ReferenceDatabase::Create(const std::string& fileName) {
    RecordFile file = MakeReferenceFile();
    file.Create(fileName);
    return ReferenceDatabase(std::move(file));
}

ReferenceRecord ReferenceDatabase::ReadRecord(long n) const {
    ReferenceRecord record;
    file_.Read(n, &record);
    return record;
}

void ReferenceDatabase::WriteRecord(long n, const ReferenceRecord& record) { file_.Write(n, &record); }

}  // namespace core
