#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../styles/StyleFixture.h"
#include "RunProgram.h"
#include "TestFiles.h"

using testing_support::AuthorsOf;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

using CliRun = testing_support::ProgramRun;
using Names = std::vector<std::string>;

// The second reference stops at an upper-case header; its authors are kept.
const char* kReferences =
    "$a.Smith J/\r\n$t.Light/\r\n$y.1990/\r\n\r\n"
    "$a.M\xfcller K/$T.Lost/\r\n\r\n"
    "$a.Brown C/$t.Dark/$y.1992/\r\n";

struct CliConvertFixture : ::testing::Test {
    testing_support::TempDir dir;

    void SetUp() override {
        style_testing::WriteStyleFile(dir.File("refdexg.sty"),
                                      {style_testing::MakeStyle({.name = "DEFAULT", .descriptor = "A.T Y"}),
                                       style_testing::MakeStyle({.name = "TITLES", .descriptor = "T"})});
        WriteBytes(dir.File("refs.txt"), kReferences);
    }
    CliRun Cli(const std::vector<std::string>& arguments) {
        return testing_support::RunProgram(REFDEXOR_CLI, arguments, dir.Path().string());
    }
};

}  // namespace

TEST_F(CliConvertFixture, StoresEveryReferenceAndWritesThemInTheStyle) {
    CliRun run = Cli({"convert", "refs.txt", "refs.rdx", "--style", "DEFAULT"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Smith J.Light 1990\nM\xc3\xbcller K. \nBrown C.Dark 1992\n");
    EXPECT_EQ(AuthorsOf(dir.File("refs.rdx")), (Names{"Smith J", "M\xfcller K", "Brown C"}));

    // A second run appends; --out gets the bytes Batch Convert writes.
    run = Cli({"convert", "refs.txt", "refs.rdx", "--style-number", "1", "--out", "out.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), "Light\r\n\r\nDark\r\n");
    EXPECT_EQ(AuthorsOf(dir.File("refs.rdx")).size(), 6u);
}

// Standard error gets the count; lines skipped give status 1, the references are still
// stored. The file is read as UTF-8, a byte that is not UTF-8 as ANSI.
TEST_F(CliConvertFixture, SaysWhatItSkippedAndReadsUtf8) {
    const struct {
        const char* name;
        std::string text;
        int status;
        Names authors;
        std::string summary;
    } cases[] = {
        {"as written",
         kReferences,
         0,
         {"Smith J", "M\xfcller K", "Brown C"},
         "3 references converted, 0 lines skipped, 1 with an unrecognized header"},
        {"one a line in UTF-8",
         "$a.M\xc3\xbcller K/$t.T/\n$a.\xc3\x89mile B/$t.U/\n$a.Zhang W/\n",
         0,
         {"M\xfcller K", "\xc9mile B", "Zhang W"},
         "3 references converted, 0 lines skipped, 0 with an unrecognized header"},
        {"prose and references",
         "Dear Ann,\n$a.Smith J/\n$a.Jones K/\n\nYours\n",
         1,
         {"Smith J", "Jones K"},
         "2 references converted, 2 lines skipped, 0 with an unrecognized header"},
        {"prose only",
         "Dear Ann,\nnothing today.\n",
         1,
         {},
         "0 references converted, 2 lines skipped, 0 with an unrecognized header"},
    };
    for (const auto& c : cases) {
        WriteBytes(dir.File("in.txt"), c.text);
        std::string db = dir.File(std::string(c.name) + ".rdx");
        CliRun run = Cli({"convert", "in.txt", db, "--style", "DEFAULT"});
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
        EXPECT_EQ(run.err, "refdexor-cli: " + c.summary + "\n") << c.name;
        EXPECT_EQ(AuthorsOf(db), c.authors) << c.name;
    }
}

TEST_F(CliConvertFixture, UnusableInputEndsWithStatusTwoAndStoresNothing) {
    WriteBytes(dir.File("long.txt"), "$a.A/\n\n$t." + std::string(5000, 'x') + "/\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"convert", "missing.txt", "refs.rdx", "--style", "DEFAULT"}, "cannot open missing.txt"},
        // A folder opens for reading, but reading it fails.
        {{"convert", ".", "refs.rdx", "--style", "DEFAULT"}, "cannot open ."},
        {{"convert", "long.txt", "refs.rdx", "--style", "DEFAULT"},
         "reference 2 of long.txt is longer than 4096 characters: nothing was converted"},
        {{"convert", "refs.txt", "refs.rdx", "--style", "NONE"}, "no style is named NONE"},
        {{"convert", "refs.txt", "refs.rdx"}, "give --style NAME or --style-number N"},
    };
    for (const Case& c : cases) {
        CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.error;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "") << c.error;
        EXPECT_EQ(testing_support::FilesIn(dir.Path()), (Names{"long.txt", "refdexg.sty", "refs.txt"}))
            << c.error;
    }
}
