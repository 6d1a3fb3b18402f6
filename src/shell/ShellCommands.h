#pragma once
// The commands that belong to the main window itself.

namespace shell {

class Program;

void About(Program& program);
void Help(Program& program);
void NewInstance(Program& program);
void Cut(Program& program);
void Copy(Program& program);
void Paste(Program& program);
// Button Help (404): switches the toolbar's help; the menu item names what it does next.
void ToggleButtonHelp(Program& program);
// Exit: a new item is saved when the user wants it, then the database is closed
// and the main window closes; Cancel, or a save that did not happen, keeps it open.
void Exit(Program& program);

}  // namespace shell
