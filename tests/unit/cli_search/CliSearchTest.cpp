// refdexor-cli find, run as the built program, against Find in the desktop logic.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FakePort.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "record/AnsiText.h"
#include "search/Find.h"

using testing_support::MakeRecord;
using testing_support::TempDir;

namespace {

using CliRun = testing_support::ProgramRun;

CliRun RunCli(const std::vector<std::string>& arguments, const TempDir& dir) {
    return testing_support::RunProgram(REFDEXOR_CLI, arguments, dir.Path().string());
}

struct CliFindFixture : ::testing::Test {
    TempDir dir;
    std::string database = dir.File("refs.rdx");

    void SetUp() override {
        testing_support::WriteDatabase(
            database,
            {MakeRecord({.authors = "Smith J", .title = "A study of heart failure", .journal = "Lancet"}),
             MakeRecord({.authors = "Jones B", .title = "Kidney disease", .abstract = "Heart and kidney"}),
             MakeRecord({.authors = "M\xFCller K", .title = "\xC9tude du c\x9Cur", .journal = "Presse Med"}),
             MakeRecord({.authors = "Brown C", .title = "HEART in children", .journal = "BMJ"}),
             MakeRecord({.authors = "Green D", .title = "Liver", .abstract = "no heart here"}),
             MakeRecord({.authors = "Smith JA", .title = "Heart (review)", .journal = "N Engl J Med"})});
    }

    // Every record Find shows for this text, pressing Find again until "Sorry, Not found".
    // Empty when Find beeps at the expression.
    std::vector<long> FindHits(const std::string& expression, bool caseSensitive, bool searchAbstract,
                               bool& beeped) {
        fake::Port fake;
        platform::Port port = fake.Get();
        core::EditingState state;
        state.database = record::OpenDatabase(database);
        search::FindState find;
        std::vector<long> hits;
        while (hits.size() < 100) {
            fake.dialogs.Next<search::FindDialog>([&](search::FindDialog& d) {
                d.Find({expression, caseSensitive, searchAbstract});
            });
            search::RunFind(find, state, port);
            beeped = fake.messages.beeps > 0;
            if (beeped) return {};
            if (!fake.messages.shown.empty()) break;
            hits.push_back(state.CurrentRecord + 1);
        }
        return hits;
    }
};

std::string Lines(const std::vector<long>& numbers) {
    std::string text;
    for (long n : numbers) text += std::to_string(n) + "\n";
    return text;
}

}  // namespace

TEST_F(CliFindFixture, AgreesWithFindOnEveryExpressionAndOption) {
    const std::vector<std::string> expressions = {
        "heart",
        "HEART",
        "Heart",
        "kidney | liver",
        "heart & !kidney",
        "ja",
        "smith & (lancet | med)",
        "\xC3\xA9tude",
        "\xC3\x89tude",
        "c\xC5\x93ur",
        "(heart",
        "",
        "heart) ",
        "!",
        "heart|kidney&liver",
        "  heart",
        "j\na study",
    };
    for (const auto& utf8 : expressions) {
        std::string expression = record::Utf8ToAnsi(utf8);
        for (bool caseSensitive : {false, true}) {
            for (bool searchAbstract : {false, true}) {
                SCOPED_TRACE(utf8 + (caseSensitive ? " case-sensitive" : "") +
                             (searchAbstract ? " abstract" : ""));
                bool beeped = false;
                std::vector<long> hits = FindHits(expression, caseSensitive, searchAbstract, beeped);
                // What Find beeps at is a usage error for a script.
                int noMatch = beeped ? 2 : 1;
                std::vector<std::string> arguments = {"find", database, utf8, "--all"};
                if (caseSensitive) arguments.push_back("--case-sensitive");
                if (searchAbstract) arguments.push_back("--abstract");
                CliRun all = RunCli(arguments, dir);
                EXPECT_EQ(all.out, Lines(hits));
                EXPECT_EQ(all.status, hits.empty() ? noMatch : 0);

                arguments.erase(arguments.begin() + 3);
                CliRun first = RunCli(arguments, dir);
                EXPECT_EQ(first.out, hits.empty() ? "" : Lines({hits.front()}));
                EXPECT_EQ(first.status, hits.empty() ? noMatch : 0);
            }
        }
    }
}

TEST_F(CliFindFixture, ReportsWhatItCannotDo) {
    // A wrong expression is a usage error, whether or not some record matches a part of it.
    for (const char* expression : {"(heart", "heart)", "(nomatch"}) {
        CliRun unbalanced = RunCli({"find", database, expression, "--all"}, dir);
        EXPECT_EQ(unbalanced.status, 2) << expression;
        EXPECT_EQ(unbalanced.out, "") << expression;
        EXPECT_EQ(unbalanced.err, "refdexor-cli: the parentheses of the expression do not balance\n")
            << expression;
    }

    CliRun missing = RunCli({"find", dir.File("none.rdx"), "heart"}, dir);
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot open database"), std::string::npos);

    CliRun tooLong = RunCli({"find", database, std::string(90, 'x')}, dir);
    EXPECT_EQ(tooLong.status, 2);
    EXPECT_NE(tooLong.err.find("longer than 89"), std::string::npos);
    EXPECT_EQ(RunCli({"find", database, std::string(89, 'x')}, dir).status, 1);

    EXPECT_EQ(RunCli({"find", database}, dir).status, 2);
}
