#pragma once
// The commands of the formats' menu items: the Import menu's item of a format runs the
// download import with its reader, the Export menu's writes the database with its writer.

#include <string>

#include "core/EditingState.h"
#include "formats/FormatTable.h"
#include "platform/Port.h"

namespace formats {

inline constexpr const char* kNewDatabasePattern = "*.*";
// The title of that dialog, which asks where the imported references go.
inline constexpr const char* kImportDatabaseTitle = "Database to Import Into";

// Chooses a download, imports it, shows record 1 of the database and how many records
// were stored and entries skipped (ImportedText); a download without a record is told so.
void RunDownloadImport(const FileFormat& format, core::EditingState& state, platform::Port& port);

// The same with the download named: a file dropped on the window or named on the command line.
void ImportNamedDownload(const FileFormat& format, const std::string& fileName, core::EditingState& state,
                         platform::Port& port);

// The Export menu's "Export Database as RIS..." and its like: every record of the open
// database written to a file the user names.
void ExportDatabaseAs(const FileFormat& format, core::EditingState& state, platform::Port& port);

}  // namespace formats
