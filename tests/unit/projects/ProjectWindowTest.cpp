#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "ProjectFixture.h"
#include "projects/ProjectCommands.h"
#include "projects/ProjectWindow.h"
#include "record/FixedText.h"
#include "record/IoError.h"

using namespace projects;
using project_testing::ProjectFixture;
using testing_support::MakeRecord;
using testing_support::Tagged;

using Names = std::vector<std::string>;

namespace {

using ProjectWindow = ProjectFixture;

struct MenuCase {
    const char* what;
    Names before;
    ProjectMenuItem item;
    long selected;
    std::string inClipboard;  // before the command
    Names after;
    std::string clipboardAfter;
};
void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.what; }

class ProjectMenu : public ProjectFixture, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ProjectMenu, ChangesTheFileAndTheList) {
    const MenuCase& c = GetParam();
    SCOPED_TRACE(c.what);
    OpenProjectOf(c.before);
    clipboard.Record = Tagged(c.inClipboard);
    ProjectMenuCommand(project, clipboard, port, c.item, c.selected);

    EXPECT_EQ(ProjectTags(), c.after);
    EXPECT_EQ(ShownLines(), LinesOf(c.after));
    EXPECT_EQ(record::FieldText(clipboard.Record.Authors), c.clipboardAfter);
    EXPECT_EQ(fake.messages.beeps, 0);
    EXPECT_TRUE(project.ProjectOpen());
}

using I = ProjectMenuItem;

INSTANTIATE_TEST_SUITE_P(
    Items, ProjectMenu,
    ::testing::Values(
        MenuCase{"copy", {"A", "B", "C"}, I::CopyReference, 1, "X", {"A", "B", "C"}, "B"},
        MenuCase{"cut the first", {"A", "B", "C"}, I::CutReference, 0, "X", {"B", "C"}, "A"},
        MenuCase{"cut in the middle", {"A", "B", "C"}, I::CutReference, 1, "X", {"A", "C"}, "B"},
        MenuCase{"cut the last", {"A", "B", "C"}, I::CutReference, 2, "X", {"A", "B"}, "C"},
        MenuCase{"cut the only one", {"A"}, I::CutReference, 0, "X", {}, "A"},
        MenuCase{
            "paste before the first", {"A", "B", "C"}, I::PasteReference, 0, "X", {"X", "A", "B", "C"}, "X"},
        MenuCase{
            "paste before the last", {"A", "B", "C"}, I::PasteReference, 2, "X", {"A", "B", "X", "C"}, "X"},
        MenuCase{"paste at the end", {"A", "B"}, I::PasteAtEnd, kNoSelection, "X", {"A", "B", "X"}, "X"},
        MenuCase{"paste at the end of an empty project", {}, I::PasteAtEnd, kNoSelection, "X", {"X"}, "X"}),
    [](const auto& param) { return std::to_string(param.index); });

