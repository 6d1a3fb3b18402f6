#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "EditingFixture.h"
#include "FileFaults.h"
#include "record/IoError.h"
#include "record/RecordFile.h"

using namespace core;
using namespace record;
using platform::Box;
using testing_support::MakeRecord;
using testing_support::Tagged;
using testing_support::TempDir;

TEST_F(EditingFixture, ShowRecordFillsTheBoxesAndLabels) {
    OpenWith({Tagged("A"), MakeRecord({.authors = "B",
                                       .title = "T",
                                       .journal = "J",
                                       .year = "1990",
                                       .volume = "1",
                                       .pages = "2",
                                       .abstract = "line\r\nline"})});
    state.CurrentRecord = 1;
    ShowRecord(state, port);
    EXPECT_EQ(fake.view.Box(Box::Authors), "B");
    EXPECT_EQ(fake.view.Box(Box::Title), "T");
    EXPECT_EQ(fake.view.Box(Box::Source), "J 1990;1:2");
    EXPECT_EQ(fake.view.Box(Box::Abstract), "line\r\nline");
    EXPECT_EQ(fake.view.Number(), "2");
    EXPECT_EQ(fake.view.Count(), "2");
    EXPECT_FALSE(state.IsNewItem);
}

TEST_F(EditingFixture, ShowRecordOnAnEmptyDatabaseShowsABlankNewItem) {
    OpenWith({});
    ShowRecord(state, port);
    EXPECT_TRUE(state.IsNewItem);
    EXPECT_EQ(fake.view.Number(), "NEW");
    EXPECT_EQ(fake.view.Count(), "0");
}

TEST_F(EditingFixture, SaveItemAppendsANewItemAndOverwritesAStoredOne) {
    OpenWith(
        {Tagged("A"), MakeRecord({.authors = "B", .journal = "Lancet", .year = "1990", .editor = "Ed"})});
    state.CurrentRecord = 1;
    ShowRecord(state, port);
    ClearItem(state, port);
    fake.view.boxes[Box::Authors] = "C";
    SaveItem(state, port);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"A", "B", "C"}));
    // The new item stores what the window showed of it, nothing of the record shown before.
    auto appended = testing_support::ReadDatabase(DbName())[2];
    EXPECT_EQ(ComposeSourceLine(appended), " ;:");
    EXPECT_FALSE(IsBookReference(appended));
    EXPECT_EQ(fake.view.focused, Box::Authors);
    EXPECT_EQ(state.CurrentRecord, 2);
    EXPECT_FALSE(state.IsNewItem);
    EXPECT_EQ(Labels(), "3 of 3");  // the stored item, counted
    EXPECT_EQ(fake.status.events, std::vector<std::string>{"show Save Item|Saving Item...|0.5"});

    fake.view.boxes[Box::Authors] = "C2";
    SaveItem(state, port);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"A", "B", "C2"}));
}

TEST_F(EditingFixture, SaveItemTakesEachBoxUpToItsFieldsCapacity) {
    OpenWith({Tagged("A")});
    state.CurrentRecord = 0;
    state.IsNewItem = false;
    fake.view.boxes[Box::Authors] = std::string(400, 'a');
    fake.view.boxes[Box::Title] = std::string(600, 't');
    fake.view.boxes[Box::Abstract] = std::string(4000, 'x');
    SaveItem(state, port);
    auto stored = testing_support::ReadDatabase(DbName())[0];
    EXPECT_EQ(FieldText(stored.Authors), std::string(350, 'a'));
    EXPECT_EQ(FieldText(stored.Title), std::string(511, 't'));
    EXPECT_EQ(FieldText(stored.Abstract), std::string(3072, 'x'));
}

TEST_F(EditingFixture, SavingAnUntouchedRecordStoresItByteForByte) {
    // Written by another tool: old bytes after the end of each text, and line breaks
    // and blanks the boxes would show alike.
    ReferenceRecord record = MakeRecord({.authors = "Smith\xA0J", .title = "one\rtwo", .journal = "Lancet"});
    SetField(record.Abstract, "a\nb\r\nc");
    std::memcpy(record.Authors + 10, "left", 4);
    std::memcpy(record.Abstract + 100, "over", 4);
    OpenWith({record, Tagged("B")});
    const std::string before = testing_support::ReadBytes(DbName());
    ShowRecord(state, port);
    SaveItem(state, port);
    EXPECT_EQ(testing_support::ReadBytes(DbName()), before);

    // An edited box stores its text as a field does: cut and cleared behind it.
    fake.view.boxes[Box::Authors] = "Jones K";
    SaveItem(state, port);
    auto stored = testing_support::ReadDatabase(DbName())[0];
    EXPECT_EQ(std::string(stored.Authors, 12), std::string("Jones K\0\0\0\0\0", 12));
    EXPECT_EQ(std::memcmp(stored.Abstract, record.Abstract, sizeof record.Abstract), 0);
}

TEST_F(EditingFixture, SaveItemWithoutADatabaseCreatesOneOrStoresNothing) {
    ClearItem(state, port);
    fake.view.boxes[Box::Authors] = "First";
    fake.fileNames.Cancel();
    SaveItem(state, port);
    EXPECT_FALSE(state.DatabaseOpen());
    EXPECT_TRUE(state.IsNewItem);
    EXPECT_TRUE(fake.status.events.empty());

    fake.fileNames.Answer(dir.File("refs"));
    SaveItem(state, port);
    ASSERT_TRUE(state.DatabaseOpen());
    EXPECT_EQ(fake.fileNames.requests.back().initialText, "");
    EXPECT_EQ(fake.fileNames.requests.back().mode, platform::FileMode::Save);
    EXPECT_EQ(testing_support::AuthorsOf(dir.File("refs.rdx")), std::vector<std::string>{"First"});
    EXPECT_FALSE(state.IsNewItem);
    EXPECT_EQ(state.CurrentRecord, 0);
    // The records go to the new file from now on: the caption and labels say so.
    EXPECT_EQ(Labels(), "1 of 1");
    EXPECT_EQ(fake.view.caption, "Refdexor   " + dir.File("refs.rdx"));
}

TEST_F(EditingFixture, CreatingOverAnExistingFileKeepsItWhenTheWriteFails) {
    testing_support::WriteDatabase(dir.File("old.rdx"), {Tagged("old")});
    fake.view.boxes[Box::Authors] = "new";
    fake.fileNames.Answer(dir.File("old.rdx"));
    testing_support::FailingCall full({FileCall::Pwrite, 1, ENOSPC});
    EXPECT_THROW(SaveItem(state, port), IoError);
    EXPECT_EQ(testing_support::AuthorsOf(dir.File("old.rdx")), std::vector<std::string>{"old"});
    EXPECT_FALSE(state.DatabaseOpen());
}
