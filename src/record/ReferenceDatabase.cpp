#include "record/ReferenceDatabase.h"

namespace record {

std::optional<ReferenceDatabase> ReferenceDatabase::Open(const std::string& fileName, Access access) {
    RecordFile file = MakeReferenceFile();
    if (!file.Open(fileName, access)) return std::nullopt;
    return ReferenceDatabase(std::move(file));
}

ReferenceDatabase ReferenceDatabase::Create(const std::string& fileName) {
    RecordFile file = MakeReferenceFile();
    file.BeginReplacing(fileName);
    return ReferenceDatabase(std::move(file));
}

}  // namespace record