TEST_F(ProjectWindow, ItemsThatNeedASelectionBeepWithoutOne) {
    OpenProjectOf({"A", "B"});
    std::string before = testing_support::ReadBytes(project.ProjectName);
    clipboard.Record = Tagged("X");
    for (ProjectMenuItem item : {I::CopyReference, I::CutReference, I::PasteReference})
        for (long selected : {kNoSelection, 2L}) ProjectMenuCommand(project, clipboard, port, item, selected);
    EXPECT_EQ(fake.messages.beeps, 6);
    EXPECT_EQ(testing_support::ReadBytes(project.ProjectName), before);
    EXPECT_EQ(record::FieldText(clipboard.Record.Authors), "X");
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(ProjectWindow, CutThenPasteMovesAReferenceAndPasteRepeats) {
    OpenProjectOf({"A", "B", "C"});
    ProjectMenuCommand(project, clipboard, port, I::CutReference, 2);
    ProjectMenuCommand(project, clipboard, port, I::PasteReference, 0);
    ProjectMenuCommand(project, clipboard, port, I::PasteReference, 0);
    EXPECT_EQ(ProjectTags(), (Names{"C", "C", "A", "B"}));
}

TEST_F(ProjectWindow, CutOfTheOnlyReferenceThenPasteBeepsAndPasteAtEndBringsItBack) {
    OpenProjectOf({"A"});
    ProjectMenuCommand(project, clipboard, port, I::CutReference, 0);
    EXPECT_EQ(testing_support::ReadBytes(project.ProjectName), "");
    ProjectMenuCommand(project, clipboard, port, I::PasteReference, 0);
    EXPECT_EQ(fake.messages.beeps, 1);
    ProjectMenuCommand(project, clipboard, port, I::PasteAtEnd, kNoSelection);
    EXPECT_EQ(ProjectTags(), Names{"A"});
}

TEST_F(ProjectWindow, CloseProjectItemClosesTheWindowAndTheProject) {
    OpenProjectOf({"A"});
    ProjectMenuCommand(project, clipboard, port, I::CloseProject, kNoSelection);
    EXPECT_FALSE(project.ProjectOpen());
    EXPECT_FALSE(fake.projectWindow.open);
}

TEST_F(ProjectWindow, TheMenuIsCopyCutPastePasteAtEndClose) {
    Names texts;
    for (const platform::Control& item : kProjectMenu)
        texts.push_back(std::to_string(item.id) + " " + item.text);
    EXPECT_EQ(texts, (Names{"101 Copy Reference", "102 Cut Reference", "103 Paste Reference",
                            "105 Paste at End", "104 Close Project"}));
}

struct ReferenceCase {
    const char* what;
    testing_support::RecordFields fields;
    std::string expected;
};
void PrintTo(const ReferenceCase& c, std::ostream* out) { *out << c.what; }

class ReferenceBox : public ProjectFixture, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferenceBox, ADoubleClickShowsTheWholeReference) {
    SCOPED_TRACE(GetParam().what);
    OpenProjectOf({"A"});
    clipboard.Record = MakeRecord(GetParam().fields);
    ProjectMenuCommand(project, clipboard, port, I::PasteAtEnd, kNoSelection);
    ShowProjectReference(project, port, 1);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text, GetParam().expected);
    EXPECT_EQ(fake.messages.shown[0].caption, "Reference");
    EXPECT_EQ(fake.messages.shown[0].buttons, platform::Buttons::Ok);
}

const std::string kLongAuthors(350, 'a');
const std::string kLongTitle(511, 't');

INSTANTIATE_TEST_SUITE_P(
    References, ReferenceBox,
    ::testing::Values(
        ReferenceCase{"journal with issue",
                      {.authors = "Smith JM, Jones AB",
                       .title = "Effects of light",
                       .journal = "J Biol Chem",
                       .year = "1990",
                       .volume = "265",
                       .issue = "3",
                       .pages = "1234-9"},
                      "Smith JM, Jones AB.Effects of light J Biol Chem 1990;265(3):1234-9"},
        ReferenceCase{"journal without issue",
                      {.authors = "Smith JM",
                       .title = "Effects",
                       .journal = "Cell",
                       .year = "1990",
                       .volume = "12",
                       .pages = "1-9"},
                      "Smith JM.Effects Cell 1990;12:1-9"},
        ReferenceCase{"book",
                      {.authors = "Smith JM",
                       .title = "Light and Life",
                       .journal = "Textbook of Medicine",
                       .year = "1990",
                       .editor = "Brown C",
                       .publisher = "Wiley",
                       .city = "New York"},
                      "Smith JM.Light and Life in: Brown C. Textbook of Medicine. 1990. Wiley. New York"},
        ReferenceCase{"long texts are shown whole",
                      {.authors = kLongAuthors, .title = kLongTitle, .journal = "J", .year = "1990"},
                      kLongAuthors + "." + kLongTitle + " J 1990;:"}),
    [](const auto& param) { return std::to_string(param.index); });

}  // namespace

TEST_F(ProjectWindow, AFullProjectRefusesEveryAddition) {
    OpenProjectOf({});
    project.ProjectFile.reset();
    std::filesystem::resize_file(dir.File("paper.pro"), record::kMaxRecords * record::kReferenceRecordSize);
    project.ProjectFile = OpenProjectFile(dir.File("paper.pro"), record::DatabaseOpening::ReadWrite);
    clipboard.Record = Tagged("X");
    ProjectMenuCommand(project, clipboard, port, I::PasteAtEnd, kNoSelection);
    ProjectMenuCommand(project, clipboard, port, I::PasteReference, 0);
    AddToProject(project, port, clipboard.Record, clipboard.Ids);
    std::string refusal = ProjectFullText(record::kMaxRecords, 1) + "|Sorry...";
    EXPECT_EQ(fake.MessageLog(), (Names{refusal, refusal, refusal}));
    EXPECT_EQ(project.ProjectFile->RecordCount(), record::kMaxRecords);
}
