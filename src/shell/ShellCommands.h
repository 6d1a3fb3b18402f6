#pragma once
// The commands that belong to the main window itself.

#include "core/EditingState.h"
#include "platform/Port.h"

namespace shell {

class Program;

void About(Program& program);
void Help(Program& program);
void NewInstance(Program& program);
void Cut(Program& program);
void Copy(Program& program);
void Paste(Program& program);
// The close check: with a new item in the window the user is asked whether to save
// it; true lets the window close.
bool CanClose(core::EditingState& state, platform::Messages& messages);
// Exit: a new item is saved when the user wants it, then the database is closed
// and the main window closes.
void Exit(Program& program);

}  // namespace shell
