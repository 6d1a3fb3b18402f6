// show, set and duplicates: the identifiers beside the records, from the command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"

using testing_support::ReadBytes;
using testing_support::TempDir;

namespace {

// Runs the program on one database in a temporary folder. Add and Set prepare records through the
// program itself, so the identifiers are written as a user's command would write them.
struct CliIdentifiers : ::testing::Test {
    TempDir dir;
    // Needs dir to be made first, so it must stay below it.
    std::string db = dir.File("refs.rdx");

    testing_support::ProgramRun Cli(const std::vector<std::string>& arguments) {
        return testing_support::RunProgram(REFDEXOR_CLI, arguments, dir.Path().string());
    }
    // An ASSERT in a helper leaves only the helper: the test is marked as failed but goes on with
    // its next line.
    void Add(const std::string& authors, const std::string& year, const std::string& title) {
        ASSERT_EQ(Cli({"add", db, "--authors", authors, "--year", year, "--title", title}).status, 0);
    }
    void Set(const std::vector<std::string>& options) {
        std::vector<std::string> arguments{"set", db};
        arguments.insert(arguments.end(), options.begin(), options.end());
        auto run = Cli(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
    }
};

}  // namespace

TEST_F(CliIdentifiers, SetThemAndShowPrintsThem) {
    Add("Smith J", "1990", "Effects of light");
    Set({"--record", "1", "--doi", "https://doi.org/10.1000/ABC", "--pmid", "123", "--url",
         "https://example.org/a", "--key", "Smith1990"});
    // The DOI is kept without its resolver address and in the case it was typed. Source shows the
    // fixed marks around the year, the only part of it this record has.
    EXPECT_EQ(
        Cli({"show", db}).out,
        "Authors: Smith J\nTitle: Effects of light\nJournal: \nYear: 1990\nJournalCopy: \nVolume: \nIssue: "
        "\nPages: \nEditor: \nPublisher: \nCity: \nAbstract: \nSource:  1990;:\nDOI: 10.1000/ABC\nPMID: "
        "123\nURL: https://example.org/a\nKey: Smith1990\n\n");
    // An option not given stays; an empty one clears its identifier.
    Set({"--record", "1", "--url", ""});
    std::string shown = Cli({"show", db, "--record", "1"}).out;
    // The URL line is gone altogether, not left empty: Key now follows PMID directly.
    EXPECT_NE(shown.find("DOI: 10.1000/ABC\nPMID: 123\nKey: Smith1990\n"), std::string::npos) << shown;
}

// A value the record may not take is refused with the reason, and nothing is written.
TEST_F(CliIdentifiers, SetRefusesWhatARecordMayNotTake) {
    Add("Smith J", "1990", "One");
    Add("Smith J", "1990", "Two");
    Set({"--record", "1", "--key", "Smith1990"});
    // The first case differs from record 1's key only in case, so keys are compared without it.
    // The last asks for the number just past the two records.
    const struct {
        std::vector<std::string> options;
        const char* reason;
    } cases[] = {
        {{"--record", "2", "--key", "smith1990"},
         "the key smith1990 is record 1's: a key names one reference"},
        {{"--record", "2", "--key", "Smith 1990"}, "--key: A key may hold no blank"},
        {{"--record", "2", "--pmid", "12a"}, "--pmid takes a PubMed number: digits only"},
        {{"--record", "2", "--doi", std::string(300, 'x')}, "--doi is longer than the 255 characters"},
        {{"--record", "3", "--doi", "10.1/x"}, "record 3 does not exist (the database holds 2)"},
    };
    // The identifiers live in a file of their own, named after the database with -ids added. It
    // exists by now because record 1 was given a key.
    std::string before = ReadBytes(db + "-ids");
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"set", db};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        auto run = Cli(arguments);
        EXPECT_EQ(run.status, 2) << c.reason;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(db + "-ids"), before) << c.reason;
    }
}

// Each rule finds its pair; two papers of one title with different DOIs are two.
TEST_F(CliIdentifiers, DuplicatesListsThePairsByEachRule) {
    Add("Adams A", "2001", "First paper");
    Add("Baker B", "2002", "Another paper");
    Set({"--record", "1", "--doi", "10.1000/XY"});
    // The same DOI as record 1's once the address is taken off and case is ignored.
    Set({"--record", "2", "--doi", "https://doi.org/10.1000/xy"});
    Add("Clark C", "2003", "Third");
    Add("Davis D", "2004", "Fourth");
    Set({"--record", "3", "--pmid", "555"});
    Set({"--record", "4", "--pmid", "555"});
    // Pairs with the next record although much differs: the umlaut, the initial, the second
    // author, and the case, hyphen and full stop of the title. What counts is the first author's
    // surname, the year and the words of the title.
    Add("M\xC3\xBCller H, Jones K", "1990", "The Cell-Cycle.");
    Add("Muller J", "1990", "the cell cycle");
    Add("Evans E", "2005", "Reply");
    Add("Evans E", "2005", "Reply");
    // Records 7 and 8 agree in author, year and title; their different DOIs alone keep them off
    // the list.
    Set({"--record", "7", "--doi", "10.1/one"});
    Set({"--record", "8", "--doi", "10.1/two"});
    auto run = Cli({"duplicates", db});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1\t2\tsame DOI\n3\t4\tsame PMID\n5\t6\tsame first author, year and title\n");
}

// Another program changed the title of record 2 behind the companion's back: each verb that
// reads the identifiers tells of the dropped entry once, on standard error, whether it read
// every record or stopped early; and none tells of it where nothing is stale.
TEST_F(CliIdentifiers, TheVerbsThatReadTheIdentifiersTellOfStaleOnesOnce) {
    for (const char* title : {"One", "Two", "Three"}) Add("Smith J", "1990", title);
    for (const char* record : {"1", "2", "3"})
        Set({"--record", record, "--doi", std::string("10.1000/") + record});
    // show and find each come in two forms, one that reads every record and one that can stop
    // early.
    const std::vector<std::vector<std::string>> verbs = {
        {"show", db},          {"show", db, "--record", "3"}, {"find", db, "Smith", "--all"},
        {"find", db, "Smith"}, {"export", "ris", db, "-"},
    };
    for (const auto& verb : verbs) EXPECT_EQ(Cli(verb).err, "") << verb[0];
    auto records = testing_support::ReadDatabase(db);
    record::SetField(records[1].Title, "Changed");
    // Rewrites the database alone. The -ids file stays as it was, so its entry for record 2 no
    // longer fits the title.
    testing_support::WriteDatabase(db, records);
    for (const auto& verb : verbs) {
        auto run = Cli(verb);
        EXPECT_EQ(run.status, 0) << verb[0];
        // Each of the five runs gives the same warning, so a verb that only reads leaves the stale
        // entry in the file for the next one to find. The number of arguments in the failure text
        // tells the two forms of show and of find apart.
        EXPECT_EQ(run.err,
                  "refdexor-cli: warning: The identifiers of 1 reference in " + db +
                      "-ids no longer matched their references (another program changed the database) "
                      "and were dropped.\n")
            << verb[0] << " " << verb.size();
    }
}
