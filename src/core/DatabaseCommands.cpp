#include "core/DatabaseCommands.h"

#include <optional>
#include <string>

#include "core/EditingCommands.h"
#include "core/FileNameRules.h"

namespace core {

namespace {

// Called once the database that was open, if any, is closed.
void OpenChosen(EditingState& state, platform::Port& port, const std::string& chosen) {
    // "refs" opens refs.rdx when there is no file refs.
    auto name = NameToOpen(chosen, ".rdx");
    auto database = record::OpenDatabase(name);
    if (!database) {
        port.messages.Show(NotFoundText(kFileNotFound, chosen), kFileNotFoundCaption, platform::Buttons::Ok);
        return;
    }
    state.database = std::move(database);
    state.CurrentRecord = 0;
    ShowRecord(state, port);
    SetMainCaption(state, port.view, name);
    ShowWhyReadOnly(state.database->ReadOnlyReason(), port.messages);
    ShowStaleIdentifiers(*state.database, port.messages);
}

}  // namespace

void Open(EditingState& state, platform::Port& port) {
    if (!MayCloseForOpen(state, port)) return;
    auto chosen = port.fileNames.Choose(platform::FileMode::Open, "*.rdx");
    if (chosen) OpenChosen(state, port, *chosen);
}

void OpenNamed(EditingState& state, platform::Port& port, const std::string& name) {
    if (MayCloseForOpen(state, port)) OpenChosen(state, port, name);
}

void SaveAs(EditingState& state, platform::Port& port) {
    if (!state.DatabaseOpen()) {
        SaveItem(state, port);
        return;
    }
    if (auto chosen = ChooseFileToWrite(port, "*.rdx")) SaveAsNamed(state, port, *chosen);
}

void SaveAsNamed(EditingState& state, platform::Port& port, const std::string& name) {
    // The copy replaces what the name holds only once it is whole, so the target may be
    // the open database itself, and a failure leaves it as it was.
    auto target = record::OpenDatabase(name, record::DatabaseOpening::Replace);
    auto change = target->BeginChange();
    record::AppendRecords(*state.database, *target);
    change->Commit();
    state.database = std::move(target);
    // The record shown is now the copy's, whose stamp is another.
    if (!state.IsNewItem) state.ShownStamp = state.database->StampOf(state.CurrentRecord);
    SetMainCaption(state, port.view, name);
}

}  // namespace core
