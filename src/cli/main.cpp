// refdexor-cli: the reference databases, styles, searches and imports of Refdexor
// from the command line, for scripts. Text in and out is UTF-8.

#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/CliSupport.h"
#include "core/IoError.h"

int main(int argc, char** argv) {
    CLI::App app{"Refdexor's command-line tool: reference databases, styles, searches and imports", "refdexor-cli"};
    app.require_subcommand(1);
    cli::AddRecordVerbs(app, std::cout);
    cli::AddStyleVerbs(app, std::cout);
    cli::AddSearchVerbs(app, std::cout);
    cli::AddImportVerbs(app, std::cout);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "refdexor-cli: " << e.what() << "\n";
        return 2;
    } catch (const cli::ExitStatus& status) {
        return status.code;
    } catch (const cli::CliError& e) {
        std::cerr << "refdexor-cli: " << e.what() << "\n";
        return 2;
    } catch (const core::IoError& e) {
        std::cerr << "refdexor-cli: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
