#include "cli/Tool.h"

#include <CLI/CLI.hpp>

#include "cli/CliSupport.h"
#include "postgres/LibraryStore.h"
#include "record/IoError.h"

namespace cli {

namespace {

// CLI11 calls a misspelt verb a missing one; name it instead, so the user sees the typo.
bool IsUnknownVerb(CLI::App& app, const char* word) {
    if (word == nullptr || word[0] == '-') return false;
    return app.get_subcommands([word](CLI::App* verb) { return verb->check_name(word); }).empty();
}

}  // namespace

int RunTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Every verb that takes DB takes a shared library's postgresql:// name too.
    postgres::RegisterLibraryStore();
    CLI::App app{"Refdexor's command-line tool: reference databases, styles, searches, imports and projects",
                 "refdexor-cli"};
    app.set_version_flag("--version", "refdexor-cli " REFDEX_VERSION);
    app.require_subcommand(1);
    AddRecordVerbs(app, out);
    AddStyleVerbs(app, out);
    AddSearchVerbs(app, out);
    AddImportVerbs(app, out);
    AddExportVerbs(app, out);
    AddListVerbs(app, out);
    AddProjectVerbs(app, out);
    AddIdentifierVerbs(app, out);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        if (argc > 1 && IsUnknownVerb(app, argv[1]))
            err << "refdexor-cli: unknown verb " << argv[1] << " (see refdexor-cli --help)\n";
        else
            err << "refdexor-cli: " << e.what() << "\n";
        return 2;
    } catch (const ExitStatus& status) {
        return status.code;
    } catch (const CliError& e) {
        err << "refdexor-cli: " << e.what() << "\n";
        return 2;
    } catch (const record::WriteRefused& e) {
        err << "refdexor-cli: " << e.what() << "\n";
        return 2;
    } catch (const record::IoError& e) {
        err << "refdexor-cli: " << e.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace cli
