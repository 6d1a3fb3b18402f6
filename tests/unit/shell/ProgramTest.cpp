#include <gtest/gtest.h>

#include <cerrno>

#include "FileFaults.h"
#include "Session.h"
#include "core/SourceDialog.h"
#include "record/IoError.h"
#include "record/RecordFile.h"
#include "shell/AboutDialog.h"
#include "styles/StyleEditor.h"

using platform::Answer;
using shell::Command;
using Lines = std::vector<std::string>;
using testing_support::AuthorsOf;

namespace {
const std::string kSaveQuestion = "Do you want to save?|File has Changed";
}

class ProgramTest : public ::testing::Test, public Session {
protected:
    void TypeNewItem(const std::string& authors) {
        program.Perform(Command::NewItem);
        fake.view.SetBoxText(platform::Box::Authors, authors);
    }
    // A database of `records` showing its first, the style Lancet and a new project paper.pro.
    void StartProject(int records) {
        OpenDatabase(records);
        OpenStyles({"Lancet"});
        program.StyleChosen(1);
        fake.fileNames.Answer(dir.File("paper.pro"));
        program.Perform(Command::NewProject);
    }
};

TEST_F(ProgramTest, StartShowsTheAboutBoxBeforeAnythingElse) {
    fake.dialogs.Next<shell::AboutDialog>([this](shell::AboutDialog& about) {
        EXPECT_TRUE(fake.view.labels.empty());
        about.Ok();
    });
    program.Start({});
    EXPECT_EQ(fake.dialogs.runs, 1);
    EXPECT_EQ(Trace(), (Lines{"message StyleFile Not Found, creating one|Wait a sec", "labels NEW of NONE"}));
}

TEST_F(ProgramTest, StartFillsTheStyleBoxAndChoosesDefault) {
    WriteStyles({"Lancet", "DEFAULT", "Cell"});
    AnswerAbout();
    program.Start({});
    EXPECT_EQ(fake.MessageLog(), Lines{});
    ASSERT_EQ(fake.view.styleBox.size(), 4u);
    EXPECT_EQ(fake.view.styleBox[0].name, "NEW STYLE");
    EXPECT_EQ(fake.view.styleSelection, 2);
    EXPECT_EQ(program.styles.CurrentStyle, 1);
}

TEST_F(ProgramTest, ChoosingNewStyleOpensTheStyleEditorAtOnce) {
    OpenStyles({"DEFAULT"});
    fake.dialogs.Next<styles::StyleEditorDialog>([](styles::StyleEditorDialog& editor) {
        styles::StyleEditorValues v = editor.SetUpValues();
        v.StyleName = "Lancet";
        editor.Save(v);
    });
    program.StyleChosen(0);
    EXPECT_EQ(fake.dialogs.runs, 1);
    EXPECT_EQ(program.styles.CurrentStyle, 1);
    EXPECT_EQ(fake.view.styleBox[static_cast<std::size_t>(fake.view.styleSelection)].name, "Lancet");
}

TEST_F(ProgramTest, StartOpensTheDatabaseNamedOnTheCommandLineAfterTheAboutBox) {
    WriteStyles({"DEFAULT"});
    testing_support::WriteDatabase(dir.File("my refs.rdx"),
                                   {testing_support::Tagged("A"), testing_support::Tagged("B")});
    AnswerAbout();
    program.Start({"my", "refs.rdx"});
    EXPECT_TRUE(program.editing.DatabaseOpen());
    EXPECT_TRUE(fake.fileNames.requests.empty());
    EXPECT_EQ(fake.view.caption, "Refdexor   my refs.rdx");
    EXPECT_EQ(fake.view.Box(platform::Box::Authors), "A");
    EXPECT_EQ(Trace(), (Lines{"dialog about", "labels 1 of 2"}));
}

TEST_F(ProgramTest, StartWithAMissingDatabaseGoesOnWithoutOne) {
    WriteStyles({"DEFAULT"});
    AnswerAbout();
    program.Start({"gone.rdx"});
    EXPECT_EQ(Trace(),
              (Lines{"dialog about", "message File Not Found\ngone.rdx|...Sorry", "labels NEW of NONE"}));
    EXPECT_FALSE(program.editing.DatabaseOpen());
    EXPECT_FALSE(program.Ended());
}

