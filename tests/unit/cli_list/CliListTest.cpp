// refdexor-cli list, run as the built program, against the lines the list window gets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"
#include "projects/ListViewLines.h"
#include "record/RecordText.h"
#include "record/ReferenceDatabase.h"

using testing_support::MakeRecord;
using testing_support::TempDir;

namespace {

struct CliList : ::testing::Test {
    TempDir dir;
    std::string database = dir.File("refs.rdx");

    testing_support::ProgramRun List(const std::string& fileName) const {
        return testing_support::RunProgram(REFDEXOR_CLI, {"list", fileName}, dir.Path().string());
    }
};

TEST_F(CliList, PrintsTheWindowsLinesInItsOrderNumberedFromOne) {
    testing_support::WriteDatabase(
        database, {MakeRecord({.authors = "Smith JM, Jones AB", .title = "Effects of light", .year = "1990"}),
                   MakeRecord({.authors = "\xE9mile A", .title = "Line one\r\nline two", .year = "87"}),
                   MakeRecord({}), MakeRecord({.authors = "*Anon", .title = "Editorial", .year = "1991"}),
                   MakeRecord({.authors = "adams C", .title = "T", .year = "2001"})});
    testing_support::ProgramRun run = List(database);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "3\t() : \n"
              "4\t*Anon(1991) : Editorial\n"
              "5\tadams C(2001) : T\n"
              "2\t\xC3\xA9mile A(87) : Line one\\r\\nline two\n"
              "1\tSmith JM(1990) : Effects of light\n");

    // The window is filled from the same lines.
    auto opened = record::OpenDatabase(database, record::DatabaseOpening::ReadOnly);
    std::string window;
    for (const platform::ListLine& line : projects::SortedListLines(*opened))
        window += std::to_string(line.record + 1) + "\t" + record::EscapedUtf8(line.text) + "\n";
    EXPECT_EQ(run.out, window);
}

TEST_F(CliList, AnEmptyDatabasePrintsNothing) {
    testing_support::WriteDatabase(database, {});
    testing_support::ProgramRun run = List(database);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

TEST_F(CliList, AMissingDatabaseIsAnError) {
    testing_support::ProgramRun run = List(dir.File("missing.rdx"));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("cannot open database"), std::string::npos) << run.err;
}

}  // namespace
