/*
 * Checks how record fields are cut, read back and composed into a source line, then how record
 * files on disk behave when a change cannot or should not go through. The field tests work on
 * records in memory alone. The file tests make a database in a temporary folder, provoke a
 * refusal, an injected write failure or an abandoned replacement, and then look at the bytes, the
 * count or the authors to see that the old contents stand.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "FileFaults.h"
#include "TestFiles.h"
#include "record/IoError.h"
#include "record/RecordFile.h"
#include "record/ReferenceDatabase.h"
#include "record/ReferenceRecord.h"

using namespace record;
using testing_support::MakeRecord;
using testing_support::TempDir;

struct SourceLineCase {
    testing_support::RecordFields fields;
    const char* expected;
};

TEST(ComposeSourceLine, FollowsTheJournalAndBookRules) {
    // The separators stay when their values are missing: without volume and issue the line reads
    // "1990;:1234-9", and an empty record still gives " ;:". Only the parentheses go with a
    // missing issue. An editor, even a single space, makes the record a book, whose line is the
    // journal field alone.
    const SourceLineCase cases[] = {
        {{.journal = "J Biol Chem", .year = "1990", .volume = "265", .issue = "3", .pages = "1234-9"},
         "J Biol Chem 1990;265(3):1234-9"},
        {{.journal = "J Biol Chem", .year = "1990", .volume = "265", .pages = "1234-9"},
         "J Biol Chem 1990;265:1234-9"},
        {{.journal = "J Biol Chem", .year = "1990", .pages = "1234-9"}, "J Biol Chem 1990;:1234-9"},
        {{.journal = "Textbook of Medicine", .year = "1990", .pages = "10-20", .editor = " "},
         "Textbook of Medicine"},
        {{.journal = "Textbook", .year = "1990", .editor = "Smith J"}, "Textbook"},
        {{}, " ;:"},
    };
    for (const auto& c : cases) EXPECT_EQ(ComposeSourceLine(MakeRecord(c.fields)), c.expected) << c.expected;
}

TEST(FieldText, StopsAtTheFieldEndWhenThereIsNoNul) {
    ReferenceRecord record{};
    // Filling the whole array leaves no NUL inside it, so the length can come only from the
    // field's size: 4 for the year, 40 for the journal copy.
    std::memset(record.Year, '9', sizeof record.Year);
    std::memset(record.JournalCopy, 'J', sizeof record.JournalCopy);
    EXPECT_EQ(FieldText(record.Year), "9999");
    EXPECT_EQ(FieldText(record.JournalCopy).size(), 40u);
}

TEST(SetField, CutsToTheCapacityAndTerminates) {
    ReferenceRecord record{};
    SetField(record.Volume, "123456789");
    // Of the nine digits four are kept, since the byte at index 4 has to hold the terminator.
    EXPECT_EQ(FieldText(record.Volume), "1234");
    EXPECT_EQ(record.Volume[4], '\0');
    SetField(record.Authors, std::string(400, 'a'));
    EXPECT_EQ(FieldText(record.Authors).size(), 350u);
}

// A file with a partial record at its end (an interrupted write, or no database at
// all) is shown but never written: every change is refused with the reason.
TEST(RecordFile, AFileOfPartRecordsOpensForReadingOnlyAndRefusesEveryChange) {
    TempDir dir;
    std::string name = dir.File("partial.rdx");
    testing_support::WriteDatabase(name, {MakeRecord({.authors = "A"}), MakeRecord({.authors = "B"})});
    // The 100 extra bytes are less than a record, so the count below stays at 2 while the file
    // size no longer divides evenly.
    testing_support::WriteBytes(name, testing_support::ReadBytes(name) + std::string(100, 'x'));
    std::string before = testing_support::ReadBytes(name);
    auto db = OpenDatabase(name);
    ASSERT_TRUE(db);
    // A second handle on the same file, needed because Truncate is called on the RecordFile and
    // not on the database.
    RecordFile file = MakeReferenceFile();
    ASSERT_TRUE(file.Open(name));
    EXPECT_EQ(db->RecordCount(), 2);
    EXPECT_NE(db->ReadOnlyReason().find(name + " is not a whole number of records"), std::string::npos);
    ReferenceRecord record = MakeRecord({.authors = "C"});
    // Index 2 equals the record count, so the first write would extend the file, while the second
    // would overwrite an existing record.
    const std::function<void()> changes[] = {
        [&] { db->WriteRecord(2, record); },
        [&] { db->WriteRecord(0, record); },
        [&] { db->AppendRecord(record); },
        [&] { file.Truncate(1); },
        [&] { db->Remove(0); },
    };
    for (const auto& change : changes) {
        try {
            change();
            ADD_FAILURE() << "a change was not refused";
        } catch (const WriteRefused& refusal) {
            EXPECT_EQ(refusal.what(), db->ReadOnlyReason());
        }
    }
    EXPECT_EQ(testing_support::ReadBytes(name), before);
}

TEST(RecordFile, ReportsFailuresAsIoErrorWithTheCode) {
    TempDir dir;
    std::string name = dir.File("one.rdx");
    auto db = OpenDatabase(name, DatabaseOpening::Replace);
    db->AppendRecord(MakeRecord({.authors = "A"}));
    // The file holds record 0 only, so this read starts at its end.
    EXPECT_THROW(db->ReadRecord(1), IoError);
    testing_support::FailingCall full({FileCall::Pwrite, 1, ENOSPC});
    try {
        db->WriteRecord(1, MakeRecord({}));
        FAIL() << "the injected failure did not happen";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Code(), ENOSPC);
        EXPECT_EQ(e.FileName(), name);
    }
    // The failed write was aimed at index 1, just past the last record, so the count shows that
    // nothing of it was kept.
    EXPECT_EQ(db->RecordCount(), 1);
    // A missing file and a folder both give a null pointer, not an exception.
    EXPECT_FALSE(OpenDatabase(dir.File("missing.rdx")));
    EXPECT_FALSE(OpenDatabase(dir.Path().string()));
}

TEST(RecordFile, AnUncommittedReplacementLeavesTheTargetAsItWas) {
    TempDir dir;
    std::string name = dir.File("target.rdx");
    testing_support::WriteDatabase(name, {MakeRecord({.authors = "old"})});
    {
        RecordFile replacement = MakeReferenceFile();
        replacement.CreateReplacing(name);
        ReferenceRecord r = MakeRecord({.authors = "new"});
        replacement.Write(0, &r);
    }
    // The first replacement went out of scope without CommitReplace, so its record never reached
    // the target.
    EXPECT_EQ(testing_support::AuthorsOf(name), std::vector<std::string>{"old"});
    RecordFile replacement = MakeReferenceFile();
    replacement.CreateReplacing(name);
    ReferenceRecord r = MakeRecord({.authors = "new"});
    replacement.Write(0, &r);
    replacement.CommitReplace();
    EXPECT_EQ(replacement.Name(), name);
    EXPECT_EQ(testing_support::AuthorsOf(name), std::vector<std::string>{"new"});
}
