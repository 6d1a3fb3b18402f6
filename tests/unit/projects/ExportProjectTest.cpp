#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "FileFaults.h"
#include "ProjectFixture.h"
#include "RunProgram.h"
#include "projects/ExportProject.h"
#include "projects/ProjectCommands.h"
#include "record/FixedText.h"
#include "record/IoError.h"
#include "styles/ExportCommands.h"
#include "styles/StyleRecord.h"

using namespace projects;
using project_testing::ProjectFixture;
using testing_support::ReadBytes;
using testing_support::Tagged;

using Names = std::vector<std::string>;

namespace {

struct ExportProjectFixture : ProjectFixture {
    void SetUp() override {
        ProjectFixture::SetUp();
        // The main window shows a stored record of its own, and a project is open.
        ShowStored(Tagged("Shown S"));
        state.AddToProject = [this](const record::ReferenceRecord& record, const record::Identifiers& ids) {
            AddToProject(project, port, record, ids);
        };
    }
    void ExportAs(const std::string& name, platform::Answer numbering) {
        fake.fileNames.Answer(dir.File(name));
        fake.messages.Answer(numbering);
        ExportProject(project, state, port);
    }
};

// "A.T J Y;V:P" on a record of authors alone.
std::string Formatted(const std::string& tag) { return tag + ".  ;:"; }

}  // namespace

struct NumberingCase {
    platform::Answer answer;
    std::string expected;
};
void PrintTo(const NumberingCase& c, std::ostream* out) {
    *out << (c.answer == platform::Answer::Yes ? "numbered" : "not numbered");
}

class ExportNumbering : public ExportProjectFixture, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(ExportNumbering, WritesOneLinePerReferenceInProjectOrder) {
    // A reference exported twice into the project is written twice.
    OpenProjectOf({"Brown C", "Adams J", "Brown C"});
    ExportAs("refs", GetParam().answer);

