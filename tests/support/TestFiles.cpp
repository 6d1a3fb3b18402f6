#include "TestFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "record/AnsiText.h"
#include "record/FixedText.h"

namespace testing_support {

TempDir::TempDir(bool enter) {
    std::string pattern = (std::filesystem::temp_directory_path() / "refdex-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    if (enter) {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadBytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + fileName);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void WriteBytes(const std::string& fileName, const std::string& bytes) {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + fileName);
}

record::ReferenceRecord MakeRecord(const RecordFields& f) {
    record::ReferenceRecord r{};
    record::SetField(r.Authors, f.authors);
    record::SetField(r.Title, f.title);
    record::SetField(r.Journal, f.journal);
    record::SetField(r.JournalCopy, f.journal);
    record::SetField(r.Year, f.year);
    record::SetField(r.Volume, f.volume);
    record::SetField(r.Issue, f.issue);
    record::SetField(r.Pages, f.pages);
    record::SetField(r.Editor, f.editor);
    record::SetField(r.Publisher, f.publisher);
    record::SetField(r.City, f.city);
    record::SetField(r.Abstract, f.abstract);
    return r;
}

record::ReferenceRecord Tagged(const std::string& tag) { return MakeRecord({.authors = tag}); }

void WriteDatabase(const std::string& fileName, const std::vector<record::ReferenceRecord>& records) {
    std::string bytes;
    for (const auto& r : records) bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    WriteBytes(fileName, bytes);
}

void OpenDatabaseWith(core::EditingState& state, const std::string& fileName,
                      const std::vector<record::ReferenceRecord>& records) {
    WriteDatabase(fileName, records);
    state.database = record::OpenDatabase(fileName);
}

void WriteSparseDatabase(const std::string& fileName, long count,
                         const std::map<long, record::ReferenceRecord>& records) {
    WriteBytes(fileName, "");
    std::filesystem::resize_file(fileName,
                                 static_cast<std::uintmax_t>(count) * sizeof(record::ReferenceRecord));
    std::fstream out(fileName, std::ios::binary | std::ios::in | std::ios::out);
    for (const auto& [n, record] : records) {
        out.seekp(static_cast<std::streamoff>(n) * static_cast<std::streamoff>(sizeof record));
        out.write(reinterpret_cast<const char*>(&record), sizeof record);
    }
    if (!out) throw std::runtime_error("cannot write " + fileName);
}

std::vector<record::ReferenceRecord> ReadDatabase(const std::string& fileName) {
    std::string bytes = ReadBytes(fileName);
    std::vector<record::ReferenceRecord> records(bytes.size() / sizeof(record::ReferenceRecord));
    for (std::size_t i = 0; i < records.size(); ++i)
        std::memcpy(&records[i], bytes.data() + i * sizeof(record::ReferenceRecord),
                    sizeof(record::ReferenceRecord));
    return records;
}

std::vector<std::string> AuthorsOf(const std::string& fileName) {
    std::vector<std::string> authors;
    for (const auto& r : ReadDatabase(fileName)) authors.emplace_back(record::FieldText(r.Authors));
    return authors;
}

}  // namespace testing_support
