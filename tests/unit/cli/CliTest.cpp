#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"
#include "record/FixedText.h"
#include "record/ReferenceRecord.h"

using testing_support::ReadBytes;
using testing_support::ReadDatabase;
using testing_support::TempDir;

namespace {

using CliRun = testing_support::ProgramRun;

struct Cli : ::testing::Test {
    TempDir dir;
    std::string db = dir.File("refs.rdx");

    CliRun Call(const std::vector<std::string>& arguments) const {
        return testing_support::RunProgram(REFDEXOR_CLI, arguments, dir.Path().string());
    }
    // Expects a usage or file error: status 2, nothing on standard output, one line on standard error.
    void ExpectError(const std::vector<std::string>& arguments, const std::string& part) const {
        CliRun run = Call(arguments);
        EXPECT_EQ(run.status, 2) << arguments.at(0);
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
    }
};

const char* const kShownFirst =
    "Authors: M\xC3\xBCller H, Smith J\n"
    "Title: Line one\\r\\nline two\n"
    "Journal: J Biol Chem\n"
    "Year: 1990\n"
    "JournalCopy: J Biol Chem\n"
    "Volume: 265\n"
    "Issue: 3\n"
    "Pages: 1234-9\n"
    "Editor: \n"
    "Publisher: \n"
    "City: \n"
    "Abstract: a \\\\ b\n"
    "Source: J Biol Chem 1990;265(3):1234-9\n"
    "\n";

const char* const kShownSecond =
    "Authors: \n"
    "Title: Textbook\n"
    "Journal: \n"
    "Year: \n"
    "JournalCopy: \n"
    "Volume: \n"
    "Issue: \n"
    "Pages: \n"
    "Editor:  \n"
    "Publisher: Wiley\n"
    "City: New York\n"
    "Abstract: \n"
    "Source: \n"
    "\n";

}  // namespace

TEST_F(Cli, AddShowAndCount) {
    CliRun first = Call({"add", db, "--authors", "M\xC3\xBCller H, Smith J", "--title",
                         "Line one\r\nline two", "--journal", "J Biol Chem", "--year", "1990", "--volume",
                         "265", "--issue", "3", "--pages", "1234-9", "--abstract", "a \\ b"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "1\n");
    CliRun second = Call(
        {"add", db, "--title", "Textbook", "--editor", " ", "--publisher", "Wiley", "--city", "New York"});
    EXPECT_EQ(second.out, "2\n");

    // The record holds ANSI text: the u-umlaut is one byte.
    auto records = ReadDatabase(db);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(record::FieldText(records[0].Authors), "M\xFCller H, Smith J");
    EXPECT_EQ(std::filesystem::file_size(db), 2 * record::kReferenceRecordSize);

    EXPECT_EQ(Call({"count", db}).out, "2\n");
    EXPECT_EQ(Call({"show", db}).out, std::string(kShownFirst) + kShownSecond);
    CliRun one = Call({"show", db, "--record", "2"});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, kShownSecond);
}

TEST_F(Cli, AddCutsEveryValueToItsField) {
    const std::string journal(300, 'j');
    CliRun run = Call({"add",         db,
                       "--authors",   std::string(400, 'a'),
                       "--title",     std::string(600, 't'),
                       "--journal",   journal,
                       "--year",      "199012",
                       "--volume",    "12345",
                       "--issue",     "12345",
                       "--pages",     std::string(12, 'p'),
                       "--editor",    std::string(90, 'e'),
                       "--publisher", std::string(70, 'u'),
                       "--city",      std::string(50, 'c'),
                       "--abstract",  std::string(4000, 'x')});
    ASSERT_EQ(run.status, 0) << run.err;
    const record::ReferenceRecord r = ReadDatabase(db).at(0);
    EXPECT_EQ(record::FieldText(r.Authors), std::string(350, 'a'));
    EXPECT_EQ(record::FieldText(r.Title), std::string(511, 't'));
    EXPECT_EQ(record::FieldText(r.Journal), std::string(255, 'j'));
    EXPECT_EQ(record::FieldText(r.JournalCopy), std::string(40, 'j'));
    EXPECT_EQ(record::FieldText(r.Year), "1990");
    EXPECT_EQ(record::FieldText(r.Volume), "1234");
    EXPECT_EQ(record::FieldText(r.Issue), "1234");
    EXPECT_EQ(record::FieldText(r.Pages), std::string(10, 'p'));
    EXPECT_EQ(record::FieldText(r.Editor), std::string(80, 'e'));
    EXPECT_EQ(record::FieldText(r.Publisher), std::string(60, 'u'));
    EXPECT_EQ(record::FieldText(r.City), std::string(40, 'c'));
    EXPECT_EQ(record::FieldText(r.Abstract), std::string(3072, 'x'));
}

