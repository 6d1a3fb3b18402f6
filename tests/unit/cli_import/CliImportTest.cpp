#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Killing.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "record/FixedText.h"
#include "record/RecordText.h"
#include "styles/StyleFile.h"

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

    // The examples are the same papers in each format: they are stored again only when asked.
    CliRun second = Cli({"import", "brs", "--keep-duplicates", Example("brs-worked-example"), db});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "1\n");
    std::string after = ReadBytes(db);
    ASSERT_EQ(after.size(), 3 * record::kReferenceRecordSize);
    EXPECT_EQ(after.substr(0, before.size()), before);

    CliRun third = Cli({"import", "psyclit", "--keep-duplicates", Example("psyclit-worked-example"), db});
    EXPECT_EQ(third.out, "2\n");
    EXPECT_EQ(AuthorsOf(db), (std::vector<std::string>{"Smith J, Jones KL", "Brown A", "Smith J, Jones KL",
                                                       "Smith JA, Jones K", "Brown A"}));
}

// A download imported twice leaves each paper once: the second import says which it found.
TEST_F(CliImportFixture, AReferenceTheDatabaseHoldsIsSkippedAndNamed) {
    std::string db = dir.File("refs.rdx");
    ASSERT_EQ(Cli({"import", "nlm", Example("nlm-worked-example"), db}).status, 0);
    std::string before = ReadBytes(db);
    CliRun again = Cli({"import", "nlm", "--verbose", Example("nlm-worked-example"), db});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "0\n");
    EXPECT_NE(again.err.find(":1: already in the database as record 1 (same first author, year and title)\n"),
              std::string::npos)
        << again.err;
    EXPECT_NE(again.err.find("refdexor-cli: 0 records imported, 2 already in the database\n"),
              std::string::npos)
        << again.err;
    EXPECT_EQ(ReadBytes(db), before);
    // The same paper from another service (BRS) is found too.
    CliRun brs = Cli({"import", "brs", Example("brs-worked-example"), db});
    EXPECT_NE(brs.err.find("0 records imported, 1 already in the database"), std::string::npos) << brs.err;
    EXPECT_EQ(Cli({"import", "nlm", "--keep-duplicates", Example("nlm-worked-example"), db}).out, "2\n");
}

// Each reference found again is named by the first line of its own entry, whether the
// format ends an entry with a line of its own or only by beginning the next one.
TEST_F(CliImportFixture, AReferenceFoundAgainIsNamedByItsEntrysFirstLine) {
    const struct {
        const char* format;
        const char* download;
        long first, second;
    } cases[] = {
        {"nlm",
         "PMID- 101\nAU  - Smith J\nTI  - Effects of light.\nDP  - 1990\n\n"
         "PMID- 102\nAU  - Brown A\nTI  - Second paper.\nDP  - 1989\n",
         1, 6},
        {"nlm",
         "UI  - 101\nAU  - Smith J\nTI  - Effects of light.\nSO  - J Biol Chem 1990;265:1-2\n\n"
         "UI  - 102\nAU  - Brown A\nTI  - Second paper.\nSO  - Lancet 1989;2:55-7\n",
         1, 6},
        {"psyclit",
         "TI: A study of memory\nAU: Smith,-John-A.\nJN: Memory; 1990 Feb Vol 9(1) 3-15\n"
         "TI: Second study\nAU: Brown,-Ann\nJN: Memory; 1991 Mar Vol 12(2) 100-110\n",
         1, 4},
        {"ris",
         "TY  - JOUR\nAU  - Smith, J\nTI  - Effects of light\nPY  - 1990\nER  - \n\n"
         "TY  - JOUR\nAU  - Brown, A\nTI  - Second paper\nPY  - 1989\nER  - \n",
         1, 7},
        {"bibtex",
         "@article{smith1990,\n  author = {Smith, J},\n  title = {Effects of light},\n"
         "  year = {1990}\n}\n\n@article{brown1989,\n  author = {Brown, A},\n"
         "  title = {Second paper},\n  year = {1989}\n}\n",
         1, 7},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + ": " + c.download);
        std::string download = dir.File("download.txt");
        std::string db = dir.File("refs" + std::to_string(++run) + ".rdx");
        testing_support::WriteBytes(download, c.download);
        ASSERT_EQ(Cli({"import", c.format, download, db}).out, "2\n");
        CliRun again = Cli({"import", c.format, "--verbose", download, db});
        EXPECT_EQ(again.out, "0\n") << again.err;
        for (auto [line, record] : {std::pair{c.first, 1}, std::pair{c.second, 2}})
            EXPECT_NE(again.err.find(download + ":" + std::to_string(line) +
                                     ": already in the database as record " + std::to_string(record) + " ("),
                      std::string::npos)
                << again.err;
    }
}