TEST_F(ProgramTest, AnIoErrorIsReportedWithItsCodeAndEndsTheProgram) {
    OpenDatabase(2);
    TypeNewItem("Lost A");
    {
        testing_support::FailingCall full({record::FileCall::Pwrite, 1, ENOSPC});
        program.Perform(Command::SaveItem);
    }

    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const fake::ShownMessage& report = fake.messages.shown[0];
    EXPECT_NE(report.text.find("I/O error 28"), std::string::npos) << report.text;
    EXPECT_NE(report.text.find("refs.rdx"), std::string::npos) << report.text;
    EXPECT_EQ(report.caption, "I/O Error");
    EXPECT_EQ(report.icon, platform::Icon::Stop);
    EXPECT_EQ(desktop.events, Lines{"end 1"});
    EXPECT_TRUE(program.Ended());

    // Nothing runs after the report, and the window may close without a question.
    program.Perform(Command::Help);
    EXPECT_EQ(desktop.events, Lines{"end 1"});
    EXPECT_TRUE(program.CloseRequested());
    EXPECT_EQ(fake.messages.shown.size(), 1u);
}

// A database that another program cut to part of a record takes no more writes: the
// user is told, and the program goes on.
TEST_F(ProgramTest, ARefusedWriteIsShownAndTheProgramGoesOn) {
    OpenDatabase(2);
    std::string name = program.editing.database->Name();
    testing_support::WriteBytes(name, testing_support::ReadBytes(name) + "cut");
    std::string before = testing_support::ReadBytes(name);
    TypeNewItem("Refused");
    program.Perform(Command::SaveItem);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_NE(fake.messages.shown[0].text.find(name + " is not a whole number of records"),
              std::string::npos);
    EXPECT_EQ(fake.messages.shown[0].caption, "Read Only");
    EXPECT_FALSE(program.Ended());
    EXPECT_EQ(testing_support::ReadBytes(name), before);
}

TEST_F(ProgramTest, ExitWithAStoredRecordClosesWithoutAQuestion) {
    OpenDatabase(2);
    program.Perform(Command::Exit);
    EXPECT_EQ(Trace(), Lines{"close window"});
    EXPECT_FALSE(program.editing.DatabaseOpen());
}

TEST_F(ProgramTest, ExitWithANewItemSavesItWhenTheUserSaysYes) {
    OpenDatabase(2);
    TypeNewItem("Kept A");
    fake.messages.Answer(Answer::Yes);
    program.Perform(Command::Exit);
    EXPECT_EQ(fake.MessageLog(), Lines{kSaveQuestion});
    EXPECT_EQ(desktop.events, Lines{"close window"});
    EXPECT_EQ(AuthorsOf(dir.File("refs.rdx")), (Lines{"R0", "R1", "Kept A"}));
    EXPECT_FALSE(program.editing.DatabaseOpen());
}

TEST_F(ProgramTest, ExitWithANewItemDropsItWhenTheUserSaysNo) {
    OpenDatabase(2);
    TypeNewItem("Dropped A");
    fake.messages.Answer(Answer::No);
    program.Perform(Command::Exit);
    EXPECT_EQ(desktop.events, Lines{"close window"});
    EXPECT_EQ(AuthorsOf(dir.File("refs.rdx")), (Lines{"R0", "R1"}));
}

TEST_F(ProgramTest, ExitKeepsTheWindowAndTheItemWhenTheCreateDialogIsCancelled) {
    TypeNewItem("Nowhere A");
    fake.messages.Answer(Answer::Yes);
    fake.fileNames.Cancel();
    program.Perform(Command::Exit);
    EXPECT_EQ(desktop.events, Lines{});
    EXPECT_TRUE(program.editing.IsNewItem);
    EXPECT_EQ(fake.view.Box(platform::Box::Authors), "Nowhere A");
}

