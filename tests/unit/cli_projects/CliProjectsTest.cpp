#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../styles/StyleFixture.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "projects/ExportProject.h"
#include "projects/ProjectCommands.h"

using testing_support::AuthorsOf;
using testing_support::MakeRecord;
using testing_support::ReadBytes;
using Names = std::vector<std::string>;

namespace {

using CliRun = testing_support::ProgramRun;

struct CliProjects : style_testing::StyleFixture {
    void SetUp() override {
        UseStyles({style_testing::MakeStyle({.name = "Lancet", .descriptor = "A. T. J Y;V(I):P."})});
        testing_support::WriteDatabase(
            "refs.rdx",
            {MakeRecord({.authors = "Smith JM, Jones AB, Brown C",
                         .title = "Effects of light",
                         .journal = "J Biol Chem",
                         .year = "1990",
                         .volume = "265",
                         .issue = "3",
                         .pages = "1234-9"}),
             MakeRecord({.authors = "M\xFCller H", .title = "Licht", .journal = "Cell", .year = "1988"})});
    }
    CliRun Cli(const std::vector<std::string>& arguments) {
        return testing_support::RunProgram(REFDEXOR_CLI, arguments, dir.Path().string());
    }
    void ExpectOut(const std::vector<std::string>& arguments, const std::string& out) {
        CliRun run = Cli(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, out) << arguments.at(0);
    }
    void ExpectError(const std::vector<std::string>& arguments, const std::string& part) {
        CliRun run = Cli(arguments);
        EXPECT_EQ(run.status, 2) << arguments.at(0);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
    }
};

}  // namespace

TEST_F(CliProjects, ProjectAddCreatesTheProjectAndAppends) {
    ExpectOut({"project-add", "paper.pro", "refs.rdx"}, "2\n");
    ExpectOut({"project-add", "paper.pro", "refs.rdx", "--record", "1"}, "3\n");
    EXPECT_EQ(AuthorsOf("paper.pro"),
              (Names{"Smith JM, Jones AB, Brown C", "M\xFCller H", "Smith JM, Jones AB, Brown C"}));
    // The records are whole copies, byte for byte.
    EXPECT_EQ(ReadBytes("paper.pro").substr(0, 2 * record::kReferenceRecordSize), ReadBytes("refs.rdx"));
}

TEST_F(CliProjects, ProjectLinesAreTheWindowsLinesInUtf8) {
    ExpectOut({"project-add", "paper.pro", "refs.rdx"}, "2\n");
    ExpectOut({"project-lines", "paper.pro"},
              "1. Smith JM...Brown C (1990)  Effects of light...J Biol Chem\n"
              "2. M\xC3\xBCller H...M\xC3\xBCller H (1988)  Licht...Cell\n");
}

// The tool and the desktop program's Export Project write the same bytes.
TEST_F(CliProjects, ProjectExportWritesWhatExportProjectWrites) {
    ExpectOut({"project-add", "paper.pro", "refs.rdx"}, "2\n");
    ExpectOut({"project-add", "paper.pro", "refs.rdx", "--record", "2"}, "3\n");
    projects::ProjectState project;
    fake.fileNames.Answer(dir.File("paper.pro"));
    projects::OpenProject(project, port);
    for (bool numbered : {true, false}) {
        SCOPED_TRACE(numbered);
        std::vector<std::string> arguments{"project-export", "paper.pro", "cli.txt", "--style", "Lancet"};
        if (numbered) arguments.push_back("--numbered");
        ExpectOut(arguments, "3\n");
        fake.fileNames.Answer(dir.File("desktop.txt"));
        fake.messages.Answer(numbered ? platform::Answer::Yes : platform::Answer::No);
        projects::ExportProject(project, state, port);
        EXPECT_EQ(ReadBytes("cli.txt"), ReadBytes("desktop.txt"));
    }
    EXPECT_EQ(ReadBytes("cli.txt"),
              "Smith JM, Jones AB, Brown C. Effects of light. J Biol Chem 1990;265(3):1234-9.\r\n"
              "M\xFCller H. Licht. Cell 1988;:.\r\n"
              "M\xFCller H. Licht. Cell 1988;:.\r\n");
}

TEST_F(CliProjects, ShowCountAndFormatReadAProject) {
    ExpectOut({"project-add", "paper.pro", "refs.rdx", "--record", "2"}, "1\n");
    ExpectOut({"count", "paper.pro"}, "1\n");
    ExpectOut({"format", "paper.pro", "--style-number", "0"}, "M\xC3\xBCller H. Licht. Cell 1988;:.\n");
    CliRun show = Cli({"show", "paper.pro"});
    EXPECT_EQ(show.status, 0);
    EXPECT_EQ(show.out.rfind("Authors: M\xC3\xBCller H\n", 0), 0u) << show.out;
}

TEST_F(CliProjects, BadInputEndsWithOneLine) {
    ExpectError({"project-lines", "missing.pro"}, "cannot open project missing.pro");
    ExpectError({"project-export", "missing.pro", "out.txt", "--style", "Lancet"}, "cannot open project");
    ExpectError({"project-add", "paper.pro", "missing.rdx"}, "cannot open database missing.rdx");
    ExpectError({"project-add", "paper.pro", "refs.rdx", "--record", "3"}, "record 3 does not exist");
    ExpectOut({"project-add", "paper.pro", "refs.rdx"}, "2\n");
    ExpectError({"project-export", "paper.pro", "out.txt", "--style", "Nature"}, "no style is named Nature");
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.txt")));
}

