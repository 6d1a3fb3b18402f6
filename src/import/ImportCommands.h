#pragma once
// The Import menu: one item for each input format, each the download import run with
// its format.

#include "core/EditingState.h"
#include "import/DownloadImport.h"
#include "platform/Port.h"

namespace import {

inline constexpr const char* kNewDatabasePattern = "*.*";

// Chooses a download, imports it and shows record 1 of the database.
void RunDownloadImport(DownloadFormat format, core::EditingState& state, platform::Port& port);

void ImportNlm(core::EditingState& state, platform::Port& port);      // 301
void ImportPsycLit(core::EditingState& state, platform::Port& port);  // 302
void ImportBrs(core::EditingState& state, platform::Port& port);      // 303

}  // namespace import
