#include <memory>

#include "cli/CliSupport.h"
#include "import/ReferenceExport.h"

namespace cli {
namespace {

struct ExportArguments {
    std::string format;
    std::string database;
    std::string output;
};

void RunExport(const ExportArguments& arguments) {
    auto database = core::ReferenceDatabase::Open(arguments.database);
    if (!database) throw CliError("cannot open database " + arguments.database);
    import::ExportDatabase(
        *database, arguments.format == "ris" ? import::ExportFormat::Ris : import::ExportFormat::Bibtex,
        arguments.output);
}

}  // namespace

void AddExportVerbs(CLI::App& app) {
    auto* verb = app.add_subcommand("export", "Write every record of a database as RIS or BibTeX (UTF-8)");
    auto arguments = std::make_shared<ExportArguments>();
    verb->add_option("FORMAT", arguments->format, "ris or bibtex")
        ->required()
        ->check(CLI::IsMember({"ris", "bibtex"}));
    verb->add_option("DB", arguments->database, "the database (.rdx)")->required();
    verb->add_option("OUT", arguments->output, "the file to write (replaced whole)")->required();
    verb->callback([arguments] { RunExport(*arguments); });
}

}  // namespace cli
