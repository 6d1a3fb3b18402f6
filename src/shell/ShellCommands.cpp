/*
 * Carries out the commands that concern the window and the desktop, not the records. Most pass
 * straight to the desktop; Exit first settles the item being edited.
 */
#include "shell/ShellCommands.h"

#include "core/EditingCommands.h"
#include "shell/AboutDialog.h"
#include "shell/Program.h"

namespace shell {

void About(Program& program) {
    AboutDialog about;
    program.port.dialogs.Run(about);
}

void Help(Program& program) { program.desktop.ShowHelpIndex(); }

void NewInstance(Program& program) { program.desktop.StartNewInstance(); }

void Cut(Program& program) { program.desktop.EditFocused(EditAction::Cut); }
void Copy(Program& program) { program.desktop.EditFocused(EditAction::Copy); }
void Paste(Program& program) { program.desktop.EditFocused(EditAction::Paste); }

void ToggleButtonHelp(Program& program) {
    program.buttonHelp.Toggle();
    // Read after Toggle, since the text depends on the new state.
    program.desktop.SetMenuText(Command::ButtonHelp, program.buttonHelp.MenuText());
}

void Exit(Program& program) {
    core::EditingState& state = program.editing;
    if (!core::CanClose(state, program.port)) return;
    // Asked once: the window's own close check must not ask again.
    state.IsNewItem = false;
    // Must come after CanClose, which may still have to save the new item into this database.
    state.database.reset();
    program.desktop.CloseMainWindow();
}

}  // namespace shell
