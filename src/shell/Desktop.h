#pragma once
// What the program asks of the desktop beyond the port: ending the run, closing the
// main window, the help pages, another copy of the program, and the edit commands
// that go to whichever control has the keyboard focus.

#include <string>
#include <string_view>
#include <vector>

#include "shell/Command.h"

namespace shell {

enum class EditAction { Cut, Copy, Paste };
// The two lists of files opened lately: the File menu's and the Project menu's.
enum class RecentList { Databases, Projects };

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
    // The Recent menu of the list shows these files, the latest first.
    virtual void ShowRecentFiles(RecentList list, const std::vector<std::string>& names) = 0;
    // The desktop's own list of recent files (its file choosers, file manager) gets this one.
    virtual void AddToDesktopRecentFiles(RecentList list, const std::string& name) = 0;
};

}  // namespace shell
