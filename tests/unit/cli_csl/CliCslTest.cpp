// refdexor-cli in the CSL styles copied into the test data, as a user runs it: a dozen
// records of every kind in the eight most used styles, against what each style guide
// writes, and the errors of a style that cannot be had.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"
#include "record/ReferenceRecord.h"

namespace {

namespace fs = std::filesystem;
using testing_support::MakeRecord;
using testing_support::ProgramRun;
using testing_support::ReadBytes;

// Holds three folders used below: styles, the expected output of each style, and broken styles.
const fs::path kCslData = fs::path(REFDEX_TEST_DATA_DIR) / "csl";

// Makes an author list of any length without repeating a name in the lengths used here. Surnames
// come round every 5 names and first initials every 26, so a pair returns only after 130. Many(7)
// gives Adams AB, Baker BB, Clark CB, Davis DB, Evans EB, Adams FB, Baker GB; a count of 0 gives
// an empty string.
std::string Many(int count) {
    const char* const surnames[] = {"Adams", "Baker", "Clark", "Davis", "Evans"};
    std::string names;
    for (int n = 0; n < count; ++n) {
        if (n > 0) names += ", ";
        // The sum of a character and a number is an int, which a string cannot be joined with,
        // hence the cast.
        names += std::string(surnames[n % 5]) + " " + static_cast<char>('A' + n % 26) + "B";
    }
    return names;
}

// A dozen records: articles with 1, 2, 3, 7 and 25 authors, one without issue, pages
// written short, a chapter with editors, a whole book, a book without city, a body as
// author, accented names and a title that is a question. Two share their first
// author and year, which author-date styles tell apart (1990a, 1990b).
std::vector<record::ReferenceRecord> GoldenRecords() {
    // The order is part of the tests: records are asked for by their place (2, 8, 12, 13), and the
    // numbered styles print that place. A record put in the middle would shift the numbers in the
    // tests and in the expected files. The text is ANSI, one byte for each accented letter. One
    // name is split into two literals because a hex escape takes in every hex digit after it, and
    // the e that follows is one.
    return {
        MakeRecord({.authors = "Smith JM",
                    .title = "Effects of light on cell growth",
                    .journal = "J Biol Chem",
                    .year = "1990",
                    .volume = "265",
                    .issue = "1",
                    .pages = "123-30"}),
        MakeRecord({.authors = "Smith JM, Jones AB",
                    .title = "Light and the circadian clock",
                    .journal = "Nature",
                    .year = "1990",
                    .volume = "343",
                    .issue = "6",
                    .pages = "45-7"}),
        MakeRecord({.authors = "Brown C, Green D, White E",
                    .title = "Growth factors in wound healing",
                    .journal = "Lancet",
                    .year = "2001",
                    .volume = "357",
                    .issue = "9262",
                    .pages = "1021-5"}),
        MakeRecord({.authors = Many(7),
                    .title = "A randomized trial of early treatment",
                    .journal = "N Engl J Med",
                    .year = "2015",
                    .volume = "372",
                    .issue = "4",
                    .pages = "301-10"}),
        MakeRecord({.authors = Many(25),
                    .title = "Genome-wide association study of height",
                    .journal = "Nat Genet",
                    .year = "2010",
                    .volume = "42",
                    .issue = "11",
                    .pages = "949-60"}),
        MakeRecord({.authors = "Smith JM",
                    .title = "Blood pressure in the elderly",
                    .journal = "BMJ",
                    .year = "1990",
                    .volume = "290",
                    .pages = "1-6"}),
        MakeRecord({.authors = "Wilson K, Moore L",
                    .title = "Kidney function after surgery",
                    .journal = "Kidney Int",
                    .year = "1998",
                    .volume = "54",
                    .issue = "3",
                    .pages = "1234-9"}),
        MakeRecord({.authors = "Smith JM, Jones AB",
                    .title = "Sleep and memory",
                    .journal = "Principles of neurology",
                    .year = "1987",
                    .pages = "93-113",
                    .editor = "Adams RD, Victor M",
                    .publisher = "McGraw-Hill",
                    .city = "New York"}),
        MakeRecord({.authors = "Guyton AC, Hall JE",
                    .title = "Textbook of medical physiology",
                    .year = "2000",
                    .editor = " ",
                    .publisher = "Saunders",
                    .city = "Philadelphia"}),
        MakeRecord({.authors = "Harris T",
                    .title = "Statistics for clinicians",
                    .year = "2011",
                    .editor = " ",
                    .publisher = "Springer"}),
        MakeRecord({.authors = "World Health Organization",
                    .title = "Global report on diabetes",
                    .journal = "Bull World Health Organ",
                    .year = "2016",
                    .volume = "94",
                    .issue = "3",
                    .pages = "158-9"}),
        MakeRecord({.authors = "M\xFCller K, Lef\xE8vre J, N\xFA\xF1"
                               "ez A",
                    .title = "Cr\xE8me de la cr\xE8me of cardiology",
                    .journal = "Eur Heart J",
                    .year = "2005",
                    .volume = "26",
                    .issue = "2",
                    .pages = "110-5"}),
        MakeRecord({.authors = "Young P",
                    .title = "Is screening worth it?",
                    .journal = "JAMA",
                    .year = "2020",
                    .volume = "323",
                    .issue = "8",
                    .pages = "701-2"}),
    };
}

// Each name serves twice, as the value of --csl and as the name of a file in the expected folder,
// so a style added here needs its text file there.
const char* const kStyles[] = {"apa",
                               "vancouver",
                               "nature",
                               "ieee",
                               "chicago-author-date",
                               "harvard-cite-them-right",
                               "american-medical-association",
                               "the-lancet"};

// Sets the environment of the test process, which each program it starts inherits, and puts the
// golden records into refs.rdx. The variables outlive a test unless they are removed, so TearDown
// clears them for whatever runs next in the same process.
struct CliCslTest : ::testing::Test {
    testing_support::TempDir dir{true};

