/*
 * Checks the two export commands, one that puts the formatted reference on the clipboard and one
 * that also appends it to a file, and the closing of that file. Both work on the record being
 * edited and the style in state, and both hand the reference to an open project. The file is
 * opened by the first export to it and stays open in state until CloseExportFile is answered with
 * Yes. The last tests use ExportFile directly, on failing calls, devices and pipes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FileFaults.h"
#include "StyleFixture.h"
#include "record/FixedText.h"
#include "record/IoError.h"
#include "styles/ExportCommands.h"

using namespace styles;
using style_testing::JournalExample;
using style_testing::MakeStyle;
using testing_support::MakeRecord;
using testing_support::ReadBytes;

using Names = std::vector<std::string>;

namespace {

// What the DEFAULT style makes of JournalExample. The missing blank after "Brown C." is right: the
// style's pattern has none there.
const char* kPlain = "Smith JM, Jones AB, Brown C.Effects of light on growth J Biol Chem 1990;265:1234-9";

// Starts each test with one style and a stored record on show, so an export succeeds unless the
// test takes something away.
struct ExportFixture : style_testing::StyleFixture {
    std::vector<record::ReferenceRecord> projected;

    void SetUp() override {
        UseStyles({MakeStyle({.name = "DEFAULT"})});
        ShowStored(JournalExample());
    }
    void OpenProject() {
        // Filling this callback is all that makes a project open for the commands; the records it
        // is given are copied into projected so that they can be counted.
        state.AddToProject = [this](const record::ReferenceRecord& r, const record::Identifiers&) {
            projected.push_back(r);
        };
    }
    // Nothing changed by a refused note.
    void ExpectUntouched() {
        // Together these cover each thing an export leaves behind: clipboard, status popup, last
        // text and project.
        EXPECT_EQ(fake.clipboard.sets, 0);
        EXPECT_TRUE(fake.status.events.empty());
        EXPECT_EQ(state.LastFormattedText, "");
        EXPECT_TRUE(projected.empty());
    }
};

}  // namespace

TEST_F(ExportFixture, ExportReferenceNotePutsTheTextOnTheClipboardAndKeepsIt) {
    EXPECT_TRUE(ExportReferenceNote(state, editing, port));
    EXPECT_EQ(fake.clipboard.text, kPlain);
    EXPECT_EQ(state.LastFormattedText, kPlain);
    EXPECT_EQ(fake.status.events, Names{"show Export|Exporting Reference...|1"});
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(ExportFixture, TheShownRecordIsTheEditingRecordNotTheBoxes) {
    // Typed into the box but not taken into the record, so the export must not show it.
    fake.view.boxes[platform::Box::Authors] = "Typed X";
    ExportReferenceNote(state, editing, port);
    EXPECT_EQ(fake.clipboard.text, kPlain);
}

TEST_F(ExportFixture, EveryRunReadsTheStyleFromTheFileAgain) {
    ExportReferenceNote(state, editing, port);
    // Replaces the file without telling state. Only a fresh read can turn the second export into
    // the title alone, which is all that pattern "T" writes.
    style_testing::WriteStyleFile(kStyleFileName, {MakeStyle({.name = "DEFAULT", .descriptor = "T"})});
    ExportReferenceNote(state, editing, port);
    EXPECT_EQ(fake.clipboard.text, "Effects of light on growth");
}

TEST_F(ExportFixture, ANewItemIsRefusedFirst) {
    OpenProject();
    editing.IsNewItem = true;
    // Two reasons to refuse hold at once. The single message about saving shows that the new item
    // is tested before the style.
    state.CurrentStyle = kNewStyle;
    EXPECT_FALSE(ExportReferenceNote(state, editing, port));
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text, "Item must be saved first");
    EXPECT_EQ(fake.messages.shown[0].caption, "Sorry...");
    EXPECT_EQ(fake.messages.shown[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(fake.messages.shown[0].icon, platform::Icon::Stop);
    ExpectUntouched();
}

TEST_F(ExportFixture, NoStyleOrNewStyleIsRefused) {
    OpenProject();
    for (int style : {kNoStyle, kNewStyle}) {
        state.CurrentStyle = style;
        EXPECT_FALSE(ExportReferenceNote(state, editing, port));
    }
    EXPECT_EQ(fake.MessageLog(),
              (Names{"Please choose a style first!|EXPORT", "Please choose a style first!|EXPORT"}));
    style_testing::ExpectPlainNotices(fake.messages);
    ExpectUntouched();
}

TEST_F(ExportFixture, ARefusedRunLeavesTheLastTextAsItWas) {
    ExportReferenceNote(state, editing, port);
    state.CurrentStyle = kNoStyle;
    ExportReferenceNote(state, editing, port);
    // A refusal neither clears nor rewrites the text kept from the export before it.
    EXPECT_EQ(state.LastFormattedText, kPlain);
    EXPECT_EQ(fake.clipboard.sets, 1);
}

TEST_F(ExportFixture, AnOpenProjectGetsEveryExportedReference) {
    OpenProject();
    ExportReferenceNote(state, editing, port);
    ExportReferenceNote(state, editing, port);
    // The same reference was exported twice and arrives twice: duplicates are not filtered out.
    ASSERT_EQ(projected.size(), 2u);
    EXPECT_EQ(record::FieldText(projected[1].Title), "Effects of light on growth");
}

TEST_F(ExportFixture, AnExchangeShowsNoStatusPopup) {
    // This silences the popup only; the export itself still runs and fills the clipboard.
    state.ExchangeInProgress = true;
    EXPECT_TRUE(ExportReferenceNote(state, editing, port));
    EXPECT_TRUE(fake.status.events.empty());
    EXPECT_EQ(fake.clipboard.text, kPlain);
}

TEST_F(ExportFixture, AStyleThatCannotBeReadIsAnIoError) {
    // The style file holds a single record, so record 5 lies beyond its end. That is an exception
    // and not a message like the missing style.
    state.CurrentStyle = 5;
    EXPECT_THROW(ExportReferenceNote(state, editing, port), record::IoError);
}

TEST_F(ExportFixture, ExportToFileAsksOnceThenAppendsEntries) {
    // The name has no dot, so ".ref" is added to it. A name with a dot is kept, as the "refs.txt"
    // test shows.
    fake.fileNames.Answer(dir.File("refs"));
    ExportToFile(state, editing, port);
    ASSERT_EQ(fake.fileNames.requests.size(), 1u);
    EXPECT_EQ(fake.fileNames.requests[0].mode, platform::FileMode::Save);
    EXPECT_EQ(fake.fileNames.requests[0].initialText, "");
    EXPECT_TRUE(state.ExportFileOpen());
    // An entry is the formatted text, its line end and one empty line.
    std::string entry = std::string(kPlain) + "\r\n\r\n";
    // Each entry is in the file as soon as the command returns.
    EXPECT_EQ(ReadBytes(dir.File("refs.ref")), entry);
    ExportToFile(state, editing, port);
    ExportToFile(state, editing, port);
    EXPECT_EQ(ReadBytes(dir.File("refs.ref")), entry + entry + entry);
    EXPECT_EQ(fake.fileNames.requests.size(), 1u);
    // Each export to the file also fills the clipboard, as the plain command does.
    EXPECT_EQ(fake.clipboard.sets, 3);
}

TEST_F(ExportFixture, ANameWithADotKeepsItAndAnExistingFileIsReplaced) {
    testing_support::WriteBytes(dir.File("refs.txt"), "old content");
    fake.fileNames.Answer(dir.File("refs.txt"));
    ExportToFile(state, editing, port);
    EXPECT_EQ(ReadBytes(dir.File("refs.txt")), std::string(kPlain) + "\r\n\r\n");
}

TEST_F(ExportFixture, ACancelledDialogFormatsNothing) {
    fake.fileNames.Cancel();
    // The file is asked for before anything is formatted, which is why a cancel leaves clipboard
    // and last text alone.
    ExportToFile(state, editing, port);
    EXPECT_FALSE(state.ExportFileOpen());
    EXPECT_EQ(fake.clipboard.sets, 0);
    EXPECT_EQ(state.LastFormattedText, "");
}

TEST_F(ExportFixture, ARefusedNoteWritesNoEntry) {
    fake.fileNames.Answer(dir.File("refs.ref"));
    ExportToFile(state, editing, port);
    state.CurrentStyle = kNewStyle;
    // The file is open by now, so this run gets as far as the style check and must then append
    // nothing, not even an empty entry.
    ExportToFile(state, editing, port);
    EXPECT_EQ(fake.MessageLog(), Names{"Please choose a style first!|EXPORT"});
    EXPECT_EQ(ReadBytes(dir.File("refs.ref")), std::string(kPlain) + "\r\n\r\n");
}

TEST_F(ExportFixture, ExportToFileAlsoAddsToTheProject) {
    OpenProject();
    fake.fileNames.Answer(dir.File("refs.ref"));
    ExportToFile(state, editing, port);
    EXPECT_EQ(projected.size(), 1u);
}

TEST_F(ExportFixture, AnExportFileThatCannotBeCreatedIsAnIoError) {
    // The folder "missing" does not exist and is not created for the user. After the failure no
    // file counts as open.
    fake.fileNames.Answer(dir.File("missing/refs.ref"));
    EXPECT_THROW(ExportToFile(state, editing, port), record::IoError);
    EXPECT_FALSE(state.ExportFileOpen());
}

TEST_F(ExportFixture, CloseExportFileAsksAndClosesOnYesOnly) {
    CloseExportFile(state, port);
    EXPECT_EQ(fake.MessageLog(), Names{"No Export File Open!|Sorry..."});
    style_testing::ExpectPlainNotices(fake.messages);

    fake.fileNames.Answer(dir.File("refs.ref"));
    ExportToFile(state, editing, port);
    // No and Cancel mean the same here: both leave the file open.
    for (auto answer : {platform::Answer::No, platform::Answer::Cancel}) {
        fake.messages.Answer(answer);
        CloseExportFile(state, port);
        EXPECT_TRUE(state.ExportFileOpen());
    }
    const auto& question = fake.messages.shown.back();
    EXPECT_EQ(question.text, "Close Export File ?");
    EXPECT_EQ(question.caption, "");
    EXPECT_EQ(question.buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(question.icon, platform::Icon::Question);

    ExportToFile(state, editing, port);  // still open: appends without a dialog
    EXPECT_EQ(fake.fileNames.requests.size(), 1u);
    fake.messages.Answer(platform::Answer::Yes);
    CloseExportFile(state, port);
    EXPECT_FALSE(state.ExportFileOpen());

    // The next export starts a new file.
    fake.fileNames.Answer(dir.File("second"));
    ExportToFile(state, editing, port);
    EXPECT_EQ(ReadBytes(dir.File("second.ref")), std::string(kPlain) + "\r\n\r\n");
    // Two entries: one from before the refused closes and one from after them. The export to the
    // second file added nothing here.
    EXPECT_EQ(ReadBytes(dir.File("refs.ref")), std::string(kPlain) + "\r\n\r\n" + kPlain + "\r\n\r\n");
}

// Its writes go through the program's file calls, so a failing disk reaches it as it
// reaches every other file: a failed create, write or sync is an I/O error.
TEST(ExportFile, AFailingCreateWriteOrSyncIsAnIoError) {
    for (record::FileCall call :
         {record::FileCall::Create, record::FileCall::Write, record::FileCall::Fsync}) {
        testing_support::TempDir dir;
        // Makes the first call of this kind fail. It lives for one round, so each of the three
        // kinds is tried by itself.
        testing_support::FailingCall failing({call, 1});
        // Create and AppendEntry stand in one block because the step that throws depends on which
        // call fails.
        EXPECT_THROW(
            {
                ExportFile file;
                file.Create(dir.File("notes.txt"));
                file.AppendEntry("text");
            },
            record::IoError)
            << static_cast<int>(call);
        // Proves that the planned fault was reached, so the error cannot have come from some other
        // cause.
        EXPECT_TRUE(failing.Happened());
    }
}

// Every entry was synced when it was written: a close that fails loses none, and is
// told without ending the program.
TEST_F(ExportFixture, AFailedCloseIsToldAndTheFileKeepsEveryEntry) {
    fake.fileNames.Answer(dir.File("refs.ref"));
    ExportToFile(state, editing, port);
    fake.messages.Answer(platform::Answer::Yes);
    {
        // The inner scope keeps the fault to the close alone: the export before it and the reading
        // of the file after it run undisturbed.
        testing_support::FailingCall failing({record::FileCall::Close, 1});
        CloseExportFile(state, port);
    }
    // The file counts as closed even though the close failed, so the next export asks for a new
    // name.
    EXPECT_FALSE(state.ExportFileOpen());
    EXPECT_EQ(fake.MessageLog(), (Names{"Close Export File ?|",
                                        "The export file " + dir.File("refs.ref") +
                                            " was closed with an error: Input/output error. Every reference "
                                            "exported to it had been written to the disk already.|EXPORT"}));
    EXPECT_EQ(ReadBytes(dir.File("refs.ref")), std::string(kPlain) + "\r\n\r\n");
}

TEST(ExportFile, IsCreatedWithTheUsersUmask) {
    testing_support::TempDir dir;
    // With this mask a file asked for as 0666 becomes 0640: the group loses write and others lose
    // everything. The mask belongs to the whole process, so it is put back for the tests that
    // follow.
    mode_t previous = ::umask(027);
    {
        ExportFile file;
        file.Create(dir.File("notes.txt"));
    }
    ::umask(previous);
    struct stat info {};
    ASSERT_EQ(::stat(dir.File("notes.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(ExportFile, AFailedWriteIsAnIoError) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
    ExportFile file;
    // Opening this Linux device works and each write to it fails for lack of space, so the error
    // must come from AppendEntry.
    file.Create("/dev/full");
    EXPECT_THROW(file.AppendEntry("text"), record::IoError);
}

// A device or a pipe takes the entries as they come: it has nothing to sync, and a
// reader that has gone makes a failed write, not the end of the program.
TEST(ExportFile, DevicesAndPipesTakeTheEntries) {
    testing_support::TempDir dir;
    // The test's own device where it may make one, so that a fault never touches the system's.
    std::string null = dir.File("null");
    // Making a device node needs privileges; without them the system's own null device is used.
    if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) null = "/dev/null";
    {
        ExportFile file;
        file.Create(null);
        EXPECT_NO_THROW(file.AppendEntry("text"));
    }
    const std::string pipe = dir.File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reader comes first because opening a pipe for writing normally waits for one. O_NONBLOCK
    // keeps this open from waiting for a writer in its turn.
    int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ExportFile file;
    file.Create(pipe);
    file.AppendEntry("first");
    char got[32] = {};
    // Five letters and two line ends of two bytes make 9. The zeroed buffer ends the text for the
    // comparison after it.
    EXPECT_EQ(::read(reader, got, sizeof got), 9);
    EXPECT_EQ(std::string(got), "first\r\n\r\n");
    ::close(reader);
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process.
    // Reaching the exception shows that the signal does not.
    EXPECT_THROW(file.AppendEntry("second"), record::IoError);
    // The pipe is written to as it is and not replaced by a regular file of the same name.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}
