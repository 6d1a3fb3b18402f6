// refdexor-cli's verbs on a shared library do what they do on a file.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "PostgresServer.h"
#include "TestFiles.h"
#include "cli/Tool.h"
#include "record/ReferenceDatabase.h"

namespace {

// What one call of the command line tool leaves behind: its exit status and everything it wrote to
// the two streams, kept as text so that two runs can be compared.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Calls the tool in this process with string streams in place of the console. The argv entries
// point into the caller's strings, so `arguments` must stay unchanged until RunTool returns. The
// array has no closing null pointer; its length goes in argc alone, with the program name counted
// as the first entry.
ToolRun Tool(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"refdexor-cli"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out, err;
    int status = cli::RunTool(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

TEST(LibraryTool, ANameThatOpensNoLibraryIsToldWhy) {
    testing_support::PostgresServer& server = testing_support::SharedPostgresServer();
    const struct {
        std::string name;
        const char* says;
    } cases[] = {
        {"postgresql://server/refs", "names no library: add ?library=NAME"},
        {"postgresql://refdex@%2Fno%2Fsuch%2Ffolder/refs?library=x",
         "cannot reach the shared library postgresql://refdex@%2Fno%2Fsuch%2Ffolder/refs?library=x: "
         "connection to server on socket \"/no/such/folder/.s.PGSQL.5432\" failed"},
        {server.LibraryName("never made"), "the server has no library of that name"},
    };
    for (const auto& c : cases) {
        // Only the last case needs a live server. The first two must fail without one, so they are
        // checked even where the server is not running.
        if (c.name.find("never") != std::string::npos && !server.WhyNotRunning().empty()) continue;
        ToolRun run = Tool({"count", c.name});
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

// Each verb, run on a file and on a library that hold the same records, prints the same.
TEST(LibraryTool, EveryVerbOnALibraryDoesWhatItDoesOnAFile) {
    testing_support::PostgresServer& server = testing_support::SharedPostgresServer();
    if (!server.WhyNotRunning().empty()) GTEST_SKIP() << server.WhyNotRunning();
    testing_support::TempDir dir;
    testing_support::WriteBytes(dir.File("download.nlm"), "AU  - Imported I\nTI  - Fetched\n\n");
    // DB, OUT and download.nlm stand for paths that runAll fills in. The order matters: the two
    // adds and the import build the records that the later verbs read.
    const std::vector<std::vector<std::string>> runs = {
        {"add", "DB", "--authors", "Smith J", "--title", "Hearts of children", "--journal", "J Biol"},
        {"add", "DB", "--authors", "Jones K", "--title", "Infants", "--year", "1999"},
        {"import", "nlm", "download.nlm", "DB"},
        {"count", "DB"},
        {"show", "DB"},
        {"show", "DB", "--record", "2"},
        {"list", "DB"},
        {"find", "DB", "heart"},
        {"export", "ris", "DB", "OUT"},
    };
    auto runAll = [&](const std::string& database, const std::string& out) {
        std::vector<std::string> printed;
        // Each argument list is copied, not referenced, so the placeholders are still in `runs`
        // when runAll is called a second time.
        for (std::vector<std::string> arguments : runs) {
            for (std::string& argument : arguments) {
                if (argument == "DB") argument = database;
                if (argument == "OUT") argument = dir.File(out);
                if (argument == "download.nlm") argument = dir.File(argument);
            }
            ToolRun run = Tool(arguments);
            printed.push_back(std::to_string(run.status) + "|" + run.out + "|" + run.err);
        }
        // The exported bytes follow the nine runs as a tenth entry, which is why the failure
        // message below tests the index against runs.size().
        printed.push_back(testing_support::ReadBytes(dir.File(out)));
        return printed;
    };
    std::vector<std::string> onFile = runAll(dir.File("refs.rdx"), "file.ris");
    const std::string library = server.LibraryName("tool");
    auto replaced = record::OpenDatabase(library, record::DatabaseOpening::Replace);
    // The library is replaced and finished before the first add, so that records left on the
    // server by an earlier run can't make its counts differ from the new file's.
    replaced->Finish();
    std::vector<std::string> onLibrary = runAll(library, "library.ris");
    ASSERT_EQ(onLibrary.size(), onFile.size());
    for (std::size_t i = 0; i < onFile.size(); ++i) {
        std::string expected = onFile[i];
        // Output that names the database differs by that name alone, so the file's path is swapped
        // for the library's name. The search restarts from the beginning each time and ends
        // because the library's name does not contain the path.
        for (std::size_t at; (at = expected.find(dir.File("refs.rdx"))) != std::string::npos;)
            expected.replace(at, dir.File("refs.rdx").size(), library);
        EXPECT_EQ(onLibrary[i], expected) << (i < runs.size() ? runs[i][0] : "the export");
    }
}

}  // namespace
