/*
 * Checks deleting, copying, pasting and appending records by calling the operations on a database
 * file, with a fake user in front of them. A test opens a database, queues the answers that
 * message boxes and file dialogs will give, calls the operation, then compares the file, the
 * labels and the messages. Answers must be queued before the call, because the operation asks
 * while it runs. Copy and paste meet in rdx.tmp, a scratch file in the working directory, which
 * some tests write or read directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "EditingFixture.h"
#include "FileFaults.h"
#include "core/RecordOperations.h"
#include "record/IoError.h"
#include "record/RecordFile.h"

using namespace core;
using namespace record;
using platform::Answer;
using platform::Box;
using platform::Buttons;
using platform::FileMode;
using platform::Icon;
using testing_support::AuthorsOf;
using testing_support::MakeRecord;
using testing_support::ReadBytes;
using testing_support::Tagged;

namespace {

const Shown kAreYouSure{"Are You Sure?", "Delete Record", Buttons::YesNoCancel};
const Shown kSurePaste{"Sure you want to paste?", "Excuse me...", Buttons::YesNoCancel};
const Shown kPasteNotFound{"???ERROR - Paste File NOT FOUND", "???ERROR", Buttons::Ok, Icon::Stop};

struct RecordOperations : EditingFixture {
    RecordClipboard clipboard;

    // The range is half open, as with iterators: Tags(0, 3) gives A, B and C, and Tags(1, 600)
    // gives the 599 tags left after record 0 of 600 is deleted.
    std::vector<std::string> Tags(int first, int end) const {
        std::vector<std::string> tags;
        for (int i = first; i < end; ++i) tags.push_back(Tag(i));
        return tags;
    }
    void Delete() {
        fake.messages.Answer(Answer::Yes);
        DeleteRecord(state, port);
    }
};

// The leading word is the kind of event the fake status window logs, beside show and close; the 55
// blanks belong to the expected text.
std::string Progress(long i) {
    return "text Deleting...." + std::string(55, ' ') + "Shuffling Record " + std::to_string(i);
}

}  // namespace

TEST_F(RecordOperations, DeleteNeedsADatabaseAndAYes) {
    DeleteRecord(state, port);
    EXPECT_EQ(Messages(), (std::vector<Shown>{Shown{"File Must be Open!", "Sorry..."}}));
    OpenTagged(3, 1);
    for (Answer answer : {Answer::No, Answer::Cancel}) {
        fake.messages.Answer(answer);
        DeleteRecord(state, port);
    }
    EXPECT_EQ(Stored(), Tags(0, 3));
    // The status window must not open until the user has said Yes.
    EXPECT_TRUE(fake.status.events.empty());
}

TEST_F(RecordOperations, DeleteClosesTheGapAndShowsTheRecordBefore) {
    struct Case {
        int count;
        int deleted;
        std::string shown;
        std::string labels;
    };
    const Case cases[] = {
        {3, 0, "B", "1 of 2"},  // record 0 has none before it: the new record 0
        {3, 1, "A", "1 of 2"},
        {3, 2, "B", "2 of 2"},   // the last record
        {1, 0, "", "NEW of 0"},  // the only record: a blank new item
    };
    for (const auto& c : cases) {
        // Each case needs a fresh start: the check below expects exactly one message, and messages
        // of an earlier case would add to it.
        Reset();
        OpenTagged(c.count, c.deleted);
        Delete();
        // The expected file is built from the full list: for 3 records with record 1 deleted, A,
        // B, C loses its second entry and leaves A, C, while the window goes back to A.
        std::vector<std::string> expected = Tags(0, c.count);
        expected.erase(expected.begin() + c.deleted);
        EXPECT_EQ(Stored(), expected);
        EXPECT_EQ(ShownAuthors(), c.shown);
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(Messages(), std::vector<Shown>{kAreYouSure});
    }
}

TEST_F(RecordOperations, DeleteReportsProgressEveryTenthMoveInOrder) {
    // Here i is the number of the slot being filled. Deleting record 25 of 60 fills slots 25 to
    // 58, and the multiples of ten among them are 30, 40 and 50.
    OpenTagged(60, 25);
    Delete();
    EXPECT_EQ(fake.status.events, (std::vector<std::string>{"show Delete Record|Deleting...|5", Progress(30),
                                                            Progress(40), Progress(50), "close"}));
    EXPECT_EQ(Stored().size(), 59u);

    // Across blocks: every i divisible by 10 from the first move to the last.
    Reset();
    OpenTagged(600, 0);
    Delete();
    std::vector<std::string> expected{"show Delete Record|Deleting...|5"};
    // Slot 0 is filled first and slot 598 last, so reports start at 0 and end at 590, which makes
    // 60 of them between show and close.
    for (int i = 0; i <= 598; i += 10) expected.push_back(Progress(i));
    expected.push_back("close");
    EXPECT_EQ(fake.status.events, expected);
    std::vector<std::string> tags = Tags(1, 600);
    EXPECT_EQ(Stored(), tags);
}

TEST_F(RecordOperations, DeleteOverANewItemDeletesTheRecordShownBefore) {
    // The typed item has no place in the file, so the delete takes C, drops the typed text and
    // shows B, the record before C.
    OpenTagged(4, 2);
    TypeNewItem("new");
    int rebuilds = 0;
    fake.messages.Answer(Answer::Yes);
    DeleteRecord(state, port, [&] { ++rebuilds; });
    EXPECT_EQ(Stored(), (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_EQ(ShownAuthors(), "B");
    EXPECT_FALSE(state.IsNewItem);
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(RecordOperations, DeleteOnAnEmptyDatabaseChangesNothing) {
    OpenTagged(0);
    Delete();
    EXPECT_EQ(std::filesystem::file_size(DbName()), 0u);
    EXPECT_EQ(Labels(), "NEW of 0");
}

// A failed write stops the delete with the error, and the database keeps every record.
TEST_F(RecordOperations, DeleteThroughAWriteFailureReportsTheErrorAndKeepsTheRecords) {
    // The move of 600 records takes more than one write, so the second can fail after the first
    // has gone through, the moment at which a half-done shuffle could lose or double a record.
    OpenTagged(600, 0);
    testing_support::FailingCall failing({FileCall::Pwrite, 2, EIO});
    fake.messages.Answer(Answer::Yes);
    try {
        DeleteRecord(state, port);
        FAIL() << "the injected failure did not happen";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Code(), EIO);
        EXPECT_EQ(e.FileName(), DbName());
    }
    EXPECT_EQ(Stored(), Tags(0, 600));
    // The database must be alone in its directory, so a working file made for the delete may not
    // be left behind.
    EXPECT_EQ(testing_support::FilesIn(dir.Path()), std::vector<std::string>{"db.rdx"});
}

TEST_F(RecordOperations, CopyAndPasteCarryARecordThroughTheScratchFile) {
    OpenTagged(3, 1);
    state.EditingRecord = MakeRecord({.authors = "copied", .journal = "J", .year = "1999", .pages = "1-2"});
    fake.view.boxes[Box::Title] = "typed, not copied";
    CopyRecord(state, clipboard);
    // The scratch file holds the bytes of one record with nothing before or after them, which lets
    // it be opened as a database of one record.
    EXPECT_EQ(ReadBytes("rdx.tmp"),
              std::string(reinterpret_cast<const char*>(&state.EditingRecord), sizeof state.EditingRecord));
    EXPECT_EQ(FieldText(clipboard.Record.Authors), "copied");
    EXPECT_TRUE(Messages().empty());

    // Pasting over a stored record overwrites it.
    state.CurrentRecord = 0;
    ShowRecord(state, port);
    fake.messages.Answer(Answer::Yes);
    PasteRecord(state, clipboard, port);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"copied", "B", "C"}));
    EXPECT_EQ(ShownAuthors(), "copied");
    EXPECT_EQ(fake.view.Box(Box::Source), "J 1999;:1-2");
    EXPECT_EQ(Labels(), "1 of 3");

    // Over a new item it appends, and the labels show the new last number.
    TypeNewItem("new");
    fake.messages.Answer(Answer::Yes);
    PasteRecord(state, clipboard, port);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"copied", "B", "C", "copied"}));
    EXPECT_EQ(Labels(), "4 of 4");
    EXPECT_FALSE(state.IsNewItem);
    // CurrentRecord counts from 0 and the label from 1, so the fourth record is 3 here and 4 of 4
    // on the label.
    EXPECT_EQ(state.CurrentRecord, 3);
    EXPECT_EQ(Messages(), (std::vector<Shown>{kSurePaste, kSurePaste}));
}

TEST_F(RecordOperations, PasteAnsweredNoKeepsTheScratchRecordInTheClipboardOnly) {
    OpenTagged(2, 0);
    // The scratch record is written by hand and never copied, so finding it in the clipboard shows
    // that paste reads the file even when the answer is No, and that the No keeps it from the
    // editing record and the database.
    testing_support::WriteDatabase("rdx.tmp", {Tagged("scratch")});
    fake.messages.Answer(Answer::No);
    PasteRecord(state, clipboard, port);
    EXPECT_EQ(FieldText(clipboard.Record.Authors), "scratch");
    EXPECT_EQ(FieldText(state.EditingRecord.Authors), "A");
    EXPECT_EQ(Stored(), Tags(0, 2));
}

TEST_F(RecordOperations, PasteRefusals) {
    PasteRecord(state, clipboard, port);
    EXPECT_EQ(Messages(), (std::vector<Shown>{Shown{"File must be open", "Sorry..."}}));

    OpenTagged(2, 0);
    // The three cases are no file, an empty file and a file shorter than one record; paste treats
    // them alike as not found. The cast gives the list a single element type, since a bare nullptr
    // beside string literals would not compile.
    for (const char* scratch : {static_cast<const char*>(nullptr), "", "short"}) {
        fake.messages.shown.clear();
        std::filesystem::remove("rdx.tmp");
        if (scratch) testing_support::WriteBytes("rdx.tmp", scratch);
        PasteRecord(state, clipboard, port);
        EXPECT_EQ(Messages(), std::vector<Shown>{kPasteNotFound});
    }
    EXPECT_EQ(Stored(), Tags(0, 2));
}

TEST_F(RecordOperations, PasteOfANewItemIntoAFullDatabaseWritesNothing) {
    OpenTagged(1, 0);
    const auto full = static_cast<std::uintmax_t>(kMaxRecords) * kReferenceRecordSize;
    // Growing the file fills it with zero bytes, which makes 32767 records without writing them
    // one by one.
    std::filesystem::resize_file(DbName(), full);
    testing_support::WriteDatabase("rdx.tmp", {Tagged("scratch")});
    TypeNewItem("new");
    fake.messages.Answer(Answer::Yes);
    PasteRecord(state, clipboard, port);
    // The confirmation comes first, so the refusal is the second message, at index 1.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1].text,
              "The database is full: it holds 32767 references, the most a database may hold.");
    EXPECT_EQ(std::filesystem::file_size(DbName()), full);
    EXPECT_TRUE(state.IsNewItem);
}

TEST_F(RecordOperations, AppendAddsTheOtherFilesRecordsInOrder) {
    OpenTagged(10, 3);
    std::vector<ReferenceRecord> five;
    for (int i = 0; i < 5; ++i) five.push_back(Tagged("x" + std::to_string(i)));
    testing_support::WriteDatabase(dir.File("five.rdx"), five);
    fake.fileNames.Answer(dir.File("five.rdx"));
    Append(state, port);
    EXPECT_EQ(fake.fileNames.requests.at(0).mode, FileMode::Open);
    EXPECT_EQ(fake.fileNames.requests.at(0).initialText, "*.rdx");
    std::vector<std::string> expected = Tags(0, 10);
    for (int i = 0; i < 5; ++i) expected.push_back("x" + std::to_string(i));
    EXPECT_EQ(Stored(), expected);
    // The window shows the same record; the count is the file's new one.
    EXPECT_EQ(Labels(), "4 of 15");
    EXPECT_EQ(state.CurrentRecord, 3);
    EXPECT_EQ(AuthorsOf(dir.File("five.rdx")).size(), 5u);

    // A second append adds 5 more, 15 to 20, and must not disturb the item being typed.
    TypeNewItem("typed");
    fake.fileNames.Answer(dir.File("five.rdx"));
    Append(state, port);
    EXPECT_EQ(Labels(), "NEW of 20");
    EXPECT_EQ(fake.view.Box(platform::Box::Authors), "typed");
}

TEST_F(RecordOperations, AppendReadsAFileTheUserMayOnlyRead) {
    // The super-user may write any file, so the permission shows nothing for it.
    if (geteuid() == 0) GTEST_SKIP() << "running as root";
    OpenTagged(2, 0);
    testing_support::WriteDatabase(dir.File("shared.rdx"), {Tagged("x")});
    // With owner read as the sole permission, opening the file for writing would fail, so the
    // append must open it for reading.
    std::filesystem::permissions(dir.File("shared.rdx"), std::filesystem::perms::owner_read);
    fake.fileNames.Answer(dir.File("shared.rdx"));
    Append(state, port);
    std::vector<std::string> expected = Tags(0, 2);
    expected.push_back("x");
    EXPECT_EQ(Stored(), expected);
}

TEST_F(RecordOperations, AppendOfTheDatabaseToItselfDoublesIt) {
    // Source and target are the same file, so the append has to stop at the 300 records present at
    // the start; reading on to the end would meet the records it has just added.
    OpenTagged(300, 0);
    fake.fileNames.Answer(DbName());
    Append(state, port);
    std::vector<std::string> expected = Tags(0, 300);
    // A vector may not be given its own iterators as the range to insert, so the copy is needed.
    const std::vector<std::string> once = expected;
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(Stored(), expected);
}

TEST_F(RecordOperations, AppendRefusals) {
    Append(state, port);
    OpenTagged(2, 0);
    // A cancelled file dialog ends the append silently, which is why three calls leave two
    // messages.
    fake.fileNames.Cancel();
    Append(state, port);
    fake.fileNames.Answer(dir.File("missing.rdx"));
    Append(state, port);
    EXPECT_EQ(Messages(),
              (std::vector<Shown>{Shown{"First file must be open!", "Sorry..."},
                                  Shown{"File Not Found\n" + dir.File("missing.rdx"), "...Sorry"}}));

    // More than a database may hold: nothing is appended.
    fake.messages.shown.clear();
    testing_support::WriteBytes(dir.File("big.rdx"), "");
    // 32766 records plus the 2 in the database make 32768, one more than the limit; 32765 would
    // still fit.
    std::filesystem::resize_file(dir.File("big.rdx"),
                                 static_cast<std::uintmax_t>(kMaxRecords - 1) * kReferenceRecordSize);
    fake.fileNames.Answer(dir.File("big.rdx"));
    Append(state, port);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(
        Messages()[0].text,
        "The database holds 2 references; adding 32766 would pass 32767, the most a database may hold.");
    EXPECT_EQ(Stored(), Tags(0, 2));
}

TEST_F(RecordOperations, AppendThroughWriteFailuresKeepsTheDatabaseAsItWas) {
    OpenTagged(3, 0);
    std::string before = ReadBytes(DbName());
    testing_support::WriteDatabase(dir.File("other.rdx"), std::vector<ReferenceRecord>(600, Tagged("o")));
    // The fault is set anew on each turn, at the first, second and third write, and comparing the
    // whole file catches both changed bytes and a changed length.
    for (int n = 1; n <= 3; ++n) {
        fake.fileNames.Answer(dir.File("other.rdx"));
        testing_support::FailingCall full({FileCall::Pwrite, n, ENOSPC});
        EXPECT_THROW(Append(state, port), IoError) << "failure at write " << n;
        EXPECT_EQ(ReadBytes(DbName()), before) << "failure at write " << n;
    }
}

TEST_F(RecordOperations, CopyThroughAWriteFailureKeepsTheOldScratchRecord) {
    testing_support::WriteDatabase("rdx.tmp", {Tagged("old")});
    state.EditingRecord = Tagged("new");
    {
        testing_support::FailingCall full({FileCall::Pwrite, 1, ENOSPC});
        EXPECT_THROW(CopyRecord(state, clipboard), IoError);
    }
    EXPECT_EQ(AuthorsOf("rdx.tmp"), std::vector<std::string>{"old"});
    EXPECT_EQ(testing_support::FilesIn("."), std::vector<std::string>{"rdx.tmp"});
}

// The identifiers go with the copied record through the scratch file; pasted beside the
// original, the copy leaves the citation key to it.
TEST_F(RecordOperations, CopyAndPasteCarryTheIdentifiersAndLeaveTheKeyToOneReference) {
    OpenTagged(2, 0);
    const Identifiers ids{"10.1000/a", "12", "https://example.org/a", "KeyA"};
    // The identifiers are written straight to the database, so ShowRecord has to load them before
    // CopyRecord can take them along.
    WriteIdentifiers(*state.database, 0, ids);
    ShowRecord(state, port);
    CopyRecord(state, clipboard);
    TypeNewItem("new");
    fake.messages.Answer(Answer::Yes);
    PasteRecord(state, clipboard, port);
    // The paste adds record 2 while record 0 still holds KeyA, so the copy gets the DOI, PMID and
    // URL and an empty key.
    Identifiers withoutKey = ids;
    withoutKey.Key.clear();
    EXPECT_EQ(state.database->ReadIdentifiers(2), withoutKey);
    EXPECT_EQ(state.database->ReadIdentifiers(0), ids);
    // Over the original itself the key stays.
    state.CurrentRecord = 0;
    ShowRecord(state, port);
    fake.messages.Answer(Answer::Yes);
    PasteRecord(state, clipboard, port);
    EXPECT_EQ(state.database->ReadIdentifiers(0), ids);
    // A record copied without identifiers leaves none in the scratch file's companion.
    state.CurrentRecord = 1;
    ShowRecord(state, port);
    CopyRecord(state, clipboard);
    // The first copy left identifiers beside rdx.tmp, so an empty result shows that the second
    // copy cleared them.
    EXPECT_EQ(OpenDatabase("rdx.tmp", DatabaseOpening::ReadOnly)->ReadIdentifiers(0), Identifiers{});
}
