#pragma once
// Temporary folders and small record fixtures for tests.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/EditingState.h"
#include "record/ReferenceRecord.h"

namespace testing_support {

// A fresh folder that is removed again; while `enter` is set it is also the
// current directory, for the files the program opens by bare name.
class TempDir {
public:
    explicit TempDir(bool enter = false);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

std::string ReadBytes(const std::string& fileName);
// The names in a folder, sorted: what a failed write may not leave behind.
std::vector<std::string> FilesIn(const std::filesystem::path& folder);
void WriteBytes(const std::string& fileName, const std::string& bytes);

struct RecordFields {
    std::string authors{};
    std::string title{};
    std::string journal{};
    std::string year{};
    std::string volume{};
    std::string issue{};
    std::string pages{};
    std::string editor{};
    std::string publisher{};
    std::string city{};
    std::string abstract{};
};
// A record with the given texts; JournalCopy gets the first 40 characters of the journal.
record::ReferenceRecord MakeRecord(const RecordFields& fields);
// A record whose authors are `tag`, so tests can tell records apart.
record::ReferenceRecord Tagged(const std::string& tag);
void WriteDatabase(const std::string& fileName, const std::vector<record::ReferenceRecord>& records);
// A database of `count` records, empty but for those given by number (from 0), as a
// large file written by another program; the empty ones take no room on the disk.
void WriteSparseDatabase(const std::string& fileName, long count,
                         const std::map<long, record::ReferenceRecord>& records);
std::vector<record::ReferenceRecord> ReadDatabase(const std::string& fileName);
// Writes the records as a database file and opens it in the window, as Open File leaves it
// (nothing shown yet).
void OpenDatabaseWith(core::EditingState& state, const std::string& fileName,
                      const std::vector<record::ReferenceRecord>& records);
// The authors of every record of the file, in order.
std::vector<std::string> AuthorsOf(const std::string& fileName);

}  // namespace testing_support
