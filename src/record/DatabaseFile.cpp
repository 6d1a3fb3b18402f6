#include "record/DatabaseFile.h"

namespace record {
namespace {

class FileChange final : public ReferenceDatabase::Change {
public:
    FileChange(RecordFile& file, RecordFile::ChangeKind kind) : change_(file, kind) {}
    void Commit() override { change_.Commit(); }

private:
    RecordFile::Change change_;
};

}  // namespace

std::unique_ptr<ReferenceDatabase::Change> DatabaseFile::BeginChange() {
    return std::make_unique<FileChange>(file_, RecordFile::ChangeKind::Any);
}

std::unique_ptr<ReferenceDatabase::Change> DatabaseFile::BeginOneAppend() {
    return std::make_unique<FileChange>(file_, RecordFile::ChangeKind::OneAppend);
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
