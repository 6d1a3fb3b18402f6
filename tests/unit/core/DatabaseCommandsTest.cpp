#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "EditingFixture.h"
#include "FileFaults.h"
#include "core/DatabaseCommands.h"
#include "record/IoError.h"
#include "record/RecordBlocks.h"
#include "record/RecordFile.h"

using namespace core;
using namespace record;
using platform::Answer;
using platform::Box;
using platform::Buttons;
using platform::FileMode;
using platform::Icon;
using testing_support::AuthorsOf;
using testing_support::ReadBytes;

namespace {

// The message names the file as the user gave it.
Shown NotFound(const std::string& name) { return {"File Not Found\n" + name, "...Sorry"}; }
const Shown kAskSaveChanges{"Do you want to save the changes to this reference?", "File not saved",
                            Buttons::YesNoCancel, Icon::Question};

using DatabaseCommands = EditingFixture;

}  // namespace

TEST_F(DatabaseCommands, OpenShowsRecordZeroAndNamesTheFileInTheCaption) {
    testing_support::WriteDatabase(dir.File("Refs.RDX"),
                                   {testing_support::Tagged("A"), testing_support::Tagged("B")});
    fake.fileNames.Answer(dir.File("Refs.RDX"));
    Open(state, port);
    EXPECT_EQ(fake.fileNames.requests.at(0).mode, FileMode::Open);
    EXPECT_EQ(fake.fileNames.requests.at(0).initialText, "*.rdx");
    ASSERT_TRUE(state.DatabaseOpen());
    EXPECT_EQ(ShownAuthors(), "A");
    EXPECT_EQ(Labels(), "1 of 2");
    EXPECT_FALSE(state.IsNewItem);
    EXPECT_EQ(state.CurrentRecord, 0);
    // The name keeps its case: on this file system refs.rdx would be another file.
    EXPECT_EQ(fake.view.caption, "Refdexor   " + dir.File("Refs.RDX"));
    EXPECT_TRUE(Messages().empty());
}

// "refs" opens refs.rdx when no file is named refs, in a folder with a dot in its name too.
TEST_F(DatabaseCommands, OpenOfABareNameTriesTheExtension) {
    std::filesystem::create_directory(dir.File("j.smith"));
    const std::string folder = dir.File("j.smith") + "/";
    testing_support::WriteDatabase(folder + "refs.rdx", {testing_support::Tagged("A")});
    testing_support::WriteDatabase(folder + "notes", {testing_support::Tagged("as named")});
    testing_support::WriteDatabase(folder + "notes.rdx", {testing_support::Tagged("extended")});
    const struct {
        const char* typed;
        const char* opened;
        const char* authors;
    } cases[] = {{"refs", "refs.rdx", "A"}, {"notes", "notes", "as named"}, {"refs.rdx", "refs.rdx", "A"}};
    for (const auto& c : cases) {
        Reset();
        fake.fileNames.Answer(folder + c.typed);
        Open(state, port);
        ASSERT_TRUE(state.DatabaseOpen()) << c.typed;
        EXPECT_EQ(ShownAuthors(), c.authors) << c.typed;
        EXPECT_EQ(fake.view.caption, "Refdexor   " + folder + c.opened) << c.typed;
    }
    Reset();
    fake.fileNames.Answer(folder + "missing");
    Open(state, port);
    EXPECT_FALSE(state.DatabaseOpen());
    EXPECT_EQ(Messages(), std::vector<Shown>{NotFound(folder + "missing")});
}

TEST_F(DatabaseCommands, OpenOfAnEmptyOrPartialFile) {
    struct Case {
        std::string bytes;
        std::string labels;
        std::string authors;
        std::string told;  // after "is not a whole number of records"
    };
    const ReferenceRecord a = testing_support::Tagged("A");
    const std::string one(reinterpret_cast<const char*>(&a), sizeof a);
    const Case cases[] = {
        {"", "NEW of 0", "", ""},
        {std::string(100, 'x'), "NEW of 0", "",
         " (100 bytes: 0 records of 4442 bytes and 100 bytes more): a write to it was cut short, or it is no "
         "such file at all. It is open for reading only: it holds no whole record."},
        {one, "1 of 1", "A", ""},
        {one + std::string(4441, 'x'), "1 of 1", "A",
         " (8883 bytes: 1 record of 4442 bytes and 4441 bytes more): a write to it was cut short, or it is "
         "no "
         "such file at all. It is open for reading only. Its first 4442 bytes are whole records: Save As "
         "writes them to a new file."},
    };
    for (const auto& c : cases) {
        Reset();
        testing_support::WriteBytes(DbName(), c.bytes);
        fake.fileNames.Answer(DbName());
        Open(state, port);
        EXPECT_TRUE(state.DatabaseOpen());
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(ShownAuthors(), c.authors);
        EXPECT_EQ(state.IsNewItem, c.authors.empty());
        // A partial record at the end: shown for reading, and the user told why.
        std::vector<Shown> told;
        if (!c.told.empty())
            told.push_back(
                {"The database or project " + DbName() + " is not a whole number of records" + c.told,
                 "Read Only", Buttons::Ok, Icon::Exclamation});
        EXPECT_EQ(Messages(), told);
        EXPECT_EQ(ReadBytes(DbName()), c.bytes);
    }
}