    void SetUp() override {
        // A skip in SetUp returns at once and the test body is not run. TearDown still is, which
        // does no harm: unsetting a variable that is not set is no error.
        if (!testing_support::OnPath("pandoc"))
            GTEST_SKIP() << "pandoc is not installed (./build.sh installs it)";
        // The styles of the test data only, whatever this machine has installed.
        setenv("REFDEXOR_CSL_STYLES", (kCslData / "styles").c_str(), 1);
        // Styles are also looked for in refdexor/styles below this folder, so it is moved into the
        // temporary one, away from the user's own styles.
        setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
        testing_support::WriteDatabase(dir.File("refs.rdx"), GoldenRecords());
    }
    void TearDown() override {
        unsetenv("REFDEXOR_CSL_STYLES");
        unsetenv("XDG_DATA_HOME");
        // Only the last test sets this one. Clearing it here covers that test's early ends too,
        // and keeps the other tests on the real pandoc.
        unsetenv("REFDEXOR_PANDOC");
    }
    // Runs in the temporary folder, which is why the tests can name the database simply as
    // refs.rdx.
    ProgramRun Cli(const std::vector<std::string>& arguments) {
        return testing_support::RunProgram(REFDEXOR_CLI, arguments, dir.Path().string());
    }
    // For runs that must succeed. The check is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value; after a failure the caller goes on with whatever was printed.
    std::string Out(const std::vector<std::string>& arguments) {
        ProgramRun run = Cli(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }
};

TEST_F(CliCslTest, EveryRecordInTheEightMostUsedStylesWithItsCitations) {
    for (const char* style : kStyles) {
        // Three runs are joined under headings into one text, so a single file for each style
        // holds its reference list, its citations and, from mode 2, its narrative citations.
        std::string written = "references:\n" + Out({"format", "refs.rdx", "--csl", style}) + "citations:\n" +
                              Out({"cite", "refs.rdx", "--csl", style}) + "narrative citations:\n" +
                              Out({"cite", "refs.rdx", "--csl", style, "--mode", "2"});
        EXPECT_EQ(written, ReadBytes((kCslData / "expected" / (std::string(style) + ".txt")).string()))
            << style;
    }
}

// A numbered style gives a record alone the number of its place in the database.
TEST_F(CliCslTest, OneRecordIsWrittenAloneWithItsNumber) {
    // The record is formatted alone and still gets 13, not 1. The literal is broken after the en
    // dash because the 2 that follows would be read as part of the hex escape; the other expected
    // texts are split for the same reason.
    EXPECT_EQ(Out({"format", "refs.rdx", "--csl", "vancouver", "--record", "13"}),
              "13. Young P. Is screening worth it? JAMA. 2020;323(8):701\xE2\x80\x93"
              "2.\n");
    // An author-date style has no number to give, so the place in the database does not show.
    EXPECT_EQ(Out({"cite", "refs.rdx", "--csl", "apa", "--record", "13"}), "(Young, 2020)\n");
    EXPECT_EQ(Out({"cite", "refs.rdx", "--csl", "vancouver", "--record", "13"}), "(13)\n");
    EXPECT_EQ(Out({"format", "refs.rdx", "--csl", "ieee", "--record", "2"}),
              "[2] J. M. Smith and A. B. Jones, \xE2\x80\x9CLight and the circadian clock,\xE2\x80\x9D "
              "Nature, vol. "
              "343, no. 6, pp. 45\xE2\x80\x93"
              "7, 1990.\n");
    // The caret stands before a number that the style sets as a superscript.
    EXPECT_EQ(Out({"cite", "refs.rdx", "--csl", "nature", "--record", "12"}), "^12\n");
}

TEST_F(CliCslTest, ADependentStyleWritesAsItsParentInItsOwnLanguage) {
    EXPECT_EQ(
        Out({"format", "refs.rdx", "--csl", "springer-vancouver-brackets", "--record", "8"}),
        "8. Smith JM, Jones AB. Sleep and memory. In: Adams RD, Victor M, editors. Principles of neurology. "
        "New York: McGraw-Hill; 1987. p. 93\xE2\x80\x93"
        "113.\n");
    // The same record in the same layout as above; only the terms change, editors to Herausgeber
    // and p. to S.
    EXPECT_EQ(Out({"format", "refs.rdx", "--csl", "heilberufescience", "--record", "8"}),
              "8. Smith JM, Jones AB. Sleep and memory. In: Adams RD, Victor M, Herausgeber. Principles of "
              "neurology. New "
              "York: McGraw-Hill; 1987. S. 93\xE2\x80\x93"
              "113.\n");
}

TEST_F(CliCslTest, TheStylesAreListedAndSearched) {
    // Each line is the name that --csl takes, a tab and the title. The search finds the word in
    // either of two styles, one of them dependent.
    EXPECT_EQ(Out({"styles", "--csl", "--search", "vancouver"}),
              "springer-vancouver-brackets\tSpringer - Vancouver (brackets)\nvancouver\tVancouver\n");
    std::string all = Out({"styles", "--csl"});
    // Ten lines: the eight of kStyles and the two dependent styles used above. A style added to
    // the test data changes this number.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 10);
    EXPECT_EQ(all.substr(0, all.find('\n')),
              "american-medical-association\tAmerican Medical Association 11th edition");
}

TEST_F(CliCslTest, AStyleThatCannotBeHadEndsTheVerbWithItsNameAndTheReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // A style can be given as the path of a file as well as by name.
    std::string notStyle = (kCslData / "broken" / "not-a-style.csl").string();
    std::string half = (kCslData / "broken" / "half-a-style.csl").string();
    // These messages are compared whole. The first names the places searched, the user's folder
    // before the one from REFDEXOR_CSL_STYLES.
    const Case cases[] = {
        {{"format", "refs.rdx", "--csl", "no-such-style"},
         "refdexor-cli: no-such-style: no such CSL style in " + dir.File("data") + "/refdexor/styles, " +
             (kCslData / "styles").string() + " or its dependent folder\n"},
        {{"cite", "refs.rdx", "--csl", notStyle, "--record", "1"},
         "refdexor-cli: " + notStyle + ": is not a CSL style (no <style> of the CSL namespace)\n"},
        {{"format", "refs.rdx", "--csl", "apa", "--style", "APA"}, "refdexor-cli: --style excludes --csl\n"},
    };
    for (const Case& c : cases) {
        ProgramRun run = Cli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.error;
        EXPECT_EQ(run.err, c.error);
        // Nothing may reach standard output, so a caller never takes part of a list for the whole.
        EXPECT_EQ(run.out, "");
    }
    // The processor's own reason for a style it cannot read.
    ProgramRun run = Cli({"format", "refs.rdx", "--csl", half});
    EXPECT_EQ(run.status, 2);
    // Only the beginning is fixed, since the rest is the processor's wording. rfind from position
    // 0 can match at the start alone. The style goes by its file name without folder or extension.
    EXPECT_EQ(run.err.rfind("refdexor-cli: half-a-style: ", 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");

    // Replaces the pandoc to run by a path where there is none; the message must repeat that path.
    setenv("REFDEXOR_PANDOC", "/nonexistent/pandoc", 1);
    run = Cli({"format", "refs.rdx", "--csl", "apa"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "refdexor-cli: CSL styles are formatted by /nonexistent/pandoc, which is not installed (Debian "
              "package "
              "pandoc)\n");
}

}  // namespace
