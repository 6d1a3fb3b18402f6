#pragma once
// Shared pieces of refdexor-cli's verbs: UTF-8 at the edges, record numbers from 1,
// and one-line errors that end the run with status 2.

#include <CLI/CLI.hpp>
#include <ostream>
#include <stdexcept>
#include <string>

#include "core/ReferenceDatabase.h"

namespace cli {

// A usage or file error: printed as one line on standard error, exit status 2.
class CliError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by a verb to end with another status (find: 1 when nothing was found).
struct ExitStatus {
    int code;
};

// UTF-8 argument to record text and back.
std::string FromUtf8(const std::string& argument);
std::string ToUtf8(std::string_view recordText);

// "cannot open <what> <fileName>: <reason>", the reason taken from the file as it is,
// else from `error` (the errno of the failed open).
std::string CannotOpen(const std::string& what, const std::string& fileName, int error);

core::ReferenceDatabase OpenDatabaseOrFail(const std::string& fileName,
                                           core::Access access = core::Access::ReadWrite);
// Opens the database, or creates it empty when there is no such file; a name the
// system cannot even look up (too long, say) is reported and nothing is created.
core::ReferenceDatabase OpenOrCreateDatabase(const std::string& fileName);
// A record number from the command line (counting from 1) as a 0-based index, checked.
long RecordIndex(long numberFrom1, long count);

// Each group of verbs adds its subcommands to the application; the callbacks write
// to `out` and throw CliError (or ExitStatus) to end the run.
void AddRecordVerbs(CLI::App& app, std::ostream& out);
void AddStyleVerbs(CLI::App& app, std::ostream& out);
void AddSearchVerbs(CLI::App& app, std::ostream& out);
void AddImportVerbs(CLI::App& app, std::ostream& out);
void AddListVerbs(CLI::App& app, std::ostream& out);
void AddProjectVerbs(CLI::App& app, std::ostream& out);

}  // namespace cli
