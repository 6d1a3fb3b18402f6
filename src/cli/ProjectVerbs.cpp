// project-add, project-lines and project-export: the projects of the desktop
// program from the command line, with the same files, lines and export bytes.

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "cli/CliSupport.h"
#include "cli/CslFormatting.h"
#include "cli/StyleChoice.h"
#include "projects/ExportProject.h"
#include "projects/ProjectCommands.h"
#include "record/AnsiText.h"
#include "record/RecordBlocks.h"
#include "record/RecordText.h"
#include "styles/ReferenceFormatter.h"

namespace cli {

namespace {

// A file that is not a whole number of records is no project, as project-add finds too:
// it is not read as one that holds none.
std::unique_ptr<record::ReferenceDatabase> OpenProjectOrFail(const std::string& fileName) {
    errno = 0;
    auto project = projects::OpenProjectFile(fileName, record::DatabaseOpening::ReadOnly);
    if (!project) throw CliError(CannotOpen("project", fileName, errno));
    if (!project->ReadOnlyReason().empty())
        throw CliError("cannot read project " + project->ReadOnlyReason());
    return project;
}

struct ProjectAddArguments {
    std::string project;
    std::string database;
    std::optional<long> record;
};

// The project's reference count afterwards.
long AddToProject(const ProjectAddArguments& a) {
    // Each reference's identifiers are read beside it, and one that no longer matches is
    // left behind: no count of the database's stale ones is needed.
    auto database = OpenDatabaseOrFail(a.database, record::DatabaseOpening::ReadOnly, StaleWarning::Skip);
    long first = 0;
    long adding = database->RecordCount();
    if (a.record) {
        first = RecordIndex(*a.record, adding);
        adding = 1;
    }
    auto project = projects::OpenProjectFile(a.project, record::DatabaseOpening::OpenOrBegin);
    // Counted under the lock, so that two copies adding at once append one after the other.
    auto change = adding == 1 ? project->BeginOneAppend() : project->BeginChange();
    long count = project->RecordCount();
    if (count + adding > record::kMaxRecords) throw CliError(projects::ProjectFullText(count, adding));
    projects::CopyReferences(*database, first, adding, *project);
    change->Commit();
    FinishWriting(*project);
    return count + adding;
}

struct ProjectExportArguments {
    std::string project;
    std::string output;
    StyleChoice style;
    std::optional<std::string> csl;
    bool numbered = false;
    bool force = false;
};

// The export file's text in a CSL style, as Export Project writes it: the references formatted
// together, with their identifiers, one CR LF line each in the program's character set.
std::string CslProjectExportText(const record::RecordSource& project, const std::string& style) {
    std::string text;
    for (const csl::Formatted& reference : CslReferencesOf(project, style))
        text += record::Utf8ToAnsi(reference.text) + "\r\n";
    return text;
}

// The number of references written.
long ExportProject(const ProjectExportArguments& a, std::ostream& out) {
    RefuseOutputOverInput(a.output, {{"project", a.project}, {"style file", a.style.styleFile}}, a.force);
    std::string text;
    std::unique_ptr<record::ReferenceDatabase> project;
    if (a.csl) {
        project = OpenProjectOrFail(a.project);
        text = CslProjectExportText(*project, *a.csl);
        // The pass that read the identifiers counted those that no longer match.
        WarnOfStaleIdentifiers(*project);
    } else {
        styles::StyleRecord style = ChosenStyle(a.style);
        project = OpenProjectOrFail(a.project);
        text = projects::ProjectExportText(*project, a.numbered, [&style](const record::ReferenceRecord& r) {
            return styles::FormatReference(r, style);
        });
    }
    WholeOutput output(a.output, out);
    output.Write(text);
    output.Commit();
    return project->RecordCount();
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
        for (const std::string& line : projects::ProjectLines(*OpenProjectOrFail(*lines)))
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
    auto* numbered =
        exportVerb->add_flag("--numbered", exported->numbered, "number the references 1. 2. ...");
    auto* csl = exportVerb->add_option(
        "--csl", exported->csl,
        "a CSL style (its id: apa, vancouver, ...; or a .csl file), which numbers the references itself when "
        "it numbers them; the references' identifiers go to it, so a DOI is written where the style asks");
    for (CLI::Option* styleRecord :
         {exportVerb->get_option("--style"), exportVerb->get_option("--style-number"),
          exportVerb->get_option("--style-file"), numbered})
        csl->excludes(styleRecord);
    AddForceFlag(*exportVerb, exported->force);
    exportVerb->footer(
        "Prints the number of references written, unless the references go to standard output.");
    exportVerb->callback([&out, exported] {
        long written = ExportProject(*exported, out);
        if (exported->output != kStandardStream) out << written << "\n";
    });
}

}  // namespace cli
