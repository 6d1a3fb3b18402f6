/*
 * Turns a command number into the function that carries it out. A fixed list of commands is joined
 * once, at the first lookup, with the import and export commands that the format table offers, and
 * later lookups search that one list. Program::Perform gets its function from HandlerFor, which
 * follows a menu item or button on to the command it stands for, and runs it under the guard that
 * reports I/O failures. The small functions therefore catch nothing themselves; they pick out the
 * parts of the program's state that the real operation needs.
 */
#include "shell/CommandTable.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/DatabaseCommands.h"
#include "core/DuplicatesDialog.h"
#include "core/EditingCommands.h"
#include "core/EditingState.h"
#include "core/RecordOperations.h"
#include "core/SourceDialog.h"
#include "formats/ImportCommands.h"
#include "formats/special/BatchConvert.h"
#include "print/PrintReferences.h"
#include "projects/ExportProject.h"
#include "projects/ListWindow.h"
#include "projects/ProjectCommands.h"
#include "search/Find.h"
#include "shell/Program.h"
#include "shell/ShellCommands.h"
#include "styles/CslStylesDialog.h"
#include "styles/ExportCommands.h"
#include "styles/InTextCitation.h"
#include "styles/StyleEditor.h"

namespace shell {

namespace {

void New(Program& p) { core::New(p.editing, p.port); }
void Open(Program& p) { core::Open(p.editing, p.port); }
// The dialog is a local object, so Run must be finished with it when it returns. Nothing is read
// back from it here.
void OpenSharedLibrary(Program& p) {
    SharedLibraryDialog dialog(p.editing, p.port, p.sharedLibrary);
    p.port.dialogs.Run(dialog);
}
void SaveAs(Program& p) { core::SaveAs(p.editing, p.port); }
// The check comes before the dialog is built: when RefuseWithoutDatabase answers true, the command
// ends and no dialog is run. The extra Purpose argument is what sets this dialog apart from the
// one for opening.
void SaveAsSharedLibrary(Program& p) {
    if (core::RefuseWithoutDatabase(p.editing, p.port.messages)) return;
    SharedLibraryDialog dialog(p.editing, p.port, p.sharedLibrary, SharedLibraryDialog::Purpose::SaveAs);
    p.port.dialogs.Run(dialog);
}
void Append(Program& p) { core::Append(p.editing, p.port); }
void SaveItem(Program& p) { core::SaveItem(p.editing, p.port); }
void NewItem(Program& p) { core::NewItem(p.editing, p.port); }
void PreviousItem(Program& p) { core::PreviousItem(p.editing, p.port); }
void NextItem(Program& p) { core::NextItem(p.editing, p.port); }
void FirstItem(Program& p) { core::FirstItem(p.editing, p.port); }
void LastItem(Program& p) { core::LastItem(p.editing, p.port); }
void GoTo(Program& p) { core::GoTo(p.editing, p.port); }
void Find(Program& p) { search::RunFind(p.find, p.editing, p.port); }
// Copying and pasting meet in p.recordClipboard, which the project window's menu commands are
// handed too, so a change to how it is filled affects both windows.
void CopyRecord(Program& p) { core::CopyRecord(p.editing, p.recordClipboard); }
void PasteRecord(Program& p) { core::PasteRecord(p.editing, p.recordClipboard, p.port); }
// The list window's state is not passed to the core operation; it gets a callback that sets the
// list up again instead. The callback holds a reference to the program, so it must not be kept
// beyond the program's life. FindDuplicates below works the same way.
void DeleteRecord(Program& p) {
    core::DeleteRecord(p.editing, p.port, [&p] { projects::SetUpListView(p.list, p.editing, p.port); });
}
void FindDuplicates(Program& p) {
    core::FindDuplicates(p.editing, p.port, [&p] { projects::SetUpListView(p.list, p.editing, p.port); });
}

void PrintReferences(Program& p) { print::PrintReferences(p.editing, p.port); }

void BatchConvert(Program& p) { formats::BatchConvert(p.editing, p.styles, p.port); }

void ExportReferenceNote(Program& p) { styles::ExportReferenceNote(p.styles, p.editing, p.port); }
void InTextCitation(Program& p) { styles::InTextCitation(p.styles, p.editing, p.port); }
void InTextAuthorYear(Program& p) { styles::InTextAuthorYear(p.styles, p.editing, p.port); }
void InTextAuthorThenYear(Program& p) { styles::InTextAuthorThenYear(p.styles, p.editing, p.port); }
void ExportToFile(Program& p) { styles::ExportToFile(p.styles, p.editing, p.port); }
void CloseExportFile(Program& p) { styles::CloseExportFile(p.styles, p.port); }
void EditStyle(Program& p) { styles::EditStyle(p.styles, p.port); }
void ChooseCslStyles(Program& p) { styles::ChooseCslStyles(p.styles, p.port); }

void NewProject(Program& p) { projects::NewProject(p.project, p.port); }
void OpenProject(Program& p) { projects::OpenProject(p.project, p.port); }
void SaveProject(Program& p) { projects::SaveProject(p.project, p.port); }
void CloseProject(Program& p) { projects::CloseProject(p.project, p.port); }
void ExportProject(Program& p) { projects::ExportProject(p.project, p.styles, p.port); }

void RefdexView(Program& p) { projects::OpenListView(p.list, p.editing, p.port); }
void HideMainWindow(Program& p) { projects::ToggleHideMainWindow(p.list, p.port); }

using C = Command;

// Leaves performs at its zero value, which HandlerFor reads as "runs its own handler". No command
// may therefore be given the number 0.
constexpr CommandEntry Runs(Command command, Handler handler) { return {command, handler, {}}; }
// The command does what another number does (a menu item or toolbar button of an
// internal command).
constexpr CommandEntry Does(Command command, Command target) { return {command, nullptr, target}; }

// One line per command number, in the order of the menu, then the internal numbers
// and the toolbar; the formats' commands follow from their table.
constexpr std::array kFixedTable = {
    // File
    Runs(C::New, New),
    Runs(C::Open, Open),
    Runs(C::OpenSharedLibrary, OpenSharedLibrary),
    Runs(C::SaveAs, SaveAs),
    Runs(C::SaveAsSharedLibrary, SaveAsSharedLibrary),
    Runs(C::PrintReferences, PrintReferences),
    Runs(C::NewInstance, NewInstance),
    Runs(C::Append, Append),
    Runs(C::Exit, Exit),
    // Edit
    Does(C::MenuNewItem, C::NewItem),
    Does(C::MenuSaveItem, C::SaveItem),
    Runs(C::Cut, Cut),
    Runs(C::Copy, Copy),
    Runs(C::Paste, Paste),
    Runs(C::CopyRecord, CopyRecord),
    Runs(C::PasteRecord, PasteRecord),
    Runs(C::DeleteRecord, DeleteRecord),
    Does(C::MenuFind, C::Find),
    Runs(C::GoTo, GoTo),
    Runs(C::FindDuplicates, FindDuplicates),
    // Export
    Runs(C::ExportReferenceNote, ExportReferenceNote),
    Runs(C::InTextCitation, InTextCitation),
    Runs(C::InTextAuthorYear, InTextAuthorYear),
    Runs(C::InTextAuthorThenYear, InTextAuthorThenYear),
    Runs(C::ExportToFile, ExportToFile),
    Runs(C::CloseExportFile, CloseExportFile),
    // Project
    Runs(C::NewProject, NewProject),
    Runs(C::OpenProject, OpenProject),
    Runs(C::SaveProject, SaveProject),
    Runs(C::CloseProject, CloseProject),
    Runs(C::ExportProject, ExportProject),
    Runs(C::BatchConversion, BatchConvert),
    // Refdexgraphy
    Runs(C::RefdexView, RefdexView),
    Runs(C::HideMainWindow, HideMainWindow),
    Runs(C::EditStyle, EditStyle),
    Runs(C::ChooseCslStyles, ChooseCslStyles),
    Runs(C::ButtonHelp, ToggleButtonHelp),
    // Help
    Runs(C::Help, Help),
    Runs(C::About, About),
    // Internal numbers, also sent by other dialogs
    Runs(C::SaveItem, SaveItem),
    Runs(C::Find, Find),
    Runs(C::NewItem, NewItem),
    Runs(C::PreviousItem, PreviousItem),
    Runs(C::NextItem, NextItem),
    Does(C::F3Key, C::Find),
    // Toolbar
    Does(C::ButtonRdxview, C::RefdexView),
    Does(C::ButtonFind, C::Find),
    Does(C::ButtonOpenProject, C::OpenProject),
    Does(C::ButtonOpen, C::Open),
    Does(C::ButtonSaveAs, C::SaveAs),
    Does(C::ButtonNewProject, C::NewProject),
    Does(C::ButtonNewReference, C::NewItem),
    Does(C::ButtonSaveReference, C::SaveItem),
    Does(C::ButtonPrint, C::PrintReferences),
    Does(C::ButtonPrevious, C::PreviousItem),
    Does(C::ButtonNext, C::NextItem),
    Runs(C::ButtonFirst, FirstItem),
    Runs(C::ButtonLast, LastItem),
    Does(C::ButtonExport, C::ExportReferenceNote),
};

// The commands of a format's menu items, one handler for each row of the table.
template <std::size_t Row>
void ImportFormat(Program& p) {
    // A Handler is a plain function pointer that receives only the program, so it cannot carry a
    // row number with it. Making the row a template parameter gives each format a function of its
    // own.
    formats::RunDownloadImport(formats::kFileFormats[Row], p.editing, p.port);
}
template <std::size_t Row>
void ExportFormat(Program& p) {
    formats::ExportDatabaseAs(formats::kFileFormats[Row], p.editing, p.port);
}

// A row adds no entry, one or two, depending on the ways its format is offered. Command numbers
// come from the row itself, the same place the menu takes them from, so a menu item and its
// handler cannot drift apart.
template <std::size_t Row>
void AddFormatCommands(std::vector<CommandEntry>& table) {
    const formats::FileFormat& format = formats::kFileFormats[Row];
    if (formats::Offers(format, formats::Way::Import))
        table.push_back(Runs(static_cast<Command>(format.import.number), ImportFormat<Row>));
    if (formats::Offers(format, formats::Way::Export))
        table.push_back(Runs(static_cast<Command>(format.exportTo.number), ExportFormat<Row>));
}

// The fold over the comma operator runs from left to right, so the formats' commands are appended
// in the order of their rows.
template <std::size_t... Rows>
std::vector<CommandEntry> WholeTable(std::index_sequence<Rows...>) {
    // The fixed entries go in first, and EntryFor stops at the first match: a format row that
    // reused a fixed number would never be reached by it.
    std::vector<CommandEntry> table(kFixedTable.begin(), kFixedTable.end());
    (AddFormatCommands<Rows>(table), ...);
    return table;
}

// Built on the first call and not changed afterwards. The span and the entry pointers handed out
// below point into this vector, so they stay valid until the program's static objects are
// destroyed; adding entries later could move them.
const std::vector<CommandEntry>& Table() {
    static const std::vector<CommandEntry> table =
        WholeTable(std::make_index_sequence<formats::kFileFormats.size()>{});
    return table;
}

}  // namespace

std::span<const CommandEntry> CommandTable() { return Table(); }

// Gives the entry as it stands, without following performs: for ButtonFind it is an entry with a
// null handler. Callers that want something to run need HandlerFor. An unknown number gives null.
const CommandEntry* EntryFor(Command command) {
    const std::vector<CommandEntry>& table = Table();
    auto it = std::find_if(table.begin(), table.end(),
                           [command](const CommandEntry& entry) { return entry.command == command; });
    return it == table.end() ? nullptr : &*it;
}

// ButtonFind (902), for example, has performs set to Find (156); the second call finds that entry
// and returns its handler. For an unknown number the result is null, which makes Perform do
// nothing and Available answer false.
Handler HandlerFor(Command command) {
    const CommandEntry* entry = EntryFor(command);
    if (!entry) return nullptr;
    // This must be tested before the handler is returned, since such an entry's handler is null
    // and the command would silently do nothing. The target is looked up in the same way, so
    // chains work, but entries that perform each other would recurse without end.
    if (entry->performs != Command{}) return HandlerFor(entry->performs);
    return entry->handler;
}

}  // namespace shell
