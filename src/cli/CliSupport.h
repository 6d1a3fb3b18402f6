#pragma once
// Shared pieces of refdexor-cli's verbs: UTF-8 at the edges, record numbers from 1,
// and one-line errors that end the run with status 2.

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "record/OutputTarget.h"
#include "record/RecordFile.h"
#include "record/ReferenceDatabase.h"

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

// "-" for a verb's file: standard output where it writes, standard input where it reads.
inline constexpr const char* kStandardStream = "-";

// Refuses an output that would replace one of the verb's `inputs` (by any name of the
// same file) or a database or project, unless `force`; called before anything is written.
void RefuseOutputOverInput(const std::string& output, const std::vector<record::NamedInput>& inputs,
                           bool force);
// The --force that lets an output replace such a file.
void AddForceFlag(CLI::App& verb, bool& force);
// A verb's whole text output: standard output for "-"; else the device or pipe it names,
// opened at once, so that one that cannot be written is refused before the verb changes
// anything; else the file, replaced only once the new one is complete. The text may come
// in pieces; Commit ends it.
class WholeOutput {
public:
    WholeOutput(const std::string& name, std::ostream& out);
    void Write(std::string_view text);
    void Commit();

private:
    std::ostream& out_;
    std::optional<record::TextFileOutput> named_;
};

// UTF-8 argument to record text and back.
std::string FromUtf8(const std::string& argument);
std::string ToUtf8(std::string_view recordText);

// "cannot open <what> <fileName>: <reason>", the reason taken from the file as it is,
// else from `error` (the errno of the failed open).
std::string CannotOpen(const std::string& what, const std::string& fileName, int error);

// Whether the verb tells of identifiers that no longer match their records when it opens
// the database. One that never reads them is spared the pass over the database and its
// companion that counts them; one that reads them all tells of them once it has
// (WarnOfStaleIdentifiers), as its own pass counted them.
enum class StaleWarning { Give, Skip };
// The warning of the identifiers of `database` that no longer matched, when there were any.
void WarnOfStaleIdentifiers(const record::ReferenceDatabase& database);

// Never nothing: a database that cannot be opened is a CliError.
std::unique_ptr<record::ReferenceDatabase> OpenDatabaseOrFail(
    const std::string& fileName, record::DatabaseOpening how = record::DatabaseOpening::ReadWrite,
    StaleWarning stale = StaleWarning::Give);
// A name the system cannot even look up (too long, say) is reported.
bool DatabaseExists(const std::string& fileName);
// Opens the database or, when there is no such file, begins a new one that
// FinishWriting names, so that a verb that fails makes no file; a name the system
// cannot look up is reported.
std::unique_ptr<record::ReferenceDatabase> OpenOrBeginDatabase(const std::string& fileName,
                                                               StaleWarning stale = StaleWarning::Give);
// Ends the writing of a file opened with OpenOrBegin (a new one takes its name) and
// closes it. Every change was synced before, so a failed close loses nothing: it is a
// warning on standard error, and the verb succeeds, since a script that took it for a
// failure would make the change again.
void FinishWriting(record::ReferenceDatabase& database);
void FinishWriting(record::RecordFile& file);
// A record number from the command line (counting from 1) as a 0-based index, checked.
long RecordIndex(long numberFrom1, long count);

// Every record of the database in order, read in large blocks, or only the record
// numbered `numberFrom1` when one is given.
void ForEachChosenRecord(
    const std::string& fileName, std::optional<long> numberFrom1,
    const std::function<void(const record::ReferenceRecord&, const record::Identifiers&)>& visit);

// Output gathered and written in large pieces: verbs that print whole databases write
// tens of megabytes. What was gathered is written when it goes out of scope, also when
// a verb ends with an error part way.
class LargeWrites {
public:
    explicit LargeWrites(std::ostream& out) : out_(out) {}
    LargeWrites(const LargeWrites&) = delete;
    LargeWrites& operator=(const LargeWrites&) = delete;
    ~LargeWrites() { Write(); }
    // The text to append to; call Piece() after each piece.
    std::string& Text() { return text_; }
    void Piece() {
        if (text_.size() >= kPieceSize) Write();
    }

private:
    static constexpr std::size_t kPieceSize = 1 << 20;
    void Write() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }
    std::ostream& out_;
    std::string text_;
};

// Each group of verbs adds its subcommands to the application; the callbacks write
// to `out` and throw CliError (or ExitStatus) to end the run.
void AddRecordVerbs(CLI::App& app, std::ostream& out);
void AddStyleVerbs(CLI::App& app, std::ostream& out);
void AddSearchVerbs(CLI::App& app, std::ostream& out);
void AddImportVerbs(CLI::App& app, std::ostream& out);
void AddExportVerbs(CLI::App& app, std::ostream& out);
void AddListVerbs(CLI::App& app, std::ostream& out);
void AddProjectVerbs(CLI::App& app, std::ostream& out);
void AddIdentifierVerbs(CLI::App& app, std::ostream& out);

}  // namespace cli
