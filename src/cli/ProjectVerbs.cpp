// project-add, project-lines and project-export: the projects of the desktop
// program from the command line, with the same files, lines and export bytes.

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "cli/CliSupport.h"
#include "cli/StyleChoice.h"
#include "projects/ExportProject.h"
#include "projects/ProjectCommands.h"
#include "record/RecordBlocks.h"
#include "record/RecordText.h"
#include "styles/ReferenceFormatter.h"

namespace cli {

namespace {

// A file that is not a whole number of records is no project, as project-add finds too:
// it is not read as one that holds none.
record::RecordFile OpenProjectOrFail(const std::string& fileName) {
    record::RecordFile file = record::MakeReferenceFile();
    errno = 0;
    if (!file.Open(fileName, record::Access::ReadOnly))
        throw CliError(CannotOpen("project", fileName, errno));
    if (!file.ReadOnlyReason().empty()) throw CliError("cannot read project " + file.ReadOnlyReason());
    return file;
}

struct ProjectAddArguments {
    std::string project;
    std::string database;
    std::optional<long> record;
};

// The project's reference count afterwards.
long AddToProject(const ProjectAddArguments& a) {
    // A project keeps no identifiers of its references.
    auto database = OpenDatabaseOrFail(a.database, record::DatabaseOpening::ReadOnly, StaleWarning::Skip);
    long first = 0;
    long adding = database->RecordCount();
    if (a.record) {
        first = RecordIndex(*a.record, adding);
        adding = 1;
    }
    record::RecordFile project = record::MakeReferenceFile();
    project.OpenOrBegin(a.project);
    // Counted under the lock, so that two copies adding at once append one after the other.
    record::RecordFile::Change change(project, adding == 1 ? record::RecordFile::ChangeKind::OneAppend
                                                           : record::RecordFile::ChangeKind::Any);
    long count = project.Count();
    if (count + adding > record::kMaxRecords) throw CliError(projects::ProjectFullText(count, adding));
    record::ForEachRecordBlock(*database, first, adding,
                               [&project](long, const record::ReferenceRecord* records, long n) {
                                   project.AppendBlock(n, records);
                               });
    change.Commit();
    FinishWriting(project);
    return count + adding;
}

struct ProjectExportArguments {
    std::string project;
    std::string output;
    StyleChoice style;
    bool numbered = false;
    bool force = false;
};

// The number of references written.
long ExportProject(const ProjectExportArguments& a, std::ostream& out) {
    RefuseOutputOverInput(a.output, {{"project", a.project}, {"style file", a.style.styleFile}}, a.force);
    styles::StyleRecord style = ChosenStyle(a.style);
    record::RecordFile project = OpenProjectOrFail(a.project);
    std::string text = projects::ProjectExportText(
        project, a.numbered,
        [&style](const record::ReferenceRecord& r) { return styles::FormatReference(r, style); });
    WholeOutput output(a.output, out);
    output.Write(text);
    output.Commit();
    return project.Count();
}

}  // namespace

void AddProjectVerbs(CLI::App& app, std::ostream& out) {
    // Options outlive this function: the callbacks run after parsing.
    auto add = std::make_shared<ProjectAddArguments>();
    auto* addVerb = app.add_subcommand(
        "project-add", "Append records of a database to a project (created when it does not exist)");
    addVerb->add_option("PRO", add->project, "the project file (.pro)")->required();
    addVerb->add_option("DB", add->database, "the database file (.rdx)")->required();
    addVerb->add_option("--record", add->record, "only this record, counting from 1 (else every record)");
    addVerb->footer("Prints the project's reference count.");
    addVerb->callback([&out, add] { out << AddToProject(*add) << "\n"; });

    auto lines = std::make_shared<std::string>();
    auto* linesVerb =
        app.add_subcommand("project-lines", "Print the project window's lines, in project order");
    linesVerb->add_option("PRO", *lines, "the project file (.pro)")->required();
    linesVerb->callback([&out, lines] {
        for (const std::string& line : projects::ProjectLines(OpenProjectOrFail(*lines)))
            out << record::EscapedUtf8(line) << "\n";
    });

    auto exported = std::make_shared<ProjectExportArguments>();
    auto* exportVerb = app.add_subcommand(
        "project-export", "Write a project's references in a style, one line each, as Export Project does");
    exportVerb->add_option("PRO", exported->project, "the project file (.pro)")->required();
    exportVerb
        ->add_option("OUT", exported->output,
                     "the text file to write (replaced when it exists), a device or pipe to write into, or - "
                     "for standard output")
        ->required();
    AddStyleChoiceOptions(*exportVerb, exported->style);
    exportVerb->add_flag("--numbered", exported->numbered, "number the references 1. 2. ...");
    AddForceFlag(*exportVerb, exported->force);
    exportVerb->footer(
        "Prints the number of references written, unless the references go to standard output.");
    exportVerb->callback([&out, exported] {
        long written = ExportProject(*exported, out);
        if (exported->output != kStandardStream) out << written << "\n";
    });
}

}  // namespace cli