TEST_F(DatabaseCommands, OpenOfAMissingFileLeavesNoDatabase) {
    fake.fileNames.Answer(dir.File("missing.rdx"));
    Open(state, port);
    EXPECT_EQ(Messages(), std::vector<Shown>{NotFound(dir.File("missing.rdx"))});
    EXPECT_FALSE(state.DatabaseOpen());
    EXPECT_EQ(fake.view.caption, "REFDEXOR");

    fake.fileNames.Cancel();
    Open(state, port);
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(DatabaseCommands, OpenNamedTakesTheNameWithoutAsking) {
    OpenWith({testing_support::Tagged("A")});
    state.database.reset();
    OpenNamed(state, port, DbName());
    EXPECT_TRUE(fake.fileNames.requests.empty());
    EXPECT_EQ(fake.view.caption, "Refdexor   " + DbName());
    EXPECT_EQ(ShownAuthors(), "A");

    Reset();
    OpenNamed(state, port, dir.File("nothing here.rdx"));
    EXPECT_EQ(Messages(), std::vector<Shown>{NotFound(dir.File("nothing here.rdx"))});
    EXPECT_FALSE(state.DatabaseOpen());
}

TEST_F(DatabaseCommands, OpenOverAnOpenDatabaseAsksFirst) {
    testing_support::WriteDatabase(dir.File("other.rdx"), {testing_support::Tagged("X")});
    OpenTagged(2, 1);
    fake.view.boxes[Box::Authors] = "typed";

    fake.messages.Answer(Answer::Cancel);
    Open(state, port);
    EXPECT_TRUE(state.DatabaseOpen());
    EXPECT_EQ(ShownAuthors(), "typed");
    EXPECT_TRUE(fake.fileNames.requests.empty());

    // No closes the old database at once: the typing is lost even though the dialog is cancelled.
    fake.messages.Answer(Answer::No);
    fake.fileNames.Cancel();
    Open(state, port);
    EXPECT_FALSE(state.DatabaseOpen());
    EXPECT_EQ(Labels(), "NEW of NONE");
    EXPECT_EQ(fake.listWindow.closes, 1);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"A", "B"}));

    OpenTagged(2, 1);
    fake.view.boxes[Box::Authors] = "typed";
    fake.messages.Answer(Answer::Yes);
    fake.fileNames.Answer(dir.File("other.rdx"));
    Open(state, port);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"A", "typed"}));
    EXPECT_EQ(ShownAuthors(), "X");
    EXPECT_EQ(Messages(), (std::vector<Shown>{kAskSaveChanges, kAskSaveChanges, kAskSaveChanges}));

    // Nothing typed: nothing to ask about.
    fake.messages.shown.clear();
    fake.fileNames.Answer(DbName());
    Open(state, port);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ShownAuthors(), "A");
}

TEST_F(DatabaseCommands, SaveAsCopiesEveryRecordAndOpensTheCopy) {
    OpenTagged(300, 2);  // more than one block
    fake.view.boxes[Box::Authors] = "unsaved typing";
    std::string before = ReadBytes(DbName());
    fake.fileNames.Answer(dir.File("copy"));
    SaveAs(state, port);
    EXPECT_EQ(fake.fileNames.requests.at(0).mode, FileMode::Save);
    EXPECT_EQ(fake.fileNames.requests.at(0).initialText, "*.rdx");
    EXPECT_EQ(ReadBytes(dir.File("copy.rdx")), before);
    EXPECT_EQ(state.database->Name(), dir.File("copy.rdx"));
    EXPECT_EQ(fake.view.caption, "Refdexor   " + dir.File("copy.rdx"));
    EXPECT_EQ(state.CurrentRecord, 2);
    EXPECT_EQ(ShownAuthors(), "unsaved typing");
    EXPECT_EQ(Labels(), "3 of 300");

    // The copy is the database now: saving writes there, not to the old file.
    SaveItem(state, port);
    EXPECT_EQ(AuthorsOf(dir.File("copy.rdx")).at(2), "unsaved typing");
    EXPECT_EQ(ReadBytes(DbName()), before);
    EXPECT_FALSE(std::filesystem::exists(dir.File("copy.rdx.partial")));
}

TEST_F(DatabaseCommands, SaveAsOntoTheOpenFileKeepsItsRecords) {
    OpenTagged(3, 1);
    std::string before = ReadBytes(DbName());
    fake.fileNames.Answer(DbName());
    SaveAs(state, port);
    EXPECT_EQ(ReadBytes(DbName()), before);
    EXPECT_EQ(state.database->RecordCount(), 3);
    state.CurrentRecord = 2;
    ShowRecord(state, port);
    EXPECT_EQ(ShownAuthors(), "C");
}

