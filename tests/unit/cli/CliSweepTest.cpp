// Every verb of refdexor-cli that writes, run in-process through the fault sweep.

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FaultSweep.h"
#include "FileFaults.h"
#include "TestFiles.h"
#include "cli/CliSupport.h"
#include "cli/Tool.h"
#include "record/ReferenceDatabase.h"
#include "styles/StyleFile.h"

namespace {

using testing_support::Tagged;

void RunVerb(const std::vector<std::string>& arguments) {
    CLI::App app;
    app.require_subcommand(1);
    std::ostringstream out;
    cli::AddRecordVerbs(app, out);
    cli::AddStyleVerbs(app, out);
    cli::AddImportVerbs(app, out);
    cli::AddProjectVerbs(app, out);
    cli::AddExportVerbs(app, out);
    std::vector<const char*> argv{"refdexor-cli"};
    for (const auto& argument : arguments) argv.push_back(argument.c_str());
    app.parse(static_cast<int>(argv.size()), argv.data());
}

// The tool's exit status; what it wrote to its error stream goes to `err`.
int RunTool(const std::vector<std::string>& arguments, std::string& err) {
    std::vector<const char*> argv{"refdexor-cli"};
    for (const auto& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out, errors;
    int status = cli::RunTool(static_cast<int>(argv.size()), argv.data(), out, errors);
    err = errors.str();
    return status;
}

struct CliSweep : ::testing::Test {
    testing_support::TempDir dir;
    std::string db = dir.File("db.rdx");
    std::string styleFile = dir.File("styles.sty");
    std::string download = dir.File("download.nlm");
    std::string project = dir.File("paper.pro");
    std::string source = dir.File("source.rdx");
    std::string exported = dir.File("paper.txt");
    std::string references = dir.File("references.txt");
    // A style file no verb changes, for the verbs that only read one.
    std::string readStyles = dir.File("read.sty");

    // `existing`: the database, the style file, the project and the export hold records
    // before the verb runs; else there are none of them.
    void Prepare(bool existing) {
        for (const auto& file : {db, styleFile, project, exported}) std::filesystem::remove(file);
        testing_support::WriteDatabase(source, {Tagged("s1"), Tagged("s2"), Tagged("s3")});
        std::string text;
        for (int i = 0; i < 150; ++i)
            text += "AU  - Author " + std::to_string(i) + "\nTI  - Title " + std::to_string(i) + "\n\n";
        testing_support::WriteBytes(download, text);
        std::string special;
        for (int i = 0; i < 3; ++i) special += "$a.Author " + std::to_string(i) + "/$t.Title/\n\n";
        testing_support::WriteBytes(references, special);
        styles::StyleFile read;
        read.Create(readStyles);
        read.AppendStyle(styles::NewStyleRecord());
        if (!existing) return;
        testing_support::WriteDatabase(db, {Tagged("a"), Tagged("b")});
        styles::StyleFile styles;
        styles.Create(styleFile);
        styles.AppendStyle(styles::NewStyleRecord());
        testing_support::WriteDatabase(project, {Tagged("p")});
        testing_support::WriteBytes(exported, "old export\n");
    }

    void Sweep(const std::string& name, bool existing, const std::vector<std::string>& arguments) {
        testing_support::SweepFaults(dir.Path(), {name,
                                                  [=, this] { Prepare(existing); },
                                                  [=] { RunVerb(arguments); },
                                                  [] {},
                                                  {{db, record::kReferenceRecordSize},
                                                   {styleFile, styles::kStyleRecordSize},
                                                   {project, record::kReferenceRecordSize},
                                                   {exported, 1}}});
    }

    std::vector<std::string> Convert() const {
        return {"convert",        references, db,      "--style-file", readStyles,
                "--style-number", "0",        "--out", exported};
    }
};

TEST_F(CliSweep, EveryWritingVerb) {
    for (bool existing : {true, false}) {
        std::string where = existing ? " to existing files" : " making the files";
        Sweep("add" + where, existing, {"add", db, "--authors", "Smith J", "--title", "New"});
        Sweep("import" + where, existing, {"import", "nlm", download, db});
        Sweep("style-add" + where, existing, {"style-add", "--style-file", styleFile, "--name", "Lancet"});
        Sweep("project-add" + where, existing, {"project-add", project, source});
        Sweep("project-add --record" + where, existing, {"project-add", project, source, "--record", "2"});
        Sweep("convert" + where, existing, Convert());
    }
    Sweep("project-export", true,
          {"project-export", project, exported, "--style-file", styleFile, "--style-number", "0"});
    for (bool existing : {true, false}) Sweep("export", existing, {"export", "ris", source, exported});
}

// A close that fails comes after the change was synced: the verb succeeds and warns,
// and the change is in the file once; a script that took it for a failure would make
// it again.
TEST_F(CliSweep, AFailedCloseAfterTheSyncIsAWarningAndTheChangeStands) {
    const struct {
        std::vector<std::string> arguments;
        std::string file;
        std::size_t recordSize;
        long addedRecords;
    } cases[] = {
        {{"add", db, "--title", "New"}, db, record::kReferenceRecordSize, 1},
        {{"import", "nlm", download, db}, db, record::kReferenceRecordSize, 150},
        {Convert(), db, record::kReferenceRecordSize, 3},
        {{"style-add", "--style-file", styleFile, "--name", "Lancet"},
         styleFile,
         styles::kStyleRecordSize,
         1},
        {{"project-add", project, source}, project, record::kReferenceRecordSize, 3},
    };
    for (const auto& c : cases) {
        for (bool existing : {true, false}) {
            std::string where = c.arguments[0] + (existing ? " to an existing file" : " making the file");
            long before = 0;
            // The journal's close (when there is one) comes first, the file's last.
            bool warned = false;
            for (int n = 1;; ++n) {
                Prepare(existing);
                if (existing) before = static_cast<long>(std::filesystem::file_size(c.file) / c.recordSize);
                testing_support::FailingCall failing({record::FileCall::Close, n});
                ::testing::internal::CaptureStderr();
                std::string err;
                int status = RunTool(c.arguments, err);
                std::string warning = ::testing::internal::GetCapturedStderr();
                if (!failing.Happened()) break;
                EXPECT_EQ(status, 0) << where << ", close " << n << ": " << err;
                EXPECT_EQ(static_cast<long>(std::filesystem::file_size(c.file) / c.recordSize),
                          before + c.addedRecords)
                    << where << ", close " << n;
                warned = warning.find("refdexor-cli: warning: " + c.file +
                                      " was written, but closing it failed") != std::string::npos;
            }
            EXPECT_TRUE(warned) << where << ": the failed close of the file was not told";
        }
    }
}

}  // namespace

// In a folder the user may not write, no journal can be made beside a file, nor a file
// made: every writing verb is refused with the folder named, and writes nothing.
TEST_F(CliSweep, AFolderThatTakesNoNewFileIsToldAndNothingIsWritten) {
    const std::vector<std::string> verbs[] = {
        {"add", db, "--title", "New"},
        {"import", "nlm", download, db},
        Convert(),
        {"style-add", "--style-file", styleFile, "--name", "Lancet"},
        {"project-add", project, source},
    };
    for (const auto& arguments : verbs) {
        for (bool existing : {true, false}) {
            std::string where = arguments[0] + (existing ? " to existing files" : " making the files");
            Prepare(existing);
            std::map<std::string, std::optional<std::string>> before;
            for (const auto& name : testing_support::FilesIn(dir.Path()))
                before[name] = testing_support::ReadBytes(dir.File(name));
            std::string err;
            int status;
            {
                testing_support::FailingCall noNewFiles({record::FileCall::Create, 1, EACCES, false, true});
                status = RunTool(arguments, err);
            }
            EXPECT_EQ(status, 2) << where;
            EXPECT_NE(err.find("its folder " + dir.Path().string() + " takes no new file"), std::string::npos)
                << where << ": " << err;
            std::map<std::string, std::optional<std::string>> after;
            for (const auto& name : testing_support::FilesIn(dir.Path()))
                after[name] = testing_support::ReadBytes(dir.File(name));
            EXPECT_EQ(after, before) << where;
        }
    }
}
