#pragma once
// What the program asks of the desktop beyond the port: ending the run, closing the
// main window, the help pages, another copy of the program, and the edit commands
// that go to whichever control has the keyboard focus.

#include <string_view>

#include "shell/Command.h"

namespace shell {

enum class EditAction { Cut, Copy, Paste };

class Desktop {
public:
    virtual ~Desktop() = default;
    // Ends the program with this exit code once the running command has returned.
    virtual void EndProgram(int exitCode) = 0;
    virtual void CloseMainWindow() = 0;
    virtual void ShowHelpIndex() = 0;
    // Starts another copy of the program, minimised; a failure is not reported.
    virtual void StartNewInstance() = 0;
    virtual void EditFocused(EditAction action) = 0;
    virtual void SetMenuText(Command command, std::string_view text) = 0;
};

}  // namespace shell
