/*
 * Checks how a citation line is built from a record, how text is read from and put into fixed-size
 * fields, and how the file classes count, write and replace records. The field tests work on a
 * record in memory, while the file tests work in a temporary directory and read the file back, so
 * they see what reached the disk.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "TestFiles.h"
#include "core/IoError.h"
#include "core/RecordFile.h"
#include "core/ReferenceDatabase.h"
#include "core/ReferenceRecord.h"

using namespace core;
using testing_support::MakeRecord;
using testing_support::TempDir;

struct SourceLineCase {
    testing_support::RecordFields fields;
    const char* expected;
};

TEST(ComposeSourceLine, FollowsTheJournalAndBookRules) {
    // An editor that is not empty, even a single blank, marks a book, whose line is its title
    // alone. Otherwise the separators stay whatever is missing, so an empty record gives a blank
    // and ;:, and an empty issue takes its parentheses with it.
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
    // The fields are filled to the last byte, so reading must stop at the array's size: 4
    // characters for Year, 40 for JournalCopy.
    std::memset(record.Year, '9', sizeof record.Year);
    std::memset(record.JournalCopy, 'J', sizeof record.JournalCopy);
    EXPECT_EQ(FieldText(record.Year), "9999");
    EXPECT_EQ(FieldText(record.JournalCopy).size(), 40u);
}

TEST(SetField, CutsToTheCapacityAndTerminates) {
    ReferenceRecord record{};
    // Nine digits are cut to four, which leaves the fifth byte for the terminator.
    SetField(record.Volume, "123456789");
    EXPECT_EQ(FieldText(record.Volume), "1234");
    EXPECT_EQ(record.Volume[4], '\0');
    SetField(record.Authors, std::string(400, 'a'));
    EXPECT_EQ(FieldText(record.Authors).size(), 350u);
}

TEST(RecordFile, CountsWholeRecordsOnlyAndAppendsOverAPartialTail) {
    TempDir dir;
    std::string name = dir.File("partial.rdx");
    testing_support::WriteDatabase(name, {MakeRecord({.authors = "A"}), MakeRecord({.authors = "B"})});
    testing_support::WriteBytes(name, testing_support::ReadBytes(name) + std::string(100, 'x'));
    auto db = ReferenceDatabase::Open(name);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->RecordCount(), 2);
    // RecordCount ignores the 100 stray bytes, so the next number is 2 and its write lands on
    // them; appending at the end of the file would have put C off the record boundary.
    db->WriteRecord(2, MakeRecord({.authors = "C"}));
    EXPECT_EQ(testing_support::AuthorsOf(name), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(RecordFile, ReportsFailuresAsIoErrorWithTheCode) {
    TempDir dir;
    std::string name = dir.File("one.rdx");
    auto db = ReferenceDatabase::Create(name, MakeRecord({.authors = "A"}));
    EXPECT_THROW(db.ReadRecord(1), IoError);
    RecordFile::FailAtWrite(1, ENOSPC);
    try {
        db.WriteRecord(1, MakeRecord({}));
        FAIL() << "the injected failure did not happen";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Code(), ENOSPC);
        EXPECT_EQ(e.FileName(), name);
    }
    EXPECT_EQ(db.RecordCount(), 1);
    // A missing file and a directory give an empty result, not an exception.
    EXPECT_FALSE(ReferenceDatabase::Open(dir.File("missing.rdx")));
    EXPECT_FALSE(ReferenceDatabase::Open(dir.Path().string()));
}

TEST(RecordFile, AnUncommittedReplacementLeavesTheTargetAsItWas) {
    TempDir dir;
    std::string name = dir.File("target.rdx");
    testing_support::WriteDatabase(name, {MakeRecord({.authors = "old"})});
    {
        RecordFile replacement = MakeReferenceFile();
        replacement.CreateReplacing(name);
        ReferenceRecord r = MakeRecord({.authors = "new"});
        // The block ends without CommitReplace, so the new record is dropped with the replacement
        // object.
        replacement.Write(0, &r);
    }
    EXPECT_EQ(testing_support::AuthorsOf(name), std::vector<std::string>{"old"});
    RecordFile replacement = MakeReferenceFile();
    replacement.CreateReplacing(name);
    ReferenceRecord r = MakeRecord({.authors = "new"});
    replacement.Write(0, &r);
    replacement.CommitReplace();
    EXPECT_EQ(replacement.Name(), name);
    EXPECT_EQ(testing_support::AuthorsOf(name), std::vector<std::string>{"new"});
}