TEST_F(Cli, ErrorsEndWithStatusTwoAndOneLine) {
    ExpectError({"count", dir.File("missing.rdx")}, "missing.rdx");
    ExpectError({"show", dir.File("missing.rdx")}, "missing.rdx");
    ExpectError({"count"}, "DB");
    ExpectError({"frobnicate"}, "unknown verb frobnicate");
    ExpectError({"add", dir.Path().string()},
                "cannot open database " + dir.Path().string() + ": Is a directory");
    ExpectError({"add", dir.File(std::string(300, 'n') + ".rdx")}, "cannot open");
    Call({"add", db, "--title", "only"});
    ExpectError({"show", db, "--record", "0"}, "record 0");
    ExpectError({"show", db, "--record", "2"}, "record 2");
    ExpectError({"show", db, "--record", "x"}, "--record");

    // A full database takes no more: nothing is written.
    std::filesystem::resize_file(
        db, static_cast<std::uintmax_t>(record::kMaxRecords) * record::kReferenceRecordSize);
    ExpectError({"add", db, "--title", "one too many"}, "full");
    EXPECT_EQ(std::filesystem::file_size(db),
              static_cast<std::uintmax_t>(record::kMaxRecords) * record::kReferenceRecordSize);
}

TEST_F(Cli, EveryVerbHasHelp) {
    for (const char* verb : {"add", "show", "count"}) {
        CliRun run = Call({verb, "--help"});
        EXPECT_EQ(run.status, 0) << verb;
        EXPECT_NE(run.out.find("DB"), std::string::npos) << verb;
    }
}

TEST_F(Cli, AnOutputThatCannotBeWrittenIsAFailure) {
    Call({"add", db, "--title", "Textbook"});
    // Each verb's output, large or a single line, into a device that takes nothing.
    const std::vector<std::vector<std::string>> verbs = {
        {"show", db}, {"count", db}, {"find", db, "Textbook"}, {"--help"}, {"--version"}};
    for (const auto& verb : verbs) {
        std::string command = "exec \"$0\"";
        for (std::size_t i = 0; i < verb.size(); ++i) command += " \"$" + std::to_string(i + 1) + "\"";
        std::vector<std::string> arguments = {"-c", command + " > /dev/full", REFDEXOR_CLI};
        arguments.insert(arguments.end(), verb.begin(), verb.end());
        CliRun run = testing_support::RunProgram("/bin/sh", arguments, dir.Path().string());
        EXPECT_EQ(run.status, 2) << verb.at(0);
        EXPECT_EQ(run.err, "refdexor-cli: cannot write the output: No space left on device\n") << verb.at(0);
    }
}

TEST_F(Cli, TellsItsVersion) {
    CliRun run = Call({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "refdexor-cli " REFDEX_VERSION "\n");
}

TEST_F(Cli, CountsOnlyWholeRecordsAndWritesNothingToAFileOfPartRecords) {
    Call({"add", db});
    testing_support::WriteBytes(db, ReadBytes(db) + "partial");
    std::string before = ReadBytes(db);
    EXPECT_EQ(Call({"count", db}).out, "1\n");
    ExpectError({"add", db}, db + " is not a whole number of records");
    EXPECT_EQ(ReadBytes(db), before);
    // A text file is no database: it is left as it is.
    std::string notes = dir.File("notes.txt");
    std::string lines;
    for (int i = 1; i <= 2000; ++i) lines += std::to_string(i) + "\n";
    testing_support::WriteBytes(notes, lines);
    ExpectError({"add", notes, "--authors", "Oops"}, "not a whole number of records");
    EXPECT_EQ(ReadBytes(notes), lines);
}
