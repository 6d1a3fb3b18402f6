// refdexor-cli: the reference databases, styles, searches and imports of Refdexor
// from the command line, for scripts. Text in and out is UTF-8.

#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/CliSupport.h"
#include "core/IoError.h"

namespace {

// CLI11 calls a misspelt verb a missing one; name it instead, so the user sees the typo.
bool IsUnknownVerb(CLI::App& app, const char* word) {
    if (word == nullptr || word[0] == '-') return false;
    return app.get_subcommands([word](CLI::App* verb) { return verb->check_name(word); }).empty();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Refdexor's command-line tool: reference databases, styles, searches, imports and projects",
                 "refdexor-cli"};
    app.require_subcommand(1);
    cli::AddRecordVerbs(app, std::cout);
    cli::AddStyleVerbs(app, std::cout);
    cli::AddSearchVerbs(app, std::cout);
    cli::AddImportVerbs(app, std::cout);
    cli::AddListVerbs(app, std::cout);
    cli::AddProjectVerbs(app, std::cout);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        if (argc > 1 && IsUnknownVerb(app, argv[1]))
            std::cerr << "refdexor-cli: unknown verb " << argv[1] << " (see refdexor-cli --help)\n";
        else
            std::cerr << "refdexor-cli: " << e.what() << "\n";
        return 2;
    } catch (const cli::ExitStatus& status) {
        return status.code;
    } catch (const cli::CliError& e) {
        std::cerr << "refdexor-cli: " << e.what() << "\n";
        return 2;
    } catch (const core::WriteRefused& e) {
        std::cerr << "refdexor-cli: " << e.what() << "\n";
        return 2;
    } catch (const core::IoError& e) {
        std::cerr << "refdexor-cli: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
