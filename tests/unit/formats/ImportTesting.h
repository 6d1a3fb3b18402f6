#pragma once
// Running the import frame on download text in tests, without any window.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "core/EditingState.h"
#include "formats/FormatTable.h"
#include "formats/SourceParts.h"
#include "record/RecordText.h"

namespace import_testing {

// One row of a table of source lines and the parts a parser must find in them.
struct SourceCase {
    const char* source;
    const char *journal, *year, *volume, *issue, *pages;
};

inline void ExpectParts(const formats::SourceParts& parts, const SourceCase& c) {
    EXPECT_EQ(parts.journal, c.journal) << c.source;
    EXPECT_EQ(parts.year, c.year) << c.source;
    EXPECT_EQ(parts.volume, c.volume) << c.source;
    EXPECT_EQ(parts.issue, c.issue) << c.source;
    EXPECT_EQ(parts.pages, c.pages) << c.source;
}

// One row of a table of downloads and the value one field of their first record must hold.
struct FieldCase {
    std::string download;
    const char* field;
    std::string_view (*get)(const record::ReferenceRecord&);
    std::string_view expected;
};
// The field's name and the way to read it, for a FieldCase.
#define IMPORT_FIELD(name) #name, [](const record::ReferenceRecord& r) { return record::FieldText(r.name); }

// Answers the frame's question for a database from a queue and notes every call.
class RecordingHost : public formats::ImportHost {
public:
    std::optional<std::string> DatabaseName() override {
        ++nameRequests;
        if (names.empty()) throw std::logic_error("the import asked for a database name");
        auto name = names.front();
        names.erase(names.begin());
        return name;
    }
    void RecordStarting() override { ++recordStarts; }
    void DatabaseNamed(const std::string& fileName) override { namedDatabases.push_back(fileName); }
    void DatabaseFull(long count) override { fullAt.push_back(count); }
    void EntrySkipped(long line, formats::SkipReason reason) override { skipped.emplace_back(line, reason); }
    // The readers' tests store every entry, repeated ones too; the duplicates' own tests
    // turn this off.
    bool KeepsDuplicates() const override { return keepDuplicates; }
    void DuplicateFound(long line, const core::Duplicate& duplicate) override {
        duplicates.emplace_back(line, duplicate.record);
    }
    bool keepDuplicates = true;
    std::vector<std::pair<long, long>> duplicates;

    std::vector<std::optional<std::string>> names;
    int nameRequests = 0;
    int recordStarts = 0;
    std::vector<std::string> namedDatabases;
    std::vector<long> fullAt;
    std::vector<std::pair<long, formats::SkipReason>> skipped;
};

// An import into a fresh database that is open from the start.
struct ImportFixture : ::testing::Test {
    testing_support::TempDir dir;
    core::EditingState state;
    RecordingHost host;

    std::string DatabaseFile() const { return dir.File("db.rdx"); }
    void OpenEmptyDatabase() { OpenWith({}); }
    void OpenWith(const std::vector<record::ReferenceRecord>& records) {
        testing_support::OpenDatabaseWith(state, DatabaseFile(), records);
    }
    long Import(const formats::Reader& format, std::string_view download) {
        formats::MemorySource source(download);
        return formats::ImportDownload(format, source, state.database, host).stored;
    }
    // Imports into a fresh open database and returns every stored record.
    std::vector<record::ReferenceRecord> Records(const formats::Reader& format, std::string_view download) {
        if (!state.DatabaseOpen()) OpenEmptyDatabase();
        Import(format, download);
        return testing_support::ReadDatabase(DatabaseFile());
    }
    record::ReferenceRecord Only(const formats::Reader& format, std::string_view download) {
        auto records = Records(format, download);
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? record::EmptyRecord() : records[0];
    }
};

// A download imported into a new, empty database, handed to `look` while it is open.
inline void ImportIntoNewDatabase(const formats::Reader& format, std::string_view download,
                                  const std::function<void(const record::ReferenceDatabase&)>& look) {
    testing_support::TempDir dir;
    core::EditingState state;
    testing_support::OpenDatabaseWith(state, dir.File("db.rdx"), {});
    RecordingHost host;
    formats::MemorySource source(download);
    formats::ImportDownload(format, source, state.database, host);
    look(*state.database);
}

// Every record a download gives when it is imported into a new, empty database.
inline std::vector<record::ReferenceRecord> ImportIntoNewDatabase(const formats::Reader& format,
                                                                  std::string_view download) {
    std::vector<record::ReferenceRecord> records;
    ImportIntoNewDatabase(format, download, [&records](const record::ReferenceDatabase& database) {
        record::ForEachRecord(database,
                              [&records](long, const record::ReferenceRecord& r) { records.push_back(r); });
    });
    return records;
}

// The records a download gives in a new database, with their identifiers, as
// `refdexor-cli show` prints them.
inline std::string ImportedRecordText(const formats::Reader& format, std::string_view download) {
    std::string text;
    ImportIntoNewDatabase(format, download, [&text](const record::ReferenceDatabase& database) {
        record::ForEachIdentifiedBlock(
            database, 0, database.RecordCount(),
            [&text](long, const record::ReferenceRecord* records, const record::Identifiers* ids, long n) {
                for (long i = 0; i < n; ++i) record::AppendRecordText(text, records[i], ids[i]);
            });
    });
    return text;
}

// Imports each case's download and checks the field of the first record it stores.
inline void ExpectFields(const formats::Reader& format, const std::vector<FieldCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.download);
        auto records = ImportIntoNewDatabase(format, c.download);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(c.get(records[0]), c.expected) << c.field;
    }
}

}  // namespace import_testing