// A reference copied into a project takes its identifiers along: the verbs that read a
// project as a database show them, and BibTeX gives the key the database chose.
TEST_F(CliProjects, ProjectAddTakesTheIdentifiersAlong) {
    ExpectOut({"set", "refs.rdx", "--record", "2", "--doi", "10.1000/licht", "--key", "Mueller88"}, "");
    ExpectOut({"project-add", "paper.pro", "refs.rdx", "--record", "2"}, "1\n");
    ExpectOut({"project-add", "paper.pro", "refs.rdx"}, "3\n");
    // The project file is the records alone, as before; the identifiers are beside it.
    EXPECT_EQ(ReadBytes("paper.pro").substr(record::kReferenceRecordSize), ReadBytes("refs.rdx"));
    EXPECT_TRUE(std::filesystem::exists(dir.File("paper.pro-ids")));
    CliRun show = Cli({"show", "paper.pro", "--record", "1"});
    EXPECT_NE(show.out.find("DOI: 10.1000/licht\n"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("Key: Mueller88\n"), std::string::npos) << show.out;
    CliRun bibtex = Cli({"export", "bibtex", "paper.pro", "-"});
    EXPECT_EQ(bibtex.status, 0) << bibtex.err;
    EXPECT_EQ(bibtex.out.find("@article{Mueller88,"), 0u) << bibtex.out;
    EXPECT_NE(bibtex.out.find("doi = {10.1000/licht}"), std::string::npos) << bibtex.out;
}

// Export Project in a CSL style, by the tool and by the desktop program: the same bytes,
// with the DOI where the style puts it.
TEST_F(CliProjects, ProjectExportInACslStylePassesTheIdentifiers) {
    if (!testing_support::OnPath("pandoc"))
        GTEST_SKIP() << "pandoc is not installed (./build.sh installs it)";
    ExpectOut({"set", "refs.rdx", "--record", "1", "--doi", "10.1016/j.cell.2009.01.042"}, "");
    ExpectOut({"project-add", "paper.pro", "refs.rdx"}, "2\n");
    UseCslStyle("apa");
    setenv("REFDEXOR_CSL_STYLES", (std::string(REFDEX_TEST_DATA_DIR) + "/csl/styles").c_str(), 1);
    ExpectOut({"project-export", "paper.pro", "cli.txt", "--csl", "apa"}, "2\n");
    unsetenv("REFDEXOR_CSL_STYLES");
    std::string text = ReadBytes("cli.txt");
    EXPECT_NE(text.find("1234\x96"
                        "1239. https://doi.org/10.1016/j.cell.2009.01.042\r\nM\xFC"
                        "ller, H. (1988)."),
              std::string::npos)
        << text;
    projects::ProjectState project;
    fake.fileNames.Answer(dir.File("paper.pro"));
    projects::OpenProject(project, port);
    fake.fileNames.Answer(dir.File("desktop.txt"));
    projects::ExportProject(project, state, port);
    EXPECT_EQ(ReadBytes("desktop.txt"), text);
    ExpectError({"project-export", "paper.pro", "out.txt", "--csl", "apa", "--numbered"},
                "--numbered excludes --csl");
}

// Identifiers left beside references another program rewrote are never copied to the
// new ones: not from the database into a project, nor from a project into its export.
TEST_F(CliProjects, StaleIdentifiersStayBehind) {
    ExpectOut({"set", "refs.rdx", "--record", "1", "--doi", "10.1000/old"}, "");
    ExpectOut({"set", "refs.rdx", "--record", "2", "--doi", "10.1000/licht"}, "");
    ExpectOut({"project-add", "paper.pro", "refs.rdx"}, "2\n");
    testing_support::WriteDatabase("refs.rdx", {MakeRecord({.authors = "Other A", .year = "2001"}),
                                                testing_support::ReadDatabase("refs.rdx").at(1)});
    ExpectOut({"project-add", "paper.pro", "refs.rdx"}, "4\n");
    CliRun show = Cli({"show", "paper.pro"});
    EXPECT_EQ(show.out.find("DOI: 10.1000/old"), show.out.rfind("DOI: 10.1000/old")) << show.out;
    EXPECT_NE(show.out.find("DOI: 10.1000/old"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("DOI: 10.1000/licht"), show.out.rfind("DOI: 10.1000/licht")) << show.out;

    // Another program rewrites the project's first reference: its export is told so.
    std::vector<record::ReferenceRecord> records = testing_support::ReadDatabase("paper.pro");
    records[0] = MakeRecord({.authors = "Rewritten R", .year = "1999"});
    testing_support::WriteDatabase("paper.pro", records);
    if (!testing_support::OnPath("pandoc")) return;
    setenv("REFDEXOR_CSL_STYLES", (std::string(REFDEX_TEST_DATA_DIR) + "/csl/styles").c_str(), 1);
    CliRun exported = Cli({"project-export", "paper.pro", "-", "--csl", "apa"});
    unsetenv("REFDEXOR_CSL_STYLES");
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_NE(exported.err.find("warning: The identifiers of 1 reference in paper.pro-ids"),
              std::string::npos)
        << exported.err;
    EXPECT_EQ(exported.out.find("10.1000/old"), std::string::npos) << exported.out;
}