TEST_F(CliImportFixture, StoresTheSameRecordsAsTheCommand) {
    // Same bytes as the golden records of the worked example, which the command's tests check.
    std::string db = dir.File("refs.rdx");
    Cli({"import", "nlm", Example("nlm-worked-example"), db});
    std::string shown;
    for (const auto& record : testing_support::ReadDatabase(db)) shown += record::RecordText(record);
    EXPECT_EQ(shown,
              ReadBytes(std::string(REFDEX_TEST_DATA_DIR) + "/import/nlm-worked-example/expected.txt"));
}

// A download without a record is not what the user took it for: status 1, and why.
TEST_F(CliImportFixture, ADownloadWithoutARecordSaysSo) {
    const struct {
        const char* name;
        const char* format;
        std::string bytes;
        std::string report;
    } cases[] = {
        {"empty", "nlm", "", "0 records imported"},
        {"prose", "ris", "Dear colleague,\nthe references follow.\n", "0 records imported"},
        {"entries without fields", "bibtex", "@misc{a, note = {x}}\n@misc{b}\n",
         "0 records imported, 2 entries skipped (2 without fields)"},
    };
    for (const auto& c : cases) {
        testing_support::WriteBytes(dir.File("download"), c.bytes);
        std::string db = dir.File(std::string(c.name) + ".rdx");
        CliRun run = Cli({"import", c.format, dir.File("download"), db});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.out, "0\n") << c.name;
        EXPECT_NE(run.err.find(c.report + "\n"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("no reference found in " + dir.File("download")), std::string::npos)
            << run.err;
        EXPECT_EQ(ReadBytes(db), "") << c.name;
    }
}

TEST_F(CliImportFixture, RefusesBadArgumentsWithStatusTwo) {
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"import", "nlm", dir.File("missing.lit"), dir.File("db.rdx")},
         "cannot open download " + dir.File("missing.lit") + ": No such file or directory"},
        {{"import", "nlm", dir.Path().string(), dir.File("db.rdx")},
         "cannot open download " + dir.Path().string() + ": Is a directory"},
        {{"import", "medline", Example("nlm-worked-example"), dir.File("db.rdx")}, "FORMAT"},
        {{"import", "nlm", Example("nlm-worked-example")}, "DB"},
        {{"import", "nlm", Example("nlm-worked-example"), dir.Path().string()},
         "cannot open database " + dir.Path().string() + ": Is a directory"},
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

TEST_F(CliImportFixture, ADashReadsTheDownloadFromStandardInput) {
    std::string db = dir.File("refs.rdx");
    std::vector<std::string> arguments = {"-c", "exec \"$0\" import nlm - \"$1\" < \"$2\"", REFDEXOR_CLI, db,
                                          Example("nlm-worked-example")};
    CliRun piped = testing_support::RunProgram("/bin/sh", arguments, dir.Path().string());
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, "2\n");
    std::string fromInput = ReadBytes(db);
    std::filesystem::remove(db);
    Cli({"import", "nlm", Example("nlm-worked-example"), db});
    EXPECT_EQ(fromInput, ReadBytes(db));
}

