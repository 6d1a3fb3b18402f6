#include "core/EditingCommands.h"

#include "core/GoToDialog.h"

namespace core {

using platform::Box;

void ClearItem(EditingState& state, platform::Port& port) {
    port.view.SetBoxText(Box::Title, "");
    port.view.SetBoxText(Box::Source, "");
    port.view.SetBoxText(Box::Abstract, "");
    port.view.SetBoxText(Box::Authors, "");
    // Nothing of the record shown before may be stored with the new item unseen.
    state.EditingRecord = record::EmptyRecord();
    ShowNewItemPosition(state, port.view);
    state.IsNewItem = true;
}

void NewItem(EditingState& state, platform::Port& port) {
    if (AskSaveChanges(state, port) == ItemFate::Kept) return;
    ClearItem(state, port);
    port.view.FocusBox(Box::Authors);
}

bool CreateDatabase(EditingState& state, platform::Port& port) {
    auto name = ChooseFileToWrite(port, "");
    if (!name) return false;
    TakeBoxesIntoRecord(state, port.view);
    // The user may have chosen an existing file to overwrite: it is replaced only
    // once the new one is complete.
    auto database = record::OpenDatabase(*name, record::DatabaseOpening::Replace);
    database->AppendRecord(state.EditingRecord);
    state.database = std::move(database);
    state.IsNewItem = false;
    state.CurrentRecord = 0;
    state.ShownStamp = state.database->StampOf(0);
    // From now on the records go to this file, so the caption names it.
    SetMainCaption(state, port.view, *name);
    return true;
}

SaveResult SaveItem(EditingState& state, platform::Port& port) {
    if (!state.DatabaseOpen()) {
        if (!CreateDatabase(state, port)) return SaveResult::Cancelled;
    } else {
        if (RefuseNewItemWhenFull(state, port.messages)) return SaveResult::Refused;
        TakeBoxesIntoRecord(state, port.view);
        if (!StoreOrResolveConflict(state, port)) return SaveResult::Cancelled;
    }
    port.status.Show(kSaveItemCaption, "Saving Item...", 0.5);
    state.IsNewItem = false;
    ShowPosition(state, port.view, state.CurrentRecord);
    // The next thing typed is most often the next reference.
    port.view.FocusBox(Box::Authors);
    return SaveResult::Stored;
}

using platform::Answer;
using platform::Buttons;
using platform::Icon;

ItemFate AskSaveChanges(EditingState& state, platform::Port& port, const SaveQuestion& question) {
    if (!HasUnsavedChanges(state, port.view)) return ItemFate::Unchanged;
    const char* text = state.IsNewItem ? question.newItemText : kSaveChangesText;
    switch (port.messages.Show(text, question.caption, Buttons::YesNoCancel, question.icon)) {
        case Answer::No:
            return ItemFate::Dropped;
        case Answer::Yes:
            return SaveItem(state, port) == SaveResult::Stored ? ItemFate::Saved : ItemFate::Kept;
        default:
            return ItemFate::Kept;
    }
}

void CloseDatabase(EditingState& state, platform::Port& port) {
    state.database.reset();
    ClearItem(state, port);
    // The list window shows the database: it closes as if the user had closed it.
    port.listWindow.Close();
}

bool SaveOrDropAndClose(EditingState& state, platform::Port& port) {
    Answer answer =
        port.messages.Show("Do you want to save ?", "File not saved", Buttons::YesNoCancel, Icon::Question);
    if (answer == Answer::Cancel) return false;
    // A cancelled create dialog still closes; a refused save keeps the item for the user.
    if (answer == Answer::Yes && SaveItem(state, port) == SaveResult::Refused) return false;
    CloseDatabase(state, port);
    return true;
}

bool MayCloseForOpen(EditingState& state, platform::Port& port) {
    if (AskSaveChanges(state, port, {"Do you want to save ?", "File not saved", Icon::Question}) ==
        ItemFate::Kept)
        return false;
    if (state.DatabaseOpen()) CloseDatabase(state, port);
    return true;
}

void New(EditingState& state, platform::Port& port) { SaveOrDropAndClose(state, port); }

void PreviousItem(EditingState& state, platform::Port& port) {
    if (RefuseWithoutDatabase(state, port.messages)) return;
    if (AskSaveChanges(state, port) == ItemFate::Kept) return;
    // After a save CurrentRecord names the appended item, so this is the record before
    // it; record 0 has none before it and is shown again.
    if (state.CurrentRecord > 0) --state.CurrentRecord;
    ShowRecord(state, port);
}

void NextItem(EditingState& state, platform::Port& port) {
    if (RefuseWithoutDatabase(state, port.messages)) return;
    if (state.CurrentRecord + 1 >= state.database->RecordCount()) {
        port.messages.Show("File at End", kSorryCaption, Buttons::Ok);
        return;
    }
    bool newItem = state.IsNewItem;
    ItemFate fate = AskSaveChanges(state, port);
    if (fate == ItemFate::Kept) return;
    // A new item just appended is the last record: there is none after it, so show it.
    if (!(newItem && fate == ItemFate::Saved)) ++state.CurrentRecord;
    ShowRecord(state, port);
}

void FirstItem(EditingState& state, platform::Port& port) {
    if (RefuseWithoutDatabase(state, port.messages)) return;
    if (AskSaveChanges(state, port) == ItemFate::Kept) return;
    state.CurrentRecord = 0;
    ShowRecord(state, port);
}

void LastItem(EditingState& state, platform::Port& port) {
    if (RefuseWithoutDatabase(state, port.messages)) return;
    if (AskSaveChanges(state, port) == ItemFate::Kept) return;
    // Counted after a save, so a saved new item is the last one.
    state.CurrentRecord = state.database->RecordCount() - 1;
    ShowRecord(state, port);
}

void GoTo(EditingState& state, platform::Port& port) {
    if (RefuseWithoutDatabase(state, port.messages, kFileMustBeOpen, "sorry...")) return;
    GoToDialog dialog(state, port);
    port.dialogs.Run(dialog);
}

bool CanClose(EditingState& state, platform::Port& port) {
    // A cancelled file name dialog or a full database keeps the item and the window.
    return AskSaveChanges(state, port, {"Do you want to save?", "File has Changed", Icon::Question}) !=
           ItemFate::Kept;
}

}  // namespace core
