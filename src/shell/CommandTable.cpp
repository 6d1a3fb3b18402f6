#include "shell/CommandTable.h"

#include <algorithm>
#include <array>

#include "core/EditingState.h"
#include "shell/Program.h"
#include "shell/ShellCommands.h"
#include "styles/ExportCommands.h"
#include "styles/InTextCitation.h"
#include "styles/StyleEditor.h"

namespace shell {

namespace {

void SaveItem(Program& p) { core::SaveItem(p.editing, p.port); }
void NewItem(Program& p) { core::ClearItem(p.editing, p.port); }

void ExportReferenceNote(Program& p) { styles::ExportReferenceNote(p.styles, p.editing, p.port); }
void InTextCitation(Program& p) { styles::InTextCitation(p.styles, p.editing, p.port); }
void InTextAuthorYear(Program& p) { styles::InTextAuthorYear(p.styles, p.editing, p.port); }
void InTextAuthorThenYear(Program& p) { styles::InTextAuthorThenYear(p.styles, p.editing, p.port); }
void ExportToFile(Program& p) { styles::ExportToFile(p.styles, p.editing, p.port); }
void CloseExportFile(Program& p) { styles::CloseExportFile(p.styles, p.port); }
void EditStyle(Program& p) { styles::EditStyle(p.styles, p.port); }

using C = Command;

constexpr CommandEntry Runs(Command command, Handler handler) { return {command, handler, {}}; }
// The command does what another number does (a menu item or toolbar button of an
// internal command).
constexpr CommandEntry Does(Command command, Command target) { return {command, nullptr, target}; }
constexpr CommandEntry NotBuilt(Command command) { return {command, nullptr, {}}; }

// One line per command number, in the order of the menu, then the internal numbers
// and the toolbar. A null handler stands for a part of the program not built yet.
constexpr std::array kTable = {
    // File
    NotBuilt(C::New),
    NotBuilt(C::Open),
    NotBuilt(C::SaveAs),
    NotBuilt(C::PrintReferences),
    Runs(C::NewInstance, NewInstance),
    NotBuilt(C::Append),
    Runs(C::Exit, Exit),
    // Edit
    Does(C::MenuNewItem, C::NewItem),
    Does(C::MenuSaveItem, C::SaveItem),
    Runs(C::Cut, Cut),
    Runs(C::Copy, Copy),
    Runs(C::Paste, Paste),
    NotBuilt(C::CopyRecord),
    NotBuilt(C::PasteRecord),
    NotBuilt(C::DeleteRecord),
    Does(C::MenuFind, C::Find),
    NotBuilt(C::GoTo),
    // Export
    Runs(C::ExportReferenceNote, ExportReferenceNote),
    Runs(C::InTextCitation, InTextCitation),
    Runs(C::InTextAuthorYear, InTextAuthorYear),
    Runs(C::InTextAuthorThenYear, InTextAuthorThenYear),
    Runs(C::ExportToFile, ExportToFile),
    Runs(C::CloseExportFile, CloseExportFile),
    // Import
    NotBuilt(C::ImportNlm),
    NotBuilt(C::ImportPsycLit),
    NotBuilt(C::ImportBrs),
    // Project
    NotBuilt(C::NewProject),
    NotBuilt(C::OpenProject),
    NotBuilt(C::SaveProject),
    NotBuilt(C::CloseProject),
    NotBuilt(C::ExportProject),
    NotBuilt(C::BatchConversion),
    // Refdexgraphy
    NotBuilt(C::RefdexView),
    NotBuilt(C::HideMainWindow),
    Runs(C::EditStyle, EditStyle),
    NotBuilt(C::ButtonHelp),
    // Help
    Runs(C::Help, Help),
    Runs(C::About, About),
    // Internal numbers, also sent by other dialogs
    Runs(C::SaveItem, SaveItem),
    NotBuilt(C::Find),
    Runs(C::NewItem, NewItem),
    NotBuilt(C::PreviousItem),
    NotBuilt(C::NextItem),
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
    NotBuilt(C::ButtonPrevious),
    NotBuilt(C::ButtonNext),
    NotBuilt(C::ButtonFirst),
    NotBuilt(C::ButtonLast),
    Does(C::ButtonExport, C::ExportReferenceNote),
};

}  // namespace

std::span<const CommandEntry> CommandTable() { return kTable; }

const CommandEntry* EntryFor(Command command) {
    auto it = std::find_if(kTable.begin(), kTable.end(),
                           [command](const CommandEntry& entry) { return entry.command == command; });
    return it == kTable.end() ? nullptr : &*it;
}

Handler HandlerFor(Command command) {
    const CommandEntry* entry = EntryFor(command);
    if (!entry) return nullptr;
    if (entry->performs != Command{}) return HandlerFor(entry->performs);
    return entry->handler;
}

}  // namespace shell