// Standard input is read a block at a time, as a file is: an endless stream without a
// line end is stopped with a message, in a process whose address space is bounded well
// below what holding the stream would take.
TEST_F(CliImportFixture, AnEndlessStandardInputIsStoppedWithinBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the bound";
#else
    for (const char* format : {"nlm", "bibtex"}) {
        std::string db = dir.File(std::string(format) + ".rdx");
        std::vector<std::string> arguments = {
            "-c", "ulimit -v 400000 && exec \"$0\" import \"$1\" - \"$2\" < /dev/zero", REFDEXOR_CLI, format,
            db};
        CliRun run = testing_support::RunProgram("/bin/sh", arguments, dir.Path().string());
        EXPECT_EQ(run.status, 2) << format << ": " << run.err;
        EXPECT_NE(run.err.find("-: line 1 is longer than 64 MB"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing was imported"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(db)) << format;
    }
#endif
}

// The report goes to standard error; --verbose names each skipped entry by its line.
TEST_F(CliImportFixture, ReportsTheSkippedEntriesAndListsThemWhenVerbose) {
    testing_support::WriteBytes(dir.File("refs.bib"),
                                "@misc{a, note = {x}}\n@article{b, title = {Kept}}\n\n@misc{c}\n");
    CliRun quiet = Cli({"import", "bibtex", dir.File("refs.bib"), dir.File("quiet.rdx")});
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "1\n");
    EXPECT_EQ(quiet.err, "refdexor-cli: 1 record imported, 2 entries skipped (2 without fields)\n");
    CliRun verbose = Cli({"import", "bibtex", "--verbose", dir.File("refs.bib"), dir.File("verbose.rdx")});
    EXPECT_EQ(verbose.err, dir.File("refs.bib") + ":1: entry skipped, without fields\n" +
                               dir.File("refs.bib") + ":4: entry skipped, without fields\n" + quiet.err);
}

TEST_F(CliImportFixture, ADownloadIsNeverImportedIntoItself) {
    std::string download = dir.File("dl.nlm");
    testing_support::WriteBytes(download, "AU  - Smith J\nTI  - A title\n");
    std::string before = ReadBytes(download);
    CliRun run = Cli({"import", "nlm", download, download});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("is the database itself"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(download), before);
}

namespace {

// large.nlm: `records` records of an author and a title each.
std::string WriteLargeDownload(const TempDir& dir, int records) {
    std::string text;
    for (int i = 0; i < records; ++i)
        text += "AU  - Author " + std::to_string(i) + "\nTI  - Title " + std::to_string(i) + "\n\n";
    testing_support::WriteBytes(dir.File("large.nlm"), text);
    return dir.File("large.nlm");
}

pid_t StartCli(const std::vector<std::string>& arguments) {
    pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(REFDEXOR_CLI)};
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execv(REFDEXOR_CLI, argv.data());
        ::_exit(127);
    }
    return child;
}

}  // namespace

// kill -9 at random moments of a large import: the database then holds its old records
// alone or all of the download after them, and reopening leaves nothing beside it.
TEST_F(CliImportFixture, AnImportKilledAtAnyMomentKeepsAllOrNothing) {
    constexpr int kImported = 2000;
    std::string download = WriteLargeDownload(dir, kImported);
    std::string db = dir.File("refs.rdx");
    std::vector<record::ReferenceRecord> old;
    for (int i = 0; i < 10; ++i) old.push_back(testing_support::Tagged("old " + std::to_string(i)));
    auto startImport = [&] {
        testing_support::WriteDatabase(db, old);
        return StartCli({"import", "nlm", download, db});
    };
    int cut = testing_support::KillAtRandomMoments(startImport, 20, [&](int round) {
        CliRun count = Cli({"count", db});
        EXPECT_TRUE(count.out == "10\n" || count.out == std::to_string(10 + kImported) + "\n")
            << "round " << round << ": " << count.out;
        auto authors = AuthorsOf(db);
        ASSERT_GE(authors.size(), 10u);
        EXPECT_EQ(authors[9], "old 9");
        EXPECT_EQ(testing_support::FilesIn(dir.Path()), (std::vector<std::string>{"large.nlm", "refs.rdx"}))
            << "round " << round;
    });
    EXPECT_EQ(cut, 20);
}

