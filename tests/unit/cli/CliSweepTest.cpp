// Every verb of refdexor-cli that writes, run in-process through the fault sweep.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "FaultSweep.h"
#include "TestFiles.h"
#include "cli/CliSupport.h"
#include "core/ReferenceDatabase.h"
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
    std::vector<const char*> argv{"refdexor-cli"};
    for (const auto& argument : arguments) argv.push_back(argument.c_str());
    app.parse(static_cast<int>(argv.size()), argv.data());
}

struct CliSweep : ::testing::Test {
    testing_support::TempDir dir;
    std::string db = dir.File("db.rdx");
    std::string styleFile = dir.File("styles.sty");
    std::string download = dir.File("download.nlm");
    std::string project = dir.File("paper.pro");
    std::string source = dir.File("source.rdx");
    std::string exported = dir.File("paper.txt");

    // `existing`: the database and the style file hold records before the verb runs.
    void Sweep(const std::string& name, bool existing, const std::vector<std::string>& arguments) {
        auto prepare = [=, this] {
            for (const auto& file : {db, styleFile, project, exported}) std::filesystem::remove(file);
            testing_support::WriteDatabase(source, {Tagged("s1"), Tagged("s2"), Tagged("s3")});
            std::string text;
            for (int i = 0; i < 150; ++i) text += "AU  - Author " + std::to_string(i) + "\nTI  - Title\n\n";
            testing_support::WriteBytes(download, text);
            if (!existing) return;
            testing_support::WriteDatabase(db, {Tagged("a"), Tagged("b")});
            styles::StyleFile styles;
            styles.Create(styleFile);
            styles.AppendStyle(styles::NewStyleRecord());
            testing_support::WriteDatabase(project, {Tagged("p")});
            testing_support::WriteBytes(exported, "old export\n");
        };
        testing_support::SweepFaults(dir.Path(), {name,
                                                  prepare,
                                                  [=] { RunVerb(arguments); },
                                                  [] {},
                                                  {{db, core::kReferenceRecordSize},
                                                   {styleFile, styles::kStyleRecordSize},
                                                   {project, core::kReferenceRecordSize},
                                                   {exported, 1}}});
    }
};

TEST_F(CliSweep, EveryWritingVerb) {
    for (bool existing : {true, false}) {
        std::string where = existing ? " to existing files" : " making the files";
        Sweep("add" + where, existing, {"add", db, "--authors", "Smith J", "--title", "New"});
        Sweep("import" + where, existing, {"import", "nlm", download, db});
        Sweep("style-add" + where, existing, {"style-add", "--style-file", styleFile, "--name", "Lancet"});
        Sweep("project-add" + where, existing, {"project-add", project, source});
    }
    Sweep("project-export", true,
          {"project-export", project, exported, "--style-file", styleFile, "--style-number", "0"});
}

}  // namespace
