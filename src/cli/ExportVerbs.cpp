#include <memory>

#include "cli/CliSupport.h"
#include "formats/FormatTable.h"
#include "styles/StyleFile.h"

namespace cli {
namespace {

struct ExportArguments {
    std::string format;
    std::string database;
    std::string output;
    bool force = false;
};

void RunExport(const ExportArguments& arguments, std::ostream& out) {
    RefuseOutputOverInput(arguments.output,
                          {{"database", arguments.database}, {"style file", styles::StyleFileToUse()}},
                          arguments.force);
    const formats::FileFormat& format = *formats::FormatForVerb(arguments.format);
    // A format that keeps what it makes with the references (BibTeX's keys) may write the
    // database; a database that may only be read is exported with what is made for the run.
    auto database = OpenDatabaseOrFail(
        arguments.database,
        format.keepingWriter ? record::DatabaseOpening::ReadWrite : record::DatabaseOpening::ReadOnly,
        StaleWarning::Skip);
    WholeOutput output(arguments.output, out);
    formats::WriteExport(*database, format, [&output](std::string_view piece) { output.Write(piece); });
    WarnOfStaleIdentifiers(*database);
    output.Commit();
    FinishWriting(*database);
}

}  // namespace

void AddExportVerbs(CLI::App& app, std::ostream& out) {
    using formats::FileFormat;
    auto* verb = app.add_subcommand("export", "Write every record of a database as " +
                                                  formats::JoinedFormats(formats::Way::Export,
                                                                         [](const FileFormat& format) {
                                                                             return std::string(format.name);
                                                                         }) +
                                                  " (UTF-8)");
    auto arguments = std::make_shared<ExportArguments>();
    verb->add_option(
            "FORMAT", arguments->format,
            formats::JoinedFormats(formats::Way::Export,
                                   [](const FileFormat& format) { return std::string(format.verb); }))
        ->required()
        ->check(CLI::IsMember(formats::Verbs(formats::Way::Export)));
    verb->add_option("DB", arguments->database, "the database (.rdx)")->required();
    verb->add_option(
            "OUT", arguments->output,
            "the file to write (replaced whole), a device or pipe to write into, or - for standard output")
        ->required();
    AddForceFlag(*verb, arguments->force);
    verb->callback([arguments, &out] { RunExport(*arguments, out); });
}

}  // namespace cli
