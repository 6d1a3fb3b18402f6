#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "ProjectFixture.h"
#include "projects/ProjectCommands.h"
#include "projects/ProjectWindow.h"
#include "record/IoError.h"

using namespace projects;
using project_testing::ProjectFixture;
using testing_support::FilesIn;
using testing_support::ReadBytes;
using testing_support::Tagged;
using testing_support::WriteDatabase;

using Names = std::vector<std::string>;

namespace {

using ProjectCommands = ProjectFixture;

}  // namespace

TEST_F(ProjectCommands, NewProjectEmptiesAnExistingFileAndOpensAnEmptyWindow) {
    WriteDatabase(dir.File("paper.pro"), {Tagged("A"), Tagged("B")});
    // The name as typed lacks the extension: the file it names is confirmed.
    fake.fileNames.Answer(dir.File("paper"));
    fake.messages.Answer(platform::Answer::Yes);
    NewProject(project, port);

    EXPECT_EQ(fake.MessageLog(), Names{"paper.pro already exists.\nDo you want to replace it?|Save File"});
    ASSERT_EQ(fake.fileNames.requests.size(), 1u);
    EXPECT_EQ(fake.fileNames.requests[0].mode, platform::FileMode::Save);
    EXPECT_EQ(fake.fileNames.requests[0].initialText, "*.pro");
    EXPECT_EQ(fake.fileNames.requests[0].title, "New Project");
    EXPECT_TRUE(project.ProjectOpen());
    EXPECT_EQ(project.ProjectName, dir.File("paper.pro"));
    EXPECT_EQ(ReadBytes(dir.File("paper.pro")), "");
    EXPECT_TRUE(fake.projectWindow.open);
    EXPECT_EQ(fake.projectWindow.caption, "Project : " + dir.File("paper.pro"));
    EXPECT_TRUE(fake.projectWindow.lines.empty());
}

TEST_F(ProjectCommands, OpenProjectListsTheWholeRecordsInFileOrder) {
    // A torn last record, as a crash during an append leaves it, is not a reference.
    WriteDatabase(dir.File("paper.pro"), {Tagged("B"), Tagged("A"), Tagged("C")});
    std::filesystem::resize_file(dir.File("paper.pro"), 2 * record::kReferenceRecordSize + 100);
    fake.fileNames.Answer(dir.File("paper"));
    OpenProject(project, port);

    EXPECT_EQ(fake.fileNames.requests[0].mode, platform::FileMode::Open);
    EXPECT_EQ(fake.fileNames.requests[0].initialText, "*.pro");
    EXPECT_TRUE(project.ProjectOpen());
    EXPECT_EQ(fake.projectWindow.caption, "Project : " + dir.File("paper.pro"));
    EXPECT_EQ(ShownLines(), LinesOf({"B", "A"}));
    // Such a file is only read, and the user is told so.
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].caption, "Read Only");
}

TEST_F(ProjectCommands, AnEmptyProjectOpensAndCountsAsOpen) {
    OpenProjectOf({});
    EXPECT_TRUE(fake.projectWindow.open);
    EXPECT_TRUE(fake.projectWindow.lines.empty());
    AddToProject(project, port, Tagged("A"), {});
    EXPECT_EQ(ProjectTags(), Names{"A"});
    EXPECT_EQ(ShownLines(), LinesOf({"A"}));
}

TEST_F(ProjectCommands, OpenProjectOfAMissingFileOpensNothing) {
    fake.fileNames.Answer(dir.File("missing.pro"));
    OpenProject(project, port);
    EXPECT_EQ(fake.MessageLog(), Names{"Project File Not Found\n" + dir.File("missing.pro") + "|...Sorry"});
    EXPECT_FALSE(project.ProjectOpen());
    EXPECT_FALSE(fake.projectWindow.open);
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing.pro")));
}

// In a folder with a dot in its name, a bare name still gets ".pro", and Open tries it.
TEST_F(ProjectCommands, TheExtensionIsTheFileNamesInADottedFolder) {
    std::filesystem::create_directory(dir.File("j.smith"));
    const std::string folder = dir.File("j.smith") + "/";
    WriteDatabase(folder + "paper1.pro", {Tagged("A")});
    fake.fileNames.Answer(folder + "chapter1");
    NewProject(project, port);
    EXPECT_EQ(project.ProjectName, folder + "chapter1.pro");
    EXPECT_TRUE(std::filesystem::exists(folder + "chapter1.pro"));

    fake.fileNames.Answer(folder + "paper1");
    OpenProject(project, port);
    EXPECT_EQ(project.ProjectName, folder + "paper1.pro");
    EXPECT_EQ(ShownLines(), LinesOf({"A"}));
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_FALSE(std::filesystem::exists(folder + "chapter1"));
}

TEST_F(ProjectCommands, ACancelledDialogChangesNothing) {
    fake.fileNames.Cancel();
    NewProject(project, port);
    fake.fileNames.Cancel();
    OpenProject(project, port);
    EXPECT_FALSE(project.ProjectOpen());
    EXPECT_EQ(fake.projectWindow.opens, 0);

    OpenProjectOf({"A"});
    fake.fileNames.Cancel();
    SaveProject(project, port);
    EXPECT_EQ(fake.fileNames.requests.back().title, "Save Project");
    EXPECT_EQ(FilesIn(dir.Path()), (Names{"paper.pro", "refdexg.sty"}));
    EXPECT_EQ(project.ProjectName, dir.File("paper.pro"));
}

