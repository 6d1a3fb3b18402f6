#include "TestFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/AnsiText.h"
#include "core/FixedText.h"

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

core::ReferenceRecord MakeRecord(const RecordFields& f) {
    core::ReferenceRecord r{};
    core::SetField(r.Authors, f.authors);
    core::SetField(r.Title, f.title);
    core::SetField(r.Journal, f.journal);
    core::SetField(r.JournalCopy, f.journal);
    core::SetField(r.Year, f.year);
    core::SetField(r.Volume, f.volume);
    core::SetField(r.Issue, f.issue);
    core::SetField(r.Pages, f.pages);
    core::SetField(r.Editor, f.editor);
    core::SetField(r.Publisher, f.publisher);
    core::SetField(r.City, f.city);
    core::SetField(r.Abstract, f.abstract);
    return r;
}

core::ReferenceRecord Tagged(const std::string& tag) { return MakeRecord({.authors = tag}); }

void WriteDatabase(const std::string& fileName, const std::vector<core::ReferenceRecord>& records) {
    std::string bytes;
    for (const auto& r : records) bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    WriteBytes(fileName, bytes);
}

void OpenDatabaseWith(core::EditingState& state, const std::string& fileName,
                      const std::vector<core::ReferenceRecord>& records) {
    WriteDatabase(fileName, records);
    state.database = core::ReferenceDatabase::Open(fileName);
}

void WriteSparseDatabase(const std::string& fileName, long count,
                         const std::map<long, core::ReferenceRecord>& records) {
    WriteBytes(fileName, "");
    std::filesystem::resize_file(fileName,
                                 static_cast<std::uintmax_t>(count) * sizeof(core::ReferenceRecord));
    std::fstream out(fileName, std::ios::binary | std::ios::in | std::ios::out);
    for (const auto& [n, record] : records) {
        out.seekp(static_cast<std::streamoff>(n) * static_cast<std::streamoff>(sizeof record));
        out.write(reinterpret_cast<const char*>(&record), sizeof record);
    }
    if (!out) throw std::runtime_error("cannot write " + fileName);
}

std::vector<core::ReferenceRecord> ReadDatabase(const std::string& fileName) {
    std::string bytes = ReadBytes(fileName);
    std::vector<core::ReferenceRecord> records(bytes.size() / sizeof(core::ReferenceRecord));
    for (std::size_t i = 0; i < records.size(); ++i)
        std::memcpy(&records[i], bytes.data() + i * sizeof(core::ReferenceRecord),
                    sizeof(core::ReferenceRecord));
    return records;
}

std::vector<std::string> AuthorsOf(const std::string& fileName) {
    std::vector<std::string> authors;
    for (const auto& r : ReadDatabase(fileName)) authors.emplace_back(core::FieldText(r.Authors));
    return authors;
}

}  // namespace testing_support