// The same into a database the import makes: the name then has all of the download or no
// file, and nothing is left beside it, not even for the next run to remove.
TEST_F(CliImportFixture, AnImportIntoANewDatabaseKilledAtAnyMomentMakesAllOrNoFile) {
    constexpr int kImported = 2000;
    std::string download = WriteLargeDownload(dir, kImported);
    std::string db = dir.File("refs.rdx");
    auto startImport = [&] {
        std::filesystem::remove(db);
        return StartCli({"import", "nlm", download, db});
    };
    int cut = testing_support::KillAtRandomMoments(startImport, 20, [&](int round) {
        if (!std::filesystem::exists(db)) {
            EXPECT_EQ(testing_support::FilesIn(dir.Path()), std::vector<std::string>{"large.nlm"})
                << "round " << round;
            return;
        }
        EXPECT_EQ(testing_support::FilesIn(dir.Path()), (std::vector<std::string>{"large.nlm", "refs.rdx"}))
            << "round " << round;
        CliRun count = Cli({"count", db});
        EXPECT_EQ(count.out, std::to_string(kImported) + "\n") << "round " << round;
    });
    EXPECT_GT(cut, 0);
    std::filesystem::remove(db);
    CliRun last = Cli({"import", "nlm", download, db});
    EXPECT_EQ(last.out, std::to_string(kImported) + "\n") << last.err;
    EXPECT_EQ(testing_support::FilesIn(dir.Path()), (std::vector<std::string>{"large.nlm", "refs.rdx"}));
}

namespace {

using Bytes = std::optional<std::string>;

Bytes BytesIfAny(const std::string& name) {
    if (!std::filesystem::exists(name)) return std::nullopt;
    return ReadBytes(name);
}

// A verb that writes whole files, killed at random moments: each output then holds its
// old bytes (or is still missing) or all of its new ones. A database is first opened,
// which rolls back what its journal holds. Beside them only a temporary file may stay
// that was named when it was whole, just before its rename over the output; the next
// run removes it.
struct KilledWrite {
    std::string name;
    std::vector<std::string> arguments;
    std::vector<std::string> outputs;
    std::vector<std::string> databases;
};

}  // namespace

