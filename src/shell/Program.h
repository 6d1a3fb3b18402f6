#pragma once
// The program's state, grouped by the subsystem that owns it, with the port it
// talks through. Every command, control notification and window request of the
// main window enters here and runs to its end; an I/O failure that a command does
// not report itself ends the program with the error report.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chrome/ButtonHelp.h"
#include "core/EditingState.h"
#include "core/RecordOperations.h"
#include "formats/special/ExchangeFormat.h"
#include "platform/Port.h"
#include "projects/ListWindow.h"
#include "projects/ProjectState.h"
#include "search/Find.h"
#include "shell/Command.h"
#include "shell/Desktop.h"
#include "shell/RecentFiles.h"
#include "shell/SharedLibraryDialog.h"
#include "styles/StyleState.h"

namespace shell {

class Program {
public:
    Program(platform::Port& thePort, Desktop& theDesktop, chrome::ButtonHelp& theButtonHelp)
        : port(thePort), desktop(theDesktop), buttonHelp(theButtonHelp) {
        styles.AddToProject = [this](const record::ReferenceRecord& record, const record::Identifiers& ids) {
            AddToProject(record, ids);
        };
    }

    platform::Port& port;
    Desktop& desktop;
    chrome::ButtonHelp& buttonHelp;
    core::EditingState editing;
    core::RecordClipboard recordClipboard;
    styles::StyleState styles;
    search::FindState find;
    projects::ListViewState list;
    projects::ProjectState project;
    RecentFiles recent;

    // What the program remembers between runs goes into `settings` from now on: the
    // journal style chosen, the recent databases and projects.
    void Remember(platform::Settings& settings);

    // Start-up: About box, style file and style box, the position labels, then the
    // database named by the arguments after the program name (if any).
    void Start(const std::vector<std::string>& arguments);

    // Runs the command's handler; a number the command table does not hold does
    // nothing (the menu shows a command without a handler disabled).
    void Perform(Command command);
    static bool Available(Command command);

    // The open database's descriptor that becomes readable when another copy may have
    // changed it (-1 for none), and what the window does then. A change that comes while
    // a command runs (a dialog is up) is followed once it ends.
    int ChangeSignal() const;
    void FollowOthersChanges();

    // The fields the Open Shared Library dialog starts with: the last ones typed.
    SharedLibraryFields sharedLibrary;

    // The mouse came over toolbar button `buttonId`.
    void ButtonHelpRequest(int buttonId);
    // The "Source" button.
    void SourceButton();
    // The user chose entry `index` of the style box.
    void StyleChosen(int index);
    // What the user did in the list window.
    void ListLineSelected(long record);
    void ListLineDoubleClicked();
    void ListMenuChosen(projects::ListMenuItem item);
    void ListViewCloseRequested();

    // The project window: item `item` of its menu with line `selected` selected
    // (projects::kNoSelection for none), a double click on a line, the window closed.
    void ProjectMenuRequest(int item, long selected);
    void ProjectLineOpened(long line);
    void ProjectWindowClosed();
    // Files handed over whole (dropped on the main window), each in turn: a database or
    // a project opens, a download is imported in its format (by the extension or, for
    // .txt, .lit and other names, by its text); anything else opens as a database, as
    // Open... would take it.
    void OpenFiles(const std::vector<std::string>& names);
    // The user chose entry `index` of a Recent menu: it opens as if chosen in Open... or
    // Open Project...
    void OpenRecent(RecentList which, std::size_t index);
    // Another program hands a reference over: `text` (ANSI) in the special format, or
    // with none, the clipboard's text. It is stored and formatted in the chosen style;
    // refused (Busy) while a command waits for the user.
    formats::ExchangeResult Exchange(const std::optional<std::string>& text);
    // Another program's request that reads the open database or chooses the style, and
    // keeps the editing state as it is (Citing.h). Refused (Busy) while a command waits
    // for the user; an I/O error ends the program as it ends a command (Failed).
    enum class RequestRun { Ran, Busy, Failed };
    RequestRun Request(const std::function<void()>& request);
    // The main window's close check; true lets the window close.
    bool CloseRequested();

    bool Ended() const { return ended_; }

private:
    template <class Action>
    void Guarded(Action&& action);
    void AddToProject(const record::ReferenceRecord& record, const record::Identifiers& ids);
    void NoteOpenFiles();
    void OpenFile(const std::string& name);

    bool ended_ = false;

    bool othersChanged_ = false;
    // How many commands are running: more than none only while one waits for the user
    // in a modal dialog or message box, whose event loop may deliver other requests.
    int running_ = 0;
};

}  // namespace shell