    EXPECT_EQ(ReadBytes(dir.File("refs.txt")), GetParam().expected);
    EXPECT_EQ(fake.MessageLog(), Names{"Number References for Export?|Export Project"});
    EXPECT_EQ(fake.messages.shown[0].buttons, platform::Buttons::YesNo);
    ASSERT_EQ(fake.fileNames.requests.size(), 1u);
    EXPECT_EQ(fake.fileNames.requests[0].mode, platform::FileMode::Save);
    EXPECT_EQ(fake.fileNames.requests[0].initialText, "*.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExportNumbering,
    ::testing::Values(
        NumberingCase{platform::Answer::Yes, "1. Brown C.  ;:\r\n2. Adams J.  ;:\r\n3. Brown C.  ;:\r\n"},
        NumberingCase{platform::Answer::No, "Brown C.  ;:\r\nAdams J.  ;:\r\nBrown C.  ;:\r\n"}));

TEST_F(ExportProjectFixture, TheMainWindowIsAsBeforeAndTheLastReferenceIsOnTheClipboard) {
    OpenProjectOf({"Adams J", "Brown C"});
    ExportAs("refs.txt", platform::Answer::Yes);

    EXPECT_EQ(record::FieldText(editing.EditingRecord.Authors), "Shown S");
    EXPECT_EQ(fake.clipboard.text, Formatted("Brown C"));
    // One text and one popup stand for all: nobody sees the others while the export runs.
    EXPECT_EQ(fake.clipboard.sets, 1);
    EXPECT_EQ(state.LastFormattedText, Formatted("Brown C"));
    EXPECT_EQ(fake.status.events, Names{"show Export|Exporting Reference...|1"});
    // Exporting the project adds nothing to it.
    EXPECT_EQ(ProjectTags(), (Names{"Adams J", "Brown C"}));
    EXPECT_EQ(ShownLines(), LinesOf({"Adams J", "Brown C"}));

    // Export to Reference Note formats the shown reference again, and adds it.
    fake.status.events.clear();
    styles::ExportReferenceNote(state, editing, port);
    EXPECT_EQ(fake.clipboard.text, Formatted("Shown S"));
    EXPECT_EQ(ProjectTags(), (Names{"Adams J", "Brown C", "Shown S"}));
    EXPECT_EQ(ShownLines(), LinesOf({"Adams J", "Brown C", "Shown S"}));
}

// The export formats the project's records, not the main window's: an unsaved new item
// there is neither asked about nor added to the project.
TEST_F(ExportProjectFixture, AnUnsavedNewItemNeitherStopsTheExportNorJoinsTheProject) {
    OpenProjectOf({"Adams J"});
    editing.IsNewItem = true;
    ExportAs("refs.txt", platform::Answer::No);
    EXPECT_EQ(ReadBytes(dir.File("refs.txt")), Formatted("Adams J") + "\r\n");
    EXPECT_EQ(fake.MessageLog(), Names{"Number References for Export?|Export Project"});
    EXPECT_EQ(ProjectTags(), Names{"Adams J"});
}

TEST_F(ExportProjectFixture, AnEmptyProjectWritesAnEmptyFileAfterTheQuestion) {
    OpenProjectOf({});
    ExportAs("refs", platform::Answer::No);
    EXPECT_EQ(fake.MessageLog(), Names{"Number References for Export?|Export Project"});
    EXPECT_TRUE(std::filesystem::exists(dir.File("refs.txt")));
    EXPECT_EQ(ReadBytes(dir.File("refs.txt")), "");
}

TEST_F(ExportProjectFixture, RefusalsAskNothingAndWriteNothing) {
    ExportProject(project, state, port);
    OpenProjectOf({"A"});
    state.CurrentStyle = styles::kNoStyle;
    ExportProject(project, state, port);
    state.CurrentStyle = styles::kNewStyle;
    ExportProject(project, state, port);

    EXPECT_EQ(fake.MessageLog(),
              (Names{"Project Must be Open!|??? Sorry", "Please choose a style first!|EXPORT",
                     "Please choose a style first!|EXPORT"}));
    EXPECT_TRUE(fake.fileNames.requests.empty());
    EXPECT_EQ(fake.clipboard.sets, 0);
}

TEST_F(ExportProjectFixture, ACancelledDialogChangesNothing) {
    OpenProjectOf({"A"});
    fake.fileNames.Cancel();
    ExportProject(project, state, port);
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(fake.clipboard.sets, 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
}

TEST_F(ExportProjectFixture, AFailedWriteLeavesTheOldFileAndTheMainWindowsRecord) {
    OpenProjectOf({"A"});
    testing_support::WriteBytes(dir.File("refs.txt"), "kept");
    {
        testing_support::FailingCall failing({record::FileCall::Pwrite, 1, ENOSPC});
        EXPECT_THROW(ExportAs("refs.txt", platform::Answer::Yes), record::IoError);
    }
    EXPECT_EQ(ReadBytes(dir.File("refs.txt")), "kept");
    EXPECT_EQ(record::FieldText(editing.EditingRecord.Authors), "Shown S");
}

TEST_F(ExportProjectFixture, ACslStyleNumbersTheProjectItselfInItsOrder) {
    if (!testing_support::OnPath("pandoc"))
        GTEST_SKIP() << "pandoc is not installed (./build.sh installs it)";
    UseCslStyle("vancouver");
    OpenProjectOf({"Brown C", "Adams J", "Brown C"});
    fake.fileNames.Answer(dir.File("refs"));
    ExportProject(project, state, port);

    // The style numbers: no question is asked.
    EXPECT_EQ(ReadBytes(dir.File("refs.txt")), "1. Brown C.\r\n2. Adams J.\r\n3. Brown C.\r\n");
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(fake.clipboard.text, "3. Brown C.");
    EXPECT_EQ(record::FieldText(editing.EditingRecord.Authors), "Shown S");
    EXPECT_EQ(ProjectTags(), (Names{"Brown C", "Adams J", "Brown C"}));
}