TEST_F(ProgramTest, ClosingTheWindowSavesTheNewItemOnYesAndStaysOnCancel) {
    OpenDatabase(1);
    EXPECT_TRUE(program.CloseRequested());
    TypeNewItem("Typed A");
    fake.messages.Answer(Answer::Cancel);
    EXPECT_FALSE(program.CloseRequested());
    fake.messages.Answer(Answer::Yes);
    EXPECT_TRUE(program.CloseRequested());
    EXPECT_EQ(fake.MessageLog(), (Lines{kSaveQuestion, kSaveQuestion}));
    EXPECT_EQ(AuthorsOf(dir.File("refs.rdx")), (Lines{"R0", "Typed A"}));
}

// Yes to the close question on a file that takes no writes: the user is told, and the
// window with the edit stays.
TEST_F(ProgramTest, ClosingTheWindowStaysWhenTheSaveWasRefused) {
    OpenDatabase(2);
    std::string name = program.editing.database->Name();
    testing_support::WriteBytes(name, testing_support::ReadBytes(name) + "cut");
    fake.view.SetBoxText(platform::Box::Title, "edited");
    fake.messages.Answer(Answer::Yes);
    EXPECT_FALSE(program.CloseRequested());
    EXPECT_EQ(fake.messages.shown.size(), 2u);
    EXPECT_EQ(fake.messages.shown.back().caption, record::kReadOnlyCaption);
    EXPECT_EQ(fake.view.Box(platform::Box::Title), "edited");
}

TEST_F(ProgramTest, ClosingTheWindowWithoutADatabaseCreatesOneOnYes) {
    TypeNewItem("First A");
    fake.messages.Answer(Answer::Yes);
    fake.fileNames.Answer(dir.File("made"));
    EXPECT_TRUE(program.CloseRequested());
    EXPECT_EQ(AuthorsOf(dir.File("made.rdx")), Lines{"First A"});
}

TEST(SaveDialogs, EveryOneAsksBeforeAnAddedExtensionReplacesAFile) {
    // Each command that names a file to write, the file it would write for the typed
    // name "keep", and what has to be in place first.
    struct Case {
        Command command;
        const char* written;
        void (*setUp)(Session&);
    } cases[] = {
        {Command::SaveAs, "keep.rdx", [](Session& s) { s.OpenDatabase(1); }},
        {Command::SaveItem, "keep.rdx", [](Session&) {}},
        {Command::ExportToFile, "keep.ref",
         [](Session& s) {
             s.OpenStyles({"DEFAULT"});
             s.OpenDatabase(1);
         }},
        {Command::ImportNlm, "keep.rdx",
         [](Session& s) {
             testing_support::WriteBytes(s.dir.File("in.lit"), "AU  - A\r\nTI  - T\r\n");
             s.fake.fileNames.Answer(s.dir.File("in.lit"));
         }},
    };
    for (const Case& c : cases) {
        Session s;
        c.setUp(s);
        testing_support::WriteBytes(s.dir.File(c.written), "old bytes");
        s.fake.fileNames.Answer(s.dir.File("keep"));
        s.fake.messages.Answer(Answer::No);
        s.fake.fileNames.Cancel();
        s.program.Perform(c.command);
        const std::string question =
            std::string(c.written) + " already exists.\nDo you want to replace it?|Save File";
        EXPECT_EQ(s.fake.MessageLog(), Lines{question}) << c.written;
        EXPECT_EQ(testing_support::ReadBytes(s.dir.File(c.written)), "old bytes") << c.written;
        EXPECT_TRUE(s.fake.fileNames.answers.empty()) << c.written;
    }
}

// The project window's requests and Export to Reference Note reach the open project.
TEST_F(ProgramTest, ExportedReferencesGoToTheOpenProjectThroughItsWindow) {
    StartProject(2);
    program.Perform(Command::ExportReferenceNote);
    program.Perform(Command::NextItem);
    program.Perform(Command::ButtonExport);
    EXPECT_EQ(AuthorsOf(dir.File("paper.pro")), (Lines{"R0", "R1"}));
    EXPECT_EQ(fake.projectWindow.lines.size(), 2u);

    program.ProjectMenuRequest(102, 0);
    program.ProjectMenuRequest(105, -1);
    EXPECT_EQ(AuthorsOf(dir.File("paper.pro")), (Lines{"R1", "R0"}));
    program.ProjectLineOpened(1);
    EXPECT_EQ(fake.messages.shown.back().caption, "Reference");

    program.ProjectWindowClosed();
    EXPECT_FALSE(program.project.ProjectOpen());
    program.Perform(Command::ExportReferenceNote);
    EXPECT_EQ(AuthorsOf(dir.File("paper.pro")), (Lines{"R1", "R0"}));
}

