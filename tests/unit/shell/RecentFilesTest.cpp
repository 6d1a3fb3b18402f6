// The databases and projects opened lately: kept in the settings, shown in the Recent
// menus, handed to the desktop's list, and opened again from the menus in the next run.

#include <gtest/gtest.h>

#include "FakeSettings.h"
#include "Session.h"
#include "shell/RecentFiles.h"

using shell::Command;
using shell::RecentList;
using Names = std::vector<std::string>;

// The function is given a list and a name and its result is compared, so these cases need no
// program, settings or files.
TEST(RecentFiles, TheNameOpenedGoesOnTopOnceAndTheListKeepsTheLatestEight) {
    const Names eight = {"1", "2", "3", "4", "5", "6", "7", "8"};
    struct Case {
        Names list;
        std::string name;
        Names expected;
    } cases[] = {
        {{}, "a", {"a"}},
        {{"a", "b"}, "b", {"b", "a"}},
        {{"a", "b", "c"}, "a", {"a", "b", "c"}},
        {eight, "9", {"9", "1", "2", "3", "4", "5", "6", "7"}},
        {eight, "8", {"8", "1", "2", "3", "4", "5", "6", "7"}},
    };
    // With eight names held, a new "9" pushes the last one, "8", off the end. Opening "8" itself
    // moves it to the top and loses none.
    for (const Case& c : cases) EXPECT_EQ(shell::WithFirst(c.list, c.name), c.expected) << c.name;
}

class RecentFilesTest : public ::testing::Test, public Session {
protected:
    void SetUp() override {
        // Each database holds one record that carries the file's own name as its author, so the
        // Authors box tells which file is open.
        for (const char* name : {"a.rdx", "b.rdx"})
            testing_support::WriteDatabase(dir.File(name), {testing_support::Tagged(name)});
        // Has to come before the first opening, so that the files opened by the tests are noted in
        // these settings.
        program.Remember(settings);
    }
    void Open(const std::string& name) {
        fake.fileNames.Answer(name);
        program.Perform(Command::Open);
    }
    fake::Settings settings;
};

TEST_F(RecentFilesTest, OpenedDatabasesAndProjectsAreListedLatestFirstByTheirFullNames) {
    Open("a.rdx");
    Open("b.rdx");
    Open(dir.File("a.rdx"));
    fake.fileNames.Answer("paper.pro");
    program.Perform(Command::NewProject);
    // The first and third openings name one file, once bare and once in full. Stored by its full
    // name it is one entry, moved back to the top.
    EXPECT_EQ(desktop.recent[0], (Names{dir.File("a.rdx"), dir.File("b.rdx")}));
    EXPECT_EQ(desktop.recent[1], (Names{dir.File("paper.pro")}));
    EXPECT_EQ(settings.values["recent/databases"], desktop.recent[0]);
    // The desktop hears of each opening, the same file opened again included.
    EXPECT_EQ(desktop.events,
              (Names{"recent database " + dir.File("a.rdx"), "recent database " + dir.File("b.rdx"),
                     "recent database " + dir.File("a.rdx"), "recent project " + dir.File("paper.pro")}));
}

TEST_F(RecentFilesTest, TheNextRunShowsTheListsAndOpensTheirFilesWithoutAskingForAName) {
    Open("a.rdx");
    Open("b.rdx");
    fake.fileNames.Answer("paper.pro");
    program.Perform(Command::NewProject);
    program.Perform(Command::CloseProject);

    // A second program with its own desktop but the same settings stands in for the next run.
    fake::Desktop nextDesktop;
    shell::Program next{port, nextDesktop, buttonHelp};
    next.Remember(settings);
    // Filled by Remember alone, before the new run has opened anything.
    EXPECT_EQ(nextDesktop.recent[0], (Names{dir.File("b.rdx"), dir.File("a.rdx")}));
    // The shared view still shows the first run's reference, which the next one takes for typed.
    fake.messages.Answer(platform::Answer::No);
    // Entry 1 of b.rdx, a.rdx is a.rdx, counting from 0.
    next.OpenRecent(RecentList::Databases, 1);
    ASSERT_TRUE(next.editing.DatabaseOpen());
    EXPECT_EQ(next.editing.database->Name(), dir.File("a.rdx"));
    EXPECT_EQ(fake.view.Box(platform::Box::Authors), "a.rdx");
    next.OpenRecent(RecentList::Projects, 0);
    EXPECT_TRUE(next.project.ProjectOpen());
    EXPECT_EQ(fake.fileNames.requests.size(), 3u);  // the three of the first run
    // Opening from the menu counts as an opening too, so a.rdx has moved from second place to the
    // top.
    EXPECT_EQ(nextDesktop.recent[0].front(), dir.File("a.rdx"));
}

TEST_F(RecentFilesTest, AFileGoneSinceIsToldAsOpenTellsItAndAnEntryBeyondTheListDoesNothing) {
    Open("a.rdx");
    std::filesystem::remove(dir.File("a.rdx"));
    fake.messages.shown.clear();
    program.OpenRecent(RecentList::Databases, 0);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].caption, "...Sorry");
    // The index is far past the end of the list, and the message count below must not grow.
    program.OpenRecent(RecentList::Databases, 5);
    EXPECT_EQ(fake.messages.shown.size(), 1u);
}

TEST_F(RecentFilesTest, ListsTheSettingsHoldBrokenAreCutToTheirEightAndLoseTheirEmptyNames) {
    settings.values["recent/databases"] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    fake::Desktop nextDesktop;
    shell::Program next{port, nextDesktop, buttonHelp};
    next.Remember(settings);
    // Ten names are stored, the first of them empty. The empty one goes first and the nine left
    // are cut to eight. Cutting first would have lost "8" as well.
    EXPECT_EQ(nextDesktop.recent[0], (Names{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(nextDesktop.recent[1], Names{});
}
