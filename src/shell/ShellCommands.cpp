#include "shell/ShellCommands.h"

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

bool CanClose(core::EditingState& state, platform::Messages& messages) {
    if (!state.IsNewItem) return true;
    return messages.Show("Do you want to save?", "File has Changed", platform::Buttons::YesNo,
                         platform::Icon::Question) == platform::Answer::No;
}

void Exit(Program& program) {
    core::EditingState& state = program.editing;
    if (!CanClose(state, program.port.messages)) core::SaveItem(state, program.port);
    state.IsNewItem = false;
    state.database.reset();
    program.desktop.CloseMainWindow();
}

}  // namespace shell