TEST_F(ProgramTest, AFailedProjectWriteEndsTheProgramWithTheReport) {
    StartProject(1);
    testing_support::FailingCall failing({record::FileCall::Pwrite, 1, ENOSPC});
    program.Perform(Command::ExportReferenceNote);
    EXPECT_TRUE(program.Ended());
    EXPECT_EQ(desktop.events, Lines{"end 1"});
    EXPECT_EQ(fake.messages.shown.back().caption, "I/O Error");
}

TEST_F(ProgramTest, TheProjectWindowClosesWithTheMainWindow) {
    OpenDatabase(1);
    fake.fileNames.Answer(dir.File("paper.pro"));
    program.Perform(Command::NewProject);
    EXPECT_TRUE(program.CloseRequested());
    EXPECT_FALSE(program.project.ProjectOpen());
    EXPECT_FALSE(fake.projectWindow.open);
}

// A dialog works on the state an exchange would change under it (the Source dialog on the
// record in the window): a reference sent meanwhile is refused with the reason, and
// taken once the dialog is closed.
TEST_F(ProgramTest, AnExchangeWhileADialogIsOpenIsRefusedAndTakenAfterwards) {
    OpenDatabase(1);
    OpenStyles({"Lancet"});
    program.StyleChosen(1);
    formats::ExchangeOutcome during = formats::ExchangeOutcome::Converted;
    fake.dialogs.Next<core::SourceDialog>([&](core::SourceDialog& d) {
        during = program.Exchange(std::string("$a.Sent/")).outcome;
        d.Cancel();
    });
    program.SourceButton();
    EXPECT_EQ(during, formats::ExchangeOutcome::Busy);
    EXPECT_EQ(AuthorsOf(dir.File("refs.rdx")), (Lines{"R0"}));
    EXPECT_EQ(fake.view.Box(platform::Box::Authors), "R0");
    EXPECT_EQ(program.Exchange(std::string("$a.Sent/")).outcome, formats::ExchangeOutcome::Converted);
    EXPECT_EQ(AuthorsOf(dir.File("refs.rdx")), (Lines{"R0", "Sent"}));
}

// In a folder the user may not write, the scratch files cannot be made: the user is told
// which file and which folder, the program goes on, and the item typed stays.
TEST_F(ProgramTest, ScratchFilesAFolderTakesNotAreToldAndTheTypedItemStays) {
    OpenStyles({"Lancet"});
    program.StyleChosen(1);
    TypeNewItem("Typed A");
    formats::ExchangeResult exchanged{formats::ExchangeOutcome::Converted, {}, {}};
    {
        testing_support::FailingCall noNewFiles({record::FileCall::Create, 1, EACCES, false, true});
        exchanged = program.Exchange(std::string("$a.Sent/"));
        program.Perform(Command::CopyRecord);
    }
    EXPECT_FALSE(program.Ended());
    EXPECT_EQ(desktop.events, Lines{});
    std::string folder =
        " cannot be made: its folder " + dir.Path().string() + " takes no new file. Nothing was written.";
    // The program that sent the reference is told in its answer, not held by a box.
    EXPECT_EQ(exchanged.outcome, formats::ExchangeOutcome::NotStored);
    EXPECT_EQ(exchanged.notice, "tempfile.rdx" + folder);
    EXPECT_EQ(fake.MessageLog(), (Lines{"rdx.tmp" + folder + "|Read Only"}));
    EXPECT_EQ(fake.view.Box(platform::Box::Authors), "Typed A");
    EXPECT_EQ(testing_support::FilesIn(dir.Path()), Lines{"refdexg.sty"});
}
