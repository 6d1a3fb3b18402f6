#include "shell/Program.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/DatabaseCommands.h"
#include "core/EditingCommands.h"
#include "core/SourceDialog.h"
#include "formats/FileKinds.h"
#include "formats/ImportCommands.h"
#include "projects/ProjectCommands.h"
#include "projects/ProjectWindow.h"
#include "record/IoError.h"
#include "shell/CommandTable.h"
#include "shell/ShellCommands.h"
#include "styles/CslStyleChoice.h"
#include "styles/StyleBox.h"

namespace shell {

namespace {
constexpr const char* kIoErrorCaption = "I/O Error";
constexpr const char* kSharedLibraryCaption = "Shared Library";
constexpr const char* kProgramCaption = "Refdexor";

// The name, or the name with ".rdx", is a file: Open would open it.
bool NamesAFile(const std::string& name) {
    std::error_code error;
    return std::filesystem::exists(name, error) || std::filesystem::exists(name + ".rdx", error);
}
}  // namespace

// The program does not try to recover from an I/O failure it does not report
// itself: it tells the user the error code and ends.
template <class Action>
void Program::Guarded(Action&& action) {
    if (ended_) return;
    ++running_;
    struct Ended {
        int& running;
        ~Ended() { --running; }
    } ended{running_};
    try {
        action();
    } catch (const record::WriteRefused& refusal) {
        // Nothing was written: the user is told why, and the program goes on.
        port.messages.Show(refusal.what(), record::kReadOnlyCaption, platform::Buttons::Ok,
                           platform::Icon::Exclamation);
    } catch (const record::WriteConflict& conflict) {
        // A write of a record another user changed meanwhile, where nobody asked which wins.
        port.messages.Show("This reference was changed by another user meanwhile; nothing was written.",
                           record::kReadOnlyCaption, platform::Buttons::Ok, platform::Icon::Exclamation);
    } catch (const record::StoreUnavailable& unavailable) {
        // The server is out of reach: nothing of the command was made, the window keeps what
        // it holds, and the next command connects again.
        port.messages.Show(unavailable.what(), kSharedLibraryCaption, platform::Buttons::Ok,
                           platform::Icon::Exclamation);
    } catch (const record::IoError& error) {
        ended_ = true;
        port.messages.Show(record::IoErrorReport(error), kIoErrorCaption, platform::Buttons::Ok,
                           platform::Icon::Stop);
        desktop.EndProgram(1);
    }
    NoteOpenFiles();
    // Whatever the user did may have shown another record or chosen another style.
    if (!ended_) styles::FormatShownAhead(styles, editing);
}

void Program::NoteOpenFiles() {
    recent.Note(editing.DatabaseOpen() ? editing.database->Name() : std::string(),
                project.ProjectOpen() ? project.ProjectName : std::string());
}

void Program::Remember(platform::Settings& settings) {
    styles.settings = &settings;
    recent.Remember(settings, desktop);
}

void Program::OpenFile(const std::string& name) {
    const formats::KindOfFile kind = formats::KindOf(name);
    switch (kind.kind) {
        case formats::FileKind::Project:
            projects::OpenProjectNamed(project, port, name);
            return;
        case formats::FileKind::Download:
            formats::ImportNamedDownload(*kind.format, name, editing, port);
            return;
        case formats::FileKind::Database:
        case formats::FileKind::Unknown:
            core::OpenNamed(editing, port, name);
            return;
    }
}

void Program::OpenFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        Guarded([&] { OpenFile(name); });
        if (ended_) return;
    }
}

void Program::OpenRecent(RecentList which, std::size_t index) {
    const std::string name = recent.Entry(which, index);
    if (name.empty()) return;
    Guarded([&] {
        if (which == RecentList::Databases)
            core::OpenNamed(editing, port, name);
        else
            projects::OpenProjectNamed(project, port, name);
    });
}

void Program::Perform(Command command) {
    Handler handler = HandlerFor(command);
    if (!handler) return;
    Guarded([&] { handler(*this); });
}

bool Program::Available(Command command) { return HandlerFor(command) != nullptr; }

formats::ExchangeResult Program::Exchange(const std::optional<std::string>& text) {
    formats::ExchangeResult result{formats::ExchangeOutcome::Busy, {}, formats::kDialogOpenText};
    RequestRun run = Request([&] {
        result = text ? formats::ExchangeReference(*text, editing, styles, port)
                      : formats::ExchangeClipboard(editing, styles, port);
    });
    // What the caller is told when an I/O error ends the program before the exchange ends.
    if (run == RequestRun::Failed) result = {formats::ExchangeOutcome::Failed, {}, formats::kFailedText};
    return result;
}

