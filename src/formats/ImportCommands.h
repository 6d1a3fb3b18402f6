#pragma once
// The Import menu: one item for each input format, each the download import run with
// its format.

#include <string>

#include "core/EditingState.h"
#include "formats/DownloadImport.h"
#include "formats/ReferenceExport.h"
#include "platform/Port.h"

namespace formats {

inline constexpr const char* kNewDatabasePattern = "*.*";

// Chooses a download, imports it, shows record 1 of the database and how many records
// were stored and entries skipped (ImportedText); a download without a record is told so.
void RunDownloadImport(DownloadFormat format, core::EditingState& state, platform::Port& port);

void ImportNlm(core::EditingState& state, platform::Port& port);      // 301
void ImportPsycLit(core::EditingState& state, platform::Port& port);  // 302
void ImportBrs(core::EditingState& state, platform::Port& port);      // 303

// The Export menu's "Export Database as RIS..." and "Export Database as BibTeX...":
// every record of the open database written to a file the user names.
void ExportDatabaseAs(ExportFormat format, core::EditingState& state, platform::Port& port);

}  // namespace formats
