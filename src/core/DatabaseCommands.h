#pragma once
// The two commands that choose the database file: Open... and Save As...

#include "core/EditingState.h"
#include "platform/Port.h"

namespace core {

// 106 (toolbar 904). Takes the command-line text instead of asking once, when
// OpenFromCommandLine is set.
void Open(EditingState& state, platform::Port& port);
// 102 (toolbar 905). Without a database it is Save Item.
void SaveAs(EditingState& state, platform::Port& port);

}  // namespace core