int Program::ChangeSignal() const { return editing.DatabaseOpen() ? editing.database->ChangeSignal() : -1; }

void Program::FollowOthersChanges() {
    if (ended_ || !editing.DatabaseOpen()) return;
    // Read even while a command runs, so the descriptor does not stay readable meanwhile.
    othersChanged_ = editing.database->TakeOthersChanges() || othersChanged_;
    if (running_ > 0 || !othersChanged_) return;
    othersChanged_ = false;
    Guarded([&] {
        core::FollowOthersChanges(editing, port);
        projects::SetUpListView(list, editing, port);
    });
}

Program::RequestRun Program::Request(const std::function<void()>& request) {
    // A command still running waits for the user in a dialog or message box, and works
    // on the state the request would read or change under it.
    if (running_ > 0) return RequestRun::Busy;
    bool ran = false;
    Guarded([&] {
        request();
        ran = true;
    });
    return ran ? RequestRun::Ran : RequestRun::Failed;
}

void Program::ButtonHelpRequest(int buttonId) {
    Guarded([&] { buttonHelp.Request(buttonId); });
}

void Program::SourceButton() {
    Guarded([&] { core::RunSourceDialog(editing, port); });
}

void Program::StyleChosen(int index) {
    Guarded([&] { styles::StyleBoxChanged(styles, port, index); });
}

void Program::ListLineSelected(long record) {
    Guarded([&] { projects::ListLineSelected(editing, port, record); });
}

void Program::ListLineDoubleClicked() {
    Guarded([&] { projects::ListLineDoubleClicked(list, port); });
}

void Program::ListMenuChosen(projects::ListMenuItem item) {
    if (std::optional<int> command = projects::MainCommandOf(item)) {
        Perform(static_cast<Command>(*command));
        return;
    }
    Guarded([&] { projects::ListMenuChosen(list, port, item); });
}

void Program::ListViewCloseRequested() {
    Guarded([&] { projects::CloseListView(list, port); });
}

void Program::ProjectMenuRequest(int item, long selected) {
    Guarded([&] {
        projects::ProjectMenuCommand(project, recordClipboard, port,
                                     static_cast<projects::ProjectMenuItem>(item), selected);
    });
}

void Program::ProjectLineOpened(long line) {
    Guarded([&] { projects::ShowProjectReference(project, port, line); });
}

// Not guarded, so the project state hears of the closed window even after ended_ is set.
void Program::ProjectWindowClosed() { projects::ProjectWindowClosed(project); }

// Runs inside Export to Reference Note, whose guard reports a failed write.
void Program::AddToProject(const record::ReferenceRecord& record, const record::Identifiers& ids) {
    projects::AddToProject(project, port, record, ids);
}

bool Program::CloseRequested() {
    // A save the file refused keeps the window and what the user typed in it.
    bool mayClose = false;
    Guarded([&] { mayClose = core::CanClose(editing, port); });
    // The project window goes with the main window; the project has nothing to save.
    if (mayClose) projects::EndProject(project, port);
    return mayClose || ended_;
}

void Program::Start(const std::vector<std::string>& arguments) {
    Guarded([&] {
        About(*this);
        styles::LoadStyleBox(styles, port);
        core::ShowNewItemPosition(editing, port.view);
        if (arguments.empty()) return;
        std::string commandLine;
        for (const std::string& argument : arguments) {
            if (!commandLine.empty()) commandLine += ' ';
            commandLine += argument;
        }
        // "my refs.rdx" given without quotes is one name in words, as it always was.
        if (arguments.size() == 1 || NamesAFile(commandLine)) return OpenFile(commandLine);
        OpenFile(arguments.front());
        std::string others;
        for (std::size_t n = 1; n < arguments.size(); ++n)
            others += (n > 1 ? ", " : "") + core::ShownName(arguments[n]);
        port.messages.Show("Refdexor opens one file at a time: " + core::ShownName(arguments.front()) +
                               " is open, " + others + (arguments.size() > 2 ? " are not." : " is not."),
                           kProgramCaption, platform::Buttons::Ok);
    });
}

}  // namespace shell
