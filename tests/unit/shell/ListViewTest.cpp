#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "../styles/StyleFixture.h"
#include "RunProgram.h"
#include "ScriptedCslProcessor.h"
#include "Session.h"

using platform::Answer;
using projects::ListMenuItem;
using shell::Command;
using Lines = std::vector<std::string>;

namespace {

constexpr int kHideItem = 403;

class ListViewTest : public ::testing::Test, public Session {
protected:
    // Opens the list on a database of `count` records and forgets what that did.
    void OpenList(int count) {
        OpenDatabase(count);
        program.Perform(Command::RefdexView);
        ASSERT_TRUE(program.list.Open);
        Forget();
    }
    void Forget() { fake.listWindow.events.clear(); }
    const Lines& Events() const { return fake.listWindow.events; }
    bool Checked403() { return fake.view.menuChecks[kHideItem]; }
};

TEST_F(ListViewTest, NeedsAnOpenDatabase) {
    program.Perform(Command::RefdexView);
    EXPECT_EQ(fake.MessageLog(), Lines{"Must open file first|Sorry..."});
    EXPECT_EQ(Events(), Lines{});
    EXPECT_FALSE(program.list.Open);
}

TEST_F(ListViewTest, OpeningListsEveryRecordAndLeavesTheShownRecordAlone) {
    OpenDatabase(3);
    program.editing.CurrentRecord = 2;
    core::ShowRecord(program.editing, port);
    fake.view.labels.clear();

    program.Perform(Command::ButtonRdxview);
    EXPECT_TRUE(program.list.Open);
    std::string caption = "RefdexView   " + dir.File("refs.rdx");
    EXPECT_EQ(Events(), (Lines{"create", "top on", "fill " + caption}));
    EXPECT_EQ(fake.listWindow.Lines(), (Lines{"0|R0() : ", "1|R1() : ", "2|R2() : "}));
    EXPECT_EQ(program.editing.CurrentRecord, 2);
    EXPECT_EQ(fake.view.Box(platform::Box::Authors), "R2");
    EXPECT_TRUE(fake.view.labels.empty());
    EXPECT_EQ(fake.MessageLog(), Lines{});
}

TEST_F(ListViewTest, TheCaptionNamesTheListBeforeTheScratchDatabaseTheExchangeOpened) {
    OpenStyles({"DEFAULT"});
    program.Exchange(std::string("$a.Smith J/"));
    ASSERT_TRUE(program.editing.DatabaseOpen());
    program.Perform(Command::RefdexView);
    EXPECT_EQ(fake.view.caption, "Refdexor   tempfile.rdx");
    EXPECT_EQ(fake.listWindow.events.back(), "fill RefdexView   tempfile.rdx");
}

TEST_F(ListViewTest, OpeningAnOpenListDoesNothing) {
    OpenList(2);
    program.Perform(Command::RefdexView);
    EXPECT_EQ(Events(), Lines{});
}

TEST_F(ListViewTest, HideMainWindowOnlyTogglesTheFlagAndItsCheckMark) {
    program.Perform(Command::HideMainWindow);
    EXPECT_TRUE(program.list.HideMainWindow);
    EXPECT_TRUE(Checked403());
    EXPECT_EQ(Events(), Lines{});
    program.Perform(Command::HideMainWindow);
    EXPECT_FALSE(program.list.HideMainWindow);
    EXPECT_FALSE(Checked403());
    EXPECT_EQ(Events(), Lines{});
}

TEST_F(ListViewTest, WithHideMainWindowTheListOpensAloneAndADoubleClickBringsTheMainWindowBack) {
    OpenDatabase(2);
    program.Perform(Command::HideMainWindow);
    program.Perform(Command::RefdexView);
    ASSERT_EQ(Events().size(), 4u);
    EXPECT_EQ(Events().back(), "hide main");
    Forget();

    program.ListLineDoubleClicked();
    EXPECT_EQ(Events(), (Lines{"show main", "activate main"}));
    EXPECT_FALSE(program.list.HideMainWindow);
    EXPECT_FALSE(Checked403());

    Forget();
    program.ListLineDoubleClicked();
    EXPECT_EQ(Events(), Lines{"activate main"});
}

TEST_F(ListViewTest, SelectingALineShowsItsRecordOnceATypedNewItemIsSavedOrDropped) {
    OpenList(3);
    program.Perform(Command::NewItem);
    fake.view.SetBoxText(platform::Box::Authors, "typed, never saved");
    fake.messages.Answer(Answer::Cancel);
    program.ListLineSelected(1);
    EXPECT_TRUE(program.editing.IsNewItem);
    EXPECT_EQ(fake.view.Box(platform::Box::Authors), "typed, never saved");
    fake.messages.Answer(Answer::No);
    program.ListLineSelected(1);
    EXPECT_EQ(fake.MessageLog(), Lines(2, "Do you want to save?|Item not saved..."));
    EXPECT_EQ(program.editing.CurrentRecord, 1);
    EXPECT_FALSE(program.editing.IsNewItem);
    EXPECT_EQ(fake.view.Box(platform::Box::Authors), "R1");
    EXPECT_EQ(fake.view.Number(), "2");
}

TEST_F(ListViewTest, ClosingShowsAHiddenMainWindowAndTheNextOpeningHidesItAgain) {
    struct Case {
        const char* how;
        std::function<void(Session&)> close;
    };
    const Case cases[] = {
        {"Escape or the close button", [](Session& s) { s.program.ListViewCloseRequested(); }},
        {"the Close item", [](Session& s) { s.program.ListMenuChosen(ListMenuItem::CloseRefdexView); }},
    };
    OpenDatabase(2);
    program.Perform(Command::HideMainWindow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        program.Perform(Command::RefdexView);
        EXPECT_EQ(Events().back(), "hide main");
        Forget();
        c.close(*this);
        EXPECT_FALSE(program.list.Open);
        EXPECT_EQ(Events(), (Lines{"show main", "destroy", "activate main"}));
        EXPECT_TRUE(program.list.HideMainWindow);
        EXPECT_TRUE(Checked403());
        Forget();
    }
}

TEST_F(ListViewTest, ShowAndHideMainWindowItems) {
    OpenList(1);
    program.ListMenuChosen(ListMenuItem::ShowMainWindow);
    EXPECT_EQ(Events(), Lines{});  // not hidden: nothing to show

    program.ListMenuChosen(ListMenuItem::HideMainWindow);
    EXPECT_EQ(Events(), Lines{"hide main"});
    EXPECT_TRUE(program.list.HideMainWindow);
    EXPECT_TRUE(Checked403());

    Forget();
    program.ListMenuChosen(ListMenuItem::ShowMainWindow);
    EXPECT_EQ(Events(), Lines{"show main"});
    EXPECT_TRUE(program.list.HideMainWindow);
    EXPECT_TRUE(Checked403());
}

TEST_F(ListViewTest, StayOnTopToggles) {
    OpenList(1);
    EXPECT_TRUE(fake.listWindow.onTop);
    program.ListMenuChosen(ListMenuItem::StayOnTop);
    program.ListMenuChosen(ListMenuItem::StayOnTop);
    EXPECT_EQ(Events(), (Lines{"top off", "top on"}));
}

TEST_F(ListViewTest, ExportItemsAreTheMainWindowsCommands) {
    OpenStyles({"DEFAULT"});
    OpenList(3);
    program.ListLineSelected(2);
    program.ListMenuChosen(ListMenuItem::ExportReference);
    EXPECT_NE(fake.clipboard.text.find("R2"), std::string::npos) << fake.clipboard.text;

    fake.fileNames.Cancel();
    program.ListMenuChosen(ListMenuItem::ExportToFile);
    ASSERT_EQ(fake.fileNames.requests.size(), 1u);
    EXPECT_EQ(fake.fileNames.requests[0].mode, platform::FileMode::Save);

    program.ListMenuChosen(ListMenuItem::CloseExportFile);
    EXPECT_EQ(fake.MessageLog(), Lines{"No Export File Open!|Sorry..."});
}

TEST_F(ListViewTest, ExportReferenceWritesTheSelectedRecordInTheChosenCslStyle) {
    if (!testing_support::OnPath("pandoc"))
        GTEST_SKIP() << "pandoc is not installed (./build.sh installs it)";
    OpenStyles({"DEFAULT"});
    style_testing::ChooseCslStyle(program.styles, dir.Path(), "vancouver");
    OpenList(3);
    program.ListLineSelected(2);
    program.ListMenuChosen(ListMenuItem::ExportReference);
    EXPECT_EQ(fake.clipboard.text, "3. R2.");
    EXPECT_EQ(fake.clipboard.html, "3. R2.");
    EXPECT_TRUE(fake.messages.shown.empty());
}

// Selecting a line shows its record, which is formatted ahead for the commands: the
// export finds it ready and runs nothing.
TEST_F(ListViewTest, TheShownRecordIsFormattedAheadInTheChosenCslStyle) {
    OpenStyles({"DEFAULT"});
    OpenList(3);
    style_testing::ChooseCslStyle(program.styles, dir.Path(), "vancouver");
    std::atomic<int> runs{0};
    program.styles.cslFormatter =
        std::make_shared<csl::FormatAhead>(std::make_unique<testing_support::ScriptedCslProcessor>(runs));
    program.ListLineSelected(1);
    // The reference and both citations, in the background.
    for (int waited = 0; runs < 3 && waited < 20000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(runs, 3);
    program.ListMenuChosen(ListMenuItem::ExportReference);
    program.Perform(Command::InTextAuthorThenYear);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(fake.clipboard.text, "narrative 2");
    program.Perform(Command::ExportReferenceNote);
    EXPECT_EQ(fake.clipboard.text, "ref 2");
    EXPECT_EQ(runs, 3);
}

TEST_F(ListViewTest, DeleteSetsTheOpenListUpAgain) {
    OpenList(3);
    program.ListMenuChosen(ListMenuItem::StayOnTop);
    program.Perform(Command::HideMainWindow);
    Forget();
    program.editing.CurrentRecord = 1;
    fake.messages.Answer(Answer::Yes);
    program.Perform(Command::DeleteRecord);
    std::string caption = "RefdexView   " + dir.File("refs.rdx");
    EXPECT_EQ(Events(), (Lines{"top on", "fill " + caption, "hide main"}));
    EXPECT_EQ(fake.listWindow.Lines(), (Lines{"0|R0() : ", "1|R2() : "}));
}

TEST_F(ListViewTest, NewAndOpenCloseTheList) {
    struct Case {
        const char* command;
        std::function<void(Session&)> run;
    };
    const Case cases[] = {
        {"New", [](Session& s) { s.program.Perform(Command::New); }},
        {"Open",
         [](Session& s) {
             s.fake.fileNames.Cancel();
             s.program.Perform(Command::Open);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        OpenDatabase(2);
        program.list.HideMainWindow = true;
        program.Perform(Command::RefdexView);
        Forget();
        fake.messages.Answer(Answer::No);
        c.run(*this);
        EXPECT_FALSE(program.list.Open);
        EXPECT_FALSE(fake.listWindow.exists);
        EXPECT_EQ(Events(), (Lines{"close", "show main", "destroy", "activate main"}));
    }
}

}  // namespace
