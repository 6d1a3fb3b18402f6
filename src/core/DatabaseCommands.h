#pragma once
// The commands that choose the database: Open... and Save As..., to a file or a shared library.

#include "core/EditingState.h"
#include "platform/Port.h"

namespace core {

// 106 (toolbar 904).
void Open(EditingState& state, platform::Port& port);
// Open without asking for the name: the database named on the command line.
void OpenNamed(EditingState& state, platform::Port& port, const std::string& name);
// 102 (toolbar 905). Without a database it is Save Item.
void SaveAs(EditingState& state, platform::Port& port);
// Save As to the database `name` (a shared library's), a database being open.
void SaveAsNamed(EditingState& state, platform::Port& port, const std::string& name);

}  // namespace core
