#include "cli/CliSupport.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "core/AnsiText.h"
#include "projects/ProjectState.h"

namespace cli {

std::string FromUtf8(const std::string& argument) { return core::Utf8ToAnsi(argument); }

std::string ToUtf8(std::string_view recordText) { return core::AnsiToUtf8(recordText); }

std::string CannotOpen(const std::string& what, const std::string& fileName, int error) {
    std::string reason;
    std::error_code lookup;
    auto status = std::filesystem::status(fileName, lookup);
    // A folder or a device opens, and is refused after: the open's errno says nothing.
    if (!lookup && std::filesystem::is_directory(status))
        reason = std::strerror(EISDIR);
    else if (!lookup && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        reason = "not a plain file";
    else if (error != 0)
        reason = std::strerror(error);
    return "cannot open " + what + " " + fileName + (reason.empty() ? "" : ": " + reason);
}

core::ReferenceDatabase OpenDatabaseOrFail(const std::string& fileName, core::Access access) {
    errno = 0;
    auto database = core::ReferenceDatabase::Open(fileName, access);
    if (!database) throw CliError(CannotOpen("database", fileName, errno));
    return std::move(*database);
}

bool DatabaseExists(const std::string& fileName) {
    std::error_code lookup;
    bool exists = std::filesystem::exists(fileName, lookup);
    if (lookup) throw CliError("cannot open database " + fileName + ": " + lookup.message());
    return exists;
}

core::ReferenceDatabase OpenOrBeginDatabase(const std::string& fileName) {
    if (DatabaseExists(fileName)) return OpenDatabaseOrFail(fileName);
    core::RecordFile file = core::MakeReferenceFile();
    file.OpenOrBegin(fileName);
    return core::ReferenceDatabase::Adopt(std::move(file));
}

void FinishWriting(core::RecordFile& file) {
    if (int code = file.Finish(); code != 0)
        std::cerr << "refdexor-cli: warning: " << file.Name() << " was written, but closing it failed ("
                  << std::strerror(code) << "); the change stands\n";
}

long RecordIndex(long numberFrom1, long count) {
    if (numberFrom1 < 1 || numberFrom1 > count)
        throw CliError("record " + std::to_string(numberFrom1) + " does not exist (the database holds " +
                       std::to_string(count) + ")");
    return numberFrom1 - 1;
}

void ForEachChosenRecord(const std::string& fileName, std::optional<long> numberFrom1,
                         const std::function<void(const core::ReferenceRecord&)>& visit) {
    core::ReferenceDatabase database = OpenDatabaseOrFail(fileName, core::Access::ReadOnly);
    if (numberFrom1) {
        visit(database.ReadRecord(RecordIndex(*numberFrom1, database.RecordCount())));
        return;
    }
    projects::ForEachRecord(database.File(), [&visit](long, const core::ReferenceRecord& r) { visit(r); });
}

}  // namespace cli