// A database goes only into a plain file: a pipe or a folder named is refused with what
// it is, and left as it was, with the open database still the one written to.
TEST_F(DatabaseCommands, SaveAsOntoAPipeOrAFolderIsRefused) {
    OpenTagged(2, 0);
    ASSERT_EQ(::mkfifo(dir.File("pipe.rdx").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("folder.rdx"));
    for (const char* name : {"pipe.rdx", "folder.rdx"}) {
        fake.fileNames.Answer(dir.File(name));
        try {
            SaveAs(state, port);
            ADD_FAILURE() << name << " was taken";
        } catch (const WriteRefused& refusal) {
            EXPECT_NE(std::string(refusal.what())
                          .find(name == std::string("pipe.rdx") ? "a named pipe (FIFO), not a plain file"
                                                                : "a folder, not a plain file"),
                      std::string::npos)
                << refusal.what();
        }
        EXPECT_EQ(state.database->Name(), DbName()) << name;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("pipe.rdx")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.rdx")));
}

TEST_F(DatabaseCommands, SaveAsCancelledOrWithoutADatabase) {
    OpenTagged(1);
    fake.fileNames.Cancel();
    SaveAs(state, port);
    EXPECT_EQ(state.database->Name(), DbName());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // Without a database Save As is Save Item: it creates one from the window and names it.
    Reset();
    fake.view.boxes[Box::Authors] = "first";
    fake.fileNames.Answer(dir.File("new"));
    SaveAs(state, port);
    EXPECT_EQ(AuthorsOf(dir.File("new.rdx")), std::vector<std::string>{"first"});
    EXPECT_EQ(fake.view.caption, "Refdexor   " + dir.File("new.rdx"));
    EXPECT_EQ(fake.status.events, std::vector<std::string>{"show Save Item|Saving Item...|0.5"});
}

// Every write Save As makes fails in turn: the target is then the old file or the
// complete copy, never a mix, the open database is untouched and the error goes up.
TEST_F(DatabaseCommands, SaveAsThroughWriteFailuresLeavesTheTargetOldOrNew) {
    constexpr int kRecords = 600;  // several blocks
    OpenTagged(kRecords, 0);
    std::string source = ReadBytes(DbName());
    testing_support::WriteDatabase(dir.File("target.rdx"), {testing_support::Tagged("old")});
    std::string old = ReadBytes(dir.File("target.rdx"));
    int failures = 0;
    for (int n = 1;; ++n) {
        fake.fileNames.Answer(dir.File("target.rdx"));
        testing_support::FailingCall full({FileCall::Pwrite, n, ENOSPC});
        try {
            SaveAs(state, port);
        } catch (const IoError& e) {
            ++failures;
            EXPECT_EQ(e.Code(), ENOSPC);
            EXPECT_EQ(ReadBytes(dir.File("target.rdx")), old) << "failure at write " << n;
            EXPECT_EQ(state.database->Name(), DbName());
            EXPECT_EQ(testing_support::FilesIn(dir.Path()),
                      (std::vector<std::string>{"db.rdx", "target.rdx"}));
            continue;
        }
        break;
    }
    // One write for each block.
    EXPECT_EQ(failures, (kRecords + record::kRecordsPerBlock - 1) / record::kRecordsPerBlock);
    EXPECT_EQ(ReadBytes(dir.File("target.rdx")), source);
    EXPECT_EQ(ReadBytes(DbName()), source);
}

// Another program changed a title behind the companion's back: the open tells the user of the
// dropped identifiers in the words of the command line, once, and opens the records as they are.
TEST_F(DatabaseCommands, OpenTellsOfIdentifiersThatNoLongerMatchTheirReferences) {
    OpenWith({testing_support::Tagged("A"), testing_support::Tagged("B")});
    WriteIdentifiers(*state.database, 0, {.Doi = "10.1000/a"});
    WriteIdentifiers(*state.database, 1, {.Doi = "10.1000/b"});
    state.database.reset();
    OpenNamed(state, port, DbName());
    EXPECT_EQ(Messages(), std::vector<Shown>{});

    auto records = testing_support::ReadDatabase(DbName());
    SetField(records[1].Title, "changed");
    testing_support::WriteDatabase(DbName(), records);
    Reset();
    OpenNamed(state, port, DbName());
    const Shown told{"The identifiers of 1 reference in " + DbName() +
                         "-ids no longer matched their references (another program changed the database) "
                         "and were dropped.",
                     "Identifiers", Buttons::Ok, Icon::Exclamation};
    EXPECT_EQ(Messages(), std::vector<Shown>{told});
    EXPECT_EQ(ShownAuthors(), "A");
    EXPECT_EQ(state.database->ReadIdentifiers(0).Doi, "10.1000/a");
}
