// Files handed over whole: dropped on the main window, or named on the command line.

#include <gtest/gtest.h>

#include "Session.h"
#include "formats/ImportCommands.h"

using Names = std::vector<std::string>;

namespace {

// One reference in RIS form, closed by its ER line. Importing it adds exactly one record, and the
// record counts in the tests rest on that.
const char* const kRis = "TY  - JOUR\nAU  - Smith, John\nTI  - Effects of light\nPY  - 1990\nER  - \n";

class OpenFilesTest : public ::testing::Test, public Session {
protected:
    void SetUp() override {
        testing_support::WriteDatabase(dir.File("refs.rdx"), {testing_support::Tagged("A")});
        testing_support::WriteBytes(dir.File("saved.txt"), kRis);
    }
};

}  // namespace

TEST_F(OpenFilesTest, ADatabaseOpensAndADownloadIsImportedIntoIt) {
    // The database comes first in the list, so it is already open when the download's turn comes
    // and no file name has to be asked for.
    program.OpenFiles({dir.File("refs.rdx"), dir.File("saved.txt")});
    ASSERT_TRUE(program.editing.DatabaseOpen());
    EXPECT_EQ(program.editing.database->Name(), dir.File("refs.rdx"));
    // The stored record A and the one imported from saved.txt make 2.
    EXPECT_EQ(program.editing.database->RecordCount(), 2);
    EXPECT_TRUE(fake.fileNames.requests.empty());
    EXPECT_EQ(fake.view.Box(platform::Box::Authors), "A");
}

TEST_F(OpenFilesTest, ADownloadWithoutADatabaseAsksForOneAndAProjectOpens) {
    testing_support::WriteBytes(dir.File("paper.pro"), "");
    // This answers the question for a database to import into, which comes up because none is open
    // yet.
    fake.fileNames.Answer(dir.File("new.rdx"));
    program.OpenFiles({dir.File("saved.txt"), dir.File("paper.pro")});
    ASSERT_EQ(fake.fileNames.requests.size(), 1u);
    EXPECT_EQ(fake.fileNames.requests[0].title, formats::kImportDatabaseTitle);
    EXPECT_EQ(testing_support::ReadDatabase(dir.File("new.rdx")).size(), 1u);
    EXPECT_TRUE(program.project.ProjectOpen());
    EXPECT_EQ(program.project.ProjectName, dir.File("paper.pro"));
}

TEST_F(OpenFilesTest, TheCommandLineOpensOneFileAndSaysSoOfTheOthers) {
    testing_support::WriteDatabase(dir.File("my refs.rdx"), {testing_support::Tagged("B")});
    AnswerAbout();
    program.Start({"refs.rdx", "saved.txt"});
    EXPECT_EQ(program.editing.database->Name(), "refs.rdx");
    EXPECT_EQ(program.editing.database->RecordCount(), 1);
    ASSERT_FALSE(fake.messages.shown.empty());
    EXPECT_EQ(fake.messages.shown.back().text,
              "Refdexor opens one file at a time: refs.rdx is open, saved.txt is not.");

    // Words that together name a file are that file's name, as ever.
    AnswerAbout();
    // Both refs.rdx and "my refs.rdx" exist here. The words joined by a space are tried as one
    // name, so "my" is not reported as a missing file.
    program.Start({"my", "refs.rdx"});
    EXPECT_EQ(program.editing.database->Name(), "my refs.rdx");
    AnswerAbout();
    program.Start({"saved.txt"});
    // "my refs.rdx" is still open from the Start before with its one record B, so the imported
    // reference makes 2.
    EXPECT_EQ(program.editing.database->RecordCount(), 2);
}
