#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"
#include "core/FixedText.h"
#include "core/RecordText.h"

using testing_support::AuthorsOf;
using testing_support::ReadBytes;
using testing_support::TempDir;

namespace {

using CliRun = testing_support::ProgramRun;

struct CliImportFixture : ::testing::Test {
    TempDir dir;

    CliRun Cli(const std::vector<std::string>& arguments) {
        return testing_support::RunProgram(REFDEXOR_CLI, arguments, dir.Path().string());
    }
    std::string Example(const std::string& folder) {
        std::string base = std::string(REFDEX_TEST_DATA_DIR) + "/import/" + folder + "/download.";
        for (const char* format : {"nlm", "psyclit", "brs"})
            if (std::filesystem::exists(base + format)) return base + format;
        throw std::runtime_error("no download in " + folder);
    }
};

}  // namespace

TEST_F(CliImportFixture, CreatesTheDatabaseThenAppendsToIt) {
    std::string db = dir.File("refs.rdx");
    CliRun first = Cli({"import", "nlm", Example("nlm-worked-example"), db});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "2\n");
    EXPECT_EQ(AuthorsOf(db), (std::vector<std::string>{"Smith J, Jones KL", "Brown A"}));
    std::string before = ReadBytes(db);

    CliRun second = Cli({"import", "brs", Example("brs-worked-example"), db});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "1\n");
    std::string after = ReadBytes(db);
    ASSERT_EQ(after.size(), 3 * core::kReferenceRecordSize);
    EXPECT_EQ(after.substr(0, before.size()), before);

    CliRun third = Cli({"import", "psyclit", Example("psyclit-worked-example"), db});
    EXPECT_EQ(third.out, "2\n");
    EXPECT_EQ(AuthorsOf(db), (std::vector<std::string>{"Smith J, Jones KL", "Brown A", "Smith J, Jones KL",
                                                       "Smith JA, Jones K", "Brown A"}));
}

TEST_F(CliImportFixture, StoresTheSameRecordsAsTheCommand) {
    // Same bytes as the golden records of the worked example, which the command's tests check.
    std::string db = dir.File("refs.rdx");
    Cli({"import", "nlm", Example("nlm-worked-example"), db});
    std::string shown;
    for (const auto& record : testing_support::ReadDatabase(db)) shown += core::RecordText(record);
    EXPECT_EQ(shown,
              ReadBytes(std::string(REFDEX_TEST_DATA_DIR) + "/import/nlm-worked-example/expected.txt"));
}

TEST_F(CliImportFixture, AnEmptyDownloadCreatesAnEmptyDatabase) {
    testing_support::WriteBytes(dir.File("empty.lit"), "");
    CliRun run = Cli({"import", "nlm", dir.File("empty.lit"), dir.File("new")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "0\n");
    EXPECT_EQ(ReadBytes(dir.File("new")), "");
}

TEST_F(CliImportFixture, RefusesBadArgumentsWithStatusTwo) {
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"import", "nlm", dir.File("missing.lit"), dir.File("db.rdx")}, "cannot open download"},
        {{"import", "medline", Example("nlm-worked-example"), dir.File("db.rdx")}, "FORMAT"},
        {{"import", "nlm", Example("nlm-worked-example")}, "DB"},
        {{"import", "nlm", Example("nlm-worked-example"), dir.Path().string()}, "cannot open database"},
        // A name the system cannot even look up is reported, not a crash.
        {{"import", "nlm", Example("nlm-worked-example"), dir.File(std::string(300, 'x')) + "/db.rdx"},
         "cannot open database"},
    };
    for (const auto& c : cases) {
        CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments.at(1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("db.rdx")));
}
