#include "cli/CliSupport.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <utility>

#include "projects/ProjectState.h"
#include "record/AnsiText.h"
#include "record/OutputTarget.h"

namespace cli {

std::string FromUtf8(const std::string& argument) { return record::Utf8ToAnsi(argument); }

std::string ToUtf8(std::string_view recordText) { return record::AnsiToUtf8(recordText); }

std::string CannotOpen(const std::string& what, const std::string& fileName, int error) {
    // A folder, a device or a pipe opens, and is refused after: the open's errno says nothing.
    if (record::NamesStore(fileName))
        return "cannot open " + what + " " + fileName + ": the server has no library of that name";
    std::string reason = record::KindOfNonFile(fileName);
    std::error_code lookup;
    if (std::filesystem::is_directory(fileName, lookup))
        reason = std::strerror(EISDIR);
    else if (!reason.empty())
        reason += ", not a plain file";
    else if (error != 0)
        reason = std::strerror(error);
    return "cannot open " + what + " " + fileName + (reason.empty() ? "" : ": " + reason);
}

std::unique_ptr<record::ReferenceDatabase> OpenDatabaseOrFail(const std::string& fileName,
                                                              record::DatabaseOpening how,
                                                              StaleWarning stale) {
    errno = 0;
    auto database = record::OpenDatabase(fileName, how);
    if (!database) throw CliError(CannotOpen("database", fileName, errno));
    // Read-only, the file has a reason only when it ends in part of a record, which is not read.
    if (how == record::DatabaseOpening::ReadOnly && !database->ReadOnlyReason().empty())
        std::cerr << "refdexor-cli: warning: " << database->ReadOnlyReason() << "\n";
    if (stale == StaleWarning::Give) WarnOfStaleIdentifiers(*database);
    return database;
}

void WarnOfStaleIdentifiers(const record::ReferenceDatabase& database) {
    if (std::string text = record::StaleIdentifiersText(database); !text.empty())
        std::cerr << "refdexor-cli: warning: " << text << "\n";
}

bool DatabaseExists(const std::string& fileName) {
    std::error_code lookup;
    bool exists = std::filesystem::exists(fileName, lookup);
    if (lookup) throw CliError("cannot open database " + fileName + ": " + lookup.message());
    return exists;
}

std::unique_ptr<record::ReferenceDatabase> OpenOrBeginDatabase(const std::string& fileName,
                                                               StaleWarning stale) {
    if (DatabaseExists(fileName))
        return OpenDatabaseOrFail(fileName, record::DatabaseOpening::ReadWrite, stale);
    return record::OpenDatabase(fileName, record::DatabaseOpening::OpenOrBegin);
}

namespace {

void WarnOfFailedClose(const std::string& name, int code) {
    if (code != 0)
        std::cerr << "refdexor-cli: warning: " << name << " was written, but closing it failed ("
                  << std::strerror(code) << "); the change stands\n";
}

}  // namespace

void FinishWriting(record::ReferenceDatabase& database) {
    WarnOfFailedClose(database.Name(), database.Finish());
}

void FinishWriting(record::RecordFile& file) { WarnOfFailedClose(file.Name(), file.Finish()); }

void RefuseOutputOverInput(const std::string& output, const std::vector<record::NamedInput>& inputs,
                           bool force) {
    if (force || output == kStandardStream) return;
    std::string reason = record::OutputOverInput(output, inputs);
    if (!reason.empty())
        throw CliError("the output " + reason +
                       ": nothing was written. Name another output, or give --force " + "to replace it.");
}

void AddForceFlag(CLI::App& verb, bool& force) {
    verb.add_flag("--force", force,
                  "write the output even over an input, the style file, a database or a project");
}

WholeOutput::WholeOutput(const std::string& name, std::ostream& out) : out_(out) {
    if (name != kStandardStream) named_.emplace(name);
}

void WholeOutput::Write(std::string_view text) {
    if (named_)
        named_->Write(text);
    else
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void WholeOutput::Commit() {
    if (named_) named_->Commit();
}

long RecordIndex(long numberFrom1, long count) {
    if (numberFrom1 < 1 || numberFrom1 > count)
        throw CliError("record " + std::to_string(numberFrom1) + " does not exist (the database holds " +
                       std::to_string(count) + ")");
    return numberFrom1 - 1;
}

void ForEachChosenRecord(
    const std::string& fileName, std::optional<long> numberFrom1,
    const std::function<void(const record::ReferenceRecord&, const record::Identifiers&)>& visit) {
    auto database = OpenDatabaseOrFail(fileName, record::DatabaseOpening::ReadOnly, StaleWarning::Skip);
    long first = 0, count = database->RecordCount();
    if (numberFrom1) first = RecordIndex(*numberFrom1, count), count = 1;
    record::ForEachIdentifiedBlock(
        *database, first, count,
        [&visit](long, const record::ReferenceRecord* records, const record::Identifiers* ids, long n) {
            for (long i = 0; i < n; ++i) visit(records[i], ids[i]);
        });
    WarnOfStaleIdentifiers(*database);
}

}  // namespace cli
