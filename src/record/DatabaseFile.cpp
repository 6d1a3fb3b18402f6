#include "record/DatabaseFile.h"

namespace record {
namespace {

class FileChange final : public ReferenceDatabase::Change {
public:
    explicit FileChange(RecordFile& file) : change_(file) {}
    void Commit() override { change_.Commit(); }

private:
    RecordFile::Change change_;
};

}  // namespace

std::unique_ptr<ReferenceDatabase::Change> DatabaseFile::BeginChange() {
    return std::make_unique<FileChange>(file_);
}

std::unique_ptr<DatabaseFile> OpenDatabaseFile(const std::string& name, DatabaseOpening how) {
    RecordFile file = MakeReferenceFile();
    switch (how) {
        case DatabaseOpening::ReadWrite:
        case DatabaseOpening::ReadOnly:
            if (!file.Open(name, how == DatabaseOpening::ReadOnly ? Access::ReadOnly : Access::ReadWrite))
                return nullptr;
            break;
        case DatabaseOpening::OpenOrBegin:
            file.OpenOrBegin(name);
            break;
        case DatabaseOpening::Replace:
            file.BeginReplacing(name);
            break;
    }
    return std::make_unique<DatabaseFile>(std::move(file));
}

}  // namespace record