TEST_F(ProjectCommands, NewOrOpenWhileAProjectIsOpenClosesItFirst) {
    OpenProjectOf({"A"}, "first.pro");
    fake.fileNames.Answer(dir.File("second.pro"));
    NewProject(project, port);
    EXPECT_EQ(fake.projectWindow.opens, 2);
    EXPECT_EQ(project.ProjectName, dir.File("second.pro"));
    AddToProject(project, port, Tagged("B"), {});
    EXPECT_EQ(testing_support::AuthorsOf(dir.File("first.pro")), Names{"A"});
    EXPECT_EQ(ProjectTags(), Names{"B"});

    // Dropping the project before the dialog: a cancelled dialog leaves none open.
    fake.fileNames.Cancel();
    OpenProject(project, port);
    EXPECT_FALSE(project.ProjectOpen());
    EXPECT_FALSE(fake.projectWindow.open);
}

TEST_F(ProjectCommands, SaveAndCloseWithoutAProjectRefuse) {
    SaveProject(project, port);
    CloseProject(project, port);
    EXPECT_EQ(fake.MessageLog(), (Names{"Project not Open!|??? Sorry...", "Project not Open!|??? Sorry..."}));
    EXPECT_TRUE(fake.fileNames.requests.empty());
}

TEST_F(ProjectCommands, CloseProjectClosesTheFileAndTheWindow) {
    OpenProjectOf({"A"});
    CloseProject(project, port);
    EXPECT_FALSE(project.ProjectOpen());
    EXPECT_FALSE(fake.projectWindow.open);
    EXPECT_TRUE(fake.messages.shown.empty());
    // Nothing is added once the project is closed.
    AddToProject(project, port, Tagged("B"), {});
    EXPECT_EQ(testing_support::AuthorsOf(dir.File("paper.pro")), Names{"A"});
}

TEST_F(ProjectCommands, ClosingTheWindowClosesTheProject) {
    OpenProjectOf({"A"});
    ProjectWindowClosed(project);
    EXPECT_FALSE(project.ProjectOpen());
}

TEST_F(ProjectCommands, SaveProjectToItsOwnNameDoesNothing) {
    OpenProjectOf({"A", "B"});
    std::string before = ReadBytes(dir.File("paper.pro"));
    fake.fileNames.Answer(dir.File("paper.pro"));
    SaveProject(project, port);
    EXPECT_EQ(ReadBytes(dir.File("paper.pro")), before);
    EXPECT_EQ(FilesIn(dir.Path()), (Names{"paper.pro", "refdexg.sty"}));
    EXPECT_EQ(project.ProjectName, dir.File("paper.pro"));
}

TEST_F(ProjectCommands, SaveProjectGoesOnWithTheNewFileAndLeavesACopy) {
    OpenProjectOf({"A", "B"});
    std::string before = ReadBytes(dir.File("paper.pro"));
    // An existing file of the new name is replaced, as the dialog has confirmed.
    WriteDatabase(dir.File("final.pro"), {Tagged("old"), Tagged("old"), Tagged("old")});
    fake.fileNames.Answer(dir.File("final.pro"));
    SaveProject(project, port);

    EXPECT_EQ(ReadBytes(dir.File("final.pro")), before);
    EXPECT_EQ(ReadBytes(dir.File("paper.pro")), before);
    EXPECT_EQ(project.ProjectName, dir.File("final.pro"));
    EXPECT_EQ(fake.projectWindow.caption, "Project : " + dir.File("final.pro"));
    // No scratch copy is left behind, here or anywhere.
    EXPECT_EQ(FilesIn(dir.Path()), (Names{"final.pro", "paper.pro", "refdexg.sty"}));

    AddToProject(project, port, Tagged("C"), {});
    EXPECT_EQ(testing_support::AuthorsOf(dir.File("final.pro")), (Names{"A", "B", "C"}));
    EXPECT_EQ(testing_support::AuthorsOf(dir.File("paper.pro")), (Names{"A", "B"}));
}

// An added reference becomes one more line of the list the window was given: through
// the project's other changes that list stays what the file holds, and a project
// opened next starts from its own file.
TEST_F(ProjectCommands, AddedReferencesAreListedAfterWhatTheFileHolds) {
    OpenProjectOf({"A", "B"});
    AddToProject(project, port, Tagged("C"), {});
    EXPECT_EQ(ShownLines(), LinesOf({"A", "B", "C"}));
    ProjectMenuCommand(project, clipboard, port, ProjectMenuItem::CutReference, 0);
    AddToProject(project, port, Tagged("D"), {});
    EXPECT_EQ(ShownLines(), LinesOf({"B", "C", "D"}));
    EXPECT_EQ(fake.projectWindow.lines, ProjectLines(*project.ProjectFile));

    fake.fileNames.Answer(dir.File("final.pro"));
    SaveProject(project, port);
    AddToProject(project, port, Tagged("E"), {});
    EXPECT_EQ(ShownLines(), LinesOf({"B", "C", "D", "E"}));

    fake.fileNames.Answer(dir.File("next.pro"));
    NewProject(project, port);
    AddToProject(project, port, Tagged("F"), {});
    EXPECT_EQ(ShownLines(), LinesOf({"F"}));
    ProjectWindowClosed(project);
    OpenProjectOf({"G"}, "other.pro");
    AddToProject(project, port, Tagged("H"), {});
    EXPECT_EQ(ShownLines(), LinesOf({"G", "H"}));
}

TEST_F(ProjectCommands, LongCaptionsAreShownWhole) {
    std::string folder(120, 'f');
    std::filesystem::create_directory(dir.File(folder));
    fake.fileNames.Answer(dir.File(folder + "/paper.pro"));
    NewProject(project, port);
    EXPECT_EQ(fake.projectWindow.caption, "Project : " + dir.File(folder + "/paper.pro"));
}