TEST_F(CliImportFixture, WholeFileWritesKilledAtAnyMomentLeaveTheOldOrTheNewFiles) {
    constexpr int kRecords = 1000;
    std::vector<record::ReferenceRecord> records;
    // Long abstracts make the outputs large, so that many kills come while they are written.
    for (int i = 0; i < kRecords; ++i) {
        records.push_back(testing_support::Tagged("Author " + std::to_string(i)));
        record::SetField(records.back().Abstract, std::string(3000, 'a'));
    }
    std::string source = dir.File("source.rdx"), project = dir.File("paper.pro"), out = dir.File("out.txt");
    std::string styleFile = dir.File("styles.sty"), references = dir.File("refs.txt");
    std::string newDb = dir.File("new.rdx"), oldDb = dir.File("old.rdx");
    testing_support::WriteDatabase(source, records);
    testing_support::WriteDatabase(project, records);
    styles::StyleFile styles;
    styles.Create(styleFile);
    styles.AppendStyle(styles::NewStyleRecord());
    styles.File().Close();
    std::string special;
    for (int i = 0; i < kRecords; ++i) special += "$a.Author " + std::to_string(i) + "/$t.Title/\n\n";
    testing_support::WriteBytes(references, special);
    std::vector<std::string> style{"--style-file", styleFile, "--style-number", "0"};
    auto with = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), style.begin(), style.end());
        return arguments;
    };
    const KilledWrite cases[] = {
        {"export", {"export", "ris", source, out}, {out}, {}},
        {"project-export", with({"project-export", project, out}), {out}, {}},
        {"convert into a new database",
         with({"convert", references, newDb, "--out", out}),
         {newDb, out},
         {newDb}},
        {"convert into a database",
         with({"convert", references, oldDb, "--out", out}),
         {oldDb, out},
         {oldDb}},
    };
    auto prepare = [&] {
        std::filesystem::remove(newDb);
        testing_support::WriteDatabase(oldDb, {testing_support::Tagged("old")});
        testing_support::WriteBytes(out, "old output\r\n");
    };
    prepare();
    std::vector<std::string> inputs = testing_support::FilesIn(dir.Path());
    for (const auto& c : cases) {
        std::map<std::string, Bytes> before, after;
        prepare();
        for (const auto& name : c.outputs) before[name] = BytesIfAny(name);
        EXPECT_EQ(Cli(c.arguments).status, 0) << c.name;
        for (const auto& name : c.outputs) after[name] = BytesIfAny(name);
        int cut = testing_support::KillAtRandomMoments(
            [&] {
                prepare();
                return StartCli(c.arguments);
            },
            15,
            [&](int round) {
                std::string where = c.name + ", round " + std::to_string(round);
                for (const auto& name : c.databases) Cli({"count", name});
                for (const auto& name : c.outputs) {
                    Bytes now = BytesIfAny(name);
                    EXPECT_TRUE(now == before[name] || now == after[name]) << where << ": " << name;
                }
                for (const auto& name : testing_support::FilesIn(dir.Path())) {
                    if (std::find(inputs.begin(), inputs.end(), name) != inputs.end()) continue;
                    bool output = std::any_of(c.outputs.begin(), c.outputs.end(), [&](const std::string& o) {
                        return std::filesystem::path(o).filename() == name;
                    });
                    bool wholeTemporary =
                        name.ends_with(".partial") &&
                        std::any_of(c.outputs.begin(), c.outputs.end(), [&](const std::string& o) {
                            return BytesIfAny(dir.File(name)) == after[o];
                        });
                    EXPECT_TRUE(output || wholeTemporary) << where << ": " << name << " was left behind";
                }
            });
        EXPECT_EQ(cut, 15) << c.name;
        prepare();
        EXPECT_EQ(Cli(c.arguments).status, 0) << c.name;
        std::vector<std::string> expected = inputs;
        for (const auto& name : c.outputs) expected.push_back(std::filesystem::path(name).filename());
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(testing_support::FilesIn(dir.Path()), expected) << c.name << ": after the next run";
    }
}

// A download that turns out not to be UTF-8 after converted lines is read again byte for
// byte: a new database then holds each record once, as the bytes gave it. (The bytes
// that are not UTF-8 come after the first block read.)
// A stray ANSI byte far on is that byte; the UTF-8 before it is still converted.
TEST_F(CliImportFixture, AStrayAnsiByteFarOnIsStoredOnceBesideTheUtf8) {
    std::string text = "AU  - M\xC3\xBCller H\nTI  - First\n\n";
    constexpr int kRecords = 6000;
    for (int i = 1; i < kRecords - 1; ++i)
        text += "AU  - Author " + std::to_string(i) + "\nTI  - Title " + std::to_string(i) + "\n\n";
    text += "AU  - M\xFCller H\nTI  - Last\n";
    testing_support::WriteBytes(dir.File("late.nlm"), text);
    CliRun run = Cli({"import", "nlm", dir.File("late.nlm"), dir.File("new.rdx")});
    EXPECT_EQ(run.out, std::to_string(kRecords) + "\n") << run.err;
    auto authors = AuthorsOf(dir.File("new.rdx"));
    ASSERT_EQ(authors.size(), static_cast<std::size_t>(kRecords));
    EXPECT_EQ(authors.front(), "M\xFCller H");
    EXPECT_EQ(authors.back(), "M\xFCller H");
}
