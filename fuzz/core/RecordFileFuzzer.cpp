// Any bytes as a record file, read as a database and as a style file: the reader counts
// whole records only, gives back exactly the bytes of each (one at a time and in one
// block), and a record's text is UTF-8 in its thirteen named lines and an empty one,
// whatever the fields hold (no NUL, control characters, every ANSI byte).

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "RecordChecks.h"
#include "ScratchFolder.h"
#include "record/RecordText.h"
#include "record/ReferenceDatabase.h"
#include "styles/StyleFile.h"

using fuzzing::Require;

namespace {

constexpr std::array<const char*, 13> kLineNames = {"Authors", "Title",    "Journal", "Year",   "JournalCopy",
                                                    "Volume",  "Issue",    "Pages",   "Editor", "Publisher",
                                                    "City",    "Abstract", "Source"};

void CheckRecordText(const std::string& text) {
    fuzzing::CheckUtf8(text);
    std::size_t start = 0;
    for (const char* name : kLineNames) {
        std::size_t end = text.find('\n', start);
        Require(end != std::string::npos);
        std::string_view line(text.data() + start, end - start);
        std::string prefix = std::string(name) + ": ";
        Require(line.substr(0, prefix.size()) == prefix);
        Require(line.find('\r') == std::string_view::npos);
        start = end + 1;
    }
    Require(text.substr(start) == "\n");
}

void CheckDatabase(const std::string& name, const std::uint8_t* data, std::size_t size) {
    auto database = record::OpenDatabase(name, record::DatabaseOpening::ReadOnly);
    Require(database != nullptr);
    long count = database->RecordCount();
    Require(count == static_cast<long>(size / record::kReferenceRecordSize));
    std::vector<char> all(static_cast<std::size_t>(count) * record::kReferenceRecordSize);
    if (count > 0) {
        database->ReadBlock(0, count, reinterpret_cast<record::ReferenceRecord*>(all.data()));
        Require(std::memcmp(all.data(), data, all.size()) == 0);
    }
    for (long n = 0; n < count; ++n) {
        record::ReferenceRecord record = database->ReadRecord(n);
        Require(std::memcmp(&record, data + n * record::kReferenceRecordSize, sizeof record) == 0);
        CheckRecordText(record::RecordText(record));
    }
}

void CheckStyleFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    styles::StyleFile file;
    Require(file.Open(name, record::Access::ReadOnly));
    int count = file.StyleCount();
    Require(count == static_cast<int>(size / styles::kStyleRecordSize));
    for (int n = 0; n < count; ++n) {
        styles::StyleRecord style = file.ReadStyle(n);
        Require(std::memcmp(&style, data + n * styles::kStyleRecordSize, sizeof style) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::ScratchFolder scratch;
    const std::string name = scratch.File("file.rdx");
    fuzzing::WriteFile(name, data, size);
    CheckDatabase(name, data, size);
    CheckStyleFile(name, data, size);
    return 0;
}
