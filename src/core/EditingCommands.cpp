#include "core/EditingCommands.h"

#include "core/GoToDialog.h"

namespace core {

using platform::Box;

void ClearItem(EditingState& state, platform::Port& port) {
    port.view.SetBoxText(Box::Title, "");
    port.view.SetBoxText(Box::Source, "");
    port.view.SetBoxText(Box::Abstract, "");
    port.view.SetBoxText(Box::Authors, "");
    ShowNewItemPosition(state, port.view);
    state.IsNewItem = true;
}

bool CreateDatabase(EditingState& state, platform::Port& port) {
    auto name = ChooseFileToWrite(port, "");
    if (!name) return false;
    TakeBoxesIntoRecord(state, port.view);
    // The user may have chosen an existing file to overwrite: it is replaced only
    // once the new one is complete.
    RecordFile file = MakeReferenceFile();
    file.CreateReplacing(*name);
    file.Write(0, &state.EditingRecord);
    file.CommitReplace();
    state.database = ReferenceDatabase::Adopt(std::move(file));
    state.IsNewItem = false;
    state.CurrentRecord = 0;
    // From now on the records go to this file, so the caption names it.
    port.view.SetCaption(MainCaptionFor(*name));
    return true;
}

SaveResult SaveItem(EditingState& state, platform::Port& port) {
    if (!state.DatabaseOpen()) {
        if (!CreateDatabase(state, port)) return SaveResult::Cancelled;
    } else {
        if (RefuseNewItemWhenFull(state, port.messages)) return SaveResult::Refused;
        TakeBoxesIntoRecord(state, port.view);
        StoreEditingRecord(state);
    }
    port.status.Show("Save Item", "Saving Item...", 0.5);
    state.IsNewItem = false;
    ShowPosition(state, port.view, state.CurrentRecord);
    return SaveResult::Stored;
}

using platform::Answer;
using platform::Buttons;
using platform::Icon;

NewItemFate AskSaveNewItem(EditingState& state, platform::Port& port) {
    if (!state.IsNewItem) return NewItemFate::NoNewItem;
    if (port.messages.Show("Do you want to save?", "Item not saved...", Buttons::YesNo) != Answer::Yes)
        return NewItemFate::Dropped;
    return SaveItem(state, port) == SaveResult::Stored ? NewItemFate::Saved : NewItemFate::Kept;
}

void CloseDatabase(EditingState& state, platform::Port& port) {
    state.database.reset();
    ClearItem(state, port);
    // The list window's own close runs, then nothing can leave it marked open.
    if (state.ListViewOpen) {
        port.listWindow.Close();
        state.ListViewOpen = false;
    }
}

bool SaveOrDropAndClose(EditingState& state, platform::Port& port) {
    Answer answer =
        port.messages.Show("Do you want to save ?", "File not saved", Buttons::YesNoCancel, Icon::Stop);
    if (answer == Answer::Cancel) return false;
    // A cancelled create dialog still closes; a refused save keeps the item for the user.
    if (answer == Answer::Yes && SaveItem(state, port) == SaveResult::Refused) return false;
    CloseDatabase(state, port);
    return true;
}

void New(EditingState& state, platform::Port& port) { SaveOrDropAndClose(state, port); }

void PreviousItem(EditingState& state, platform::Port& port) {
    if (RefuseWithoutDatabase(state, port.messages)) return;
    if (state.CurrentRecord == 0) {
        ShowRecord(state, port);
        return;
    }
    if (AskSaveNewItem(state, port) == NewItemFate::Kept) return;
    // After a save CurrentRecord names the appended item, so this is the record before it.
    --state.CurrentRecord;
    ShowRecord(state, port);
}

void NextItem(EditingState& state, platform::Port& port) {
    if (RefuseWithoutDatabase(state, port.messages)) return;
    if (state.CurrentRecord + 1 >= state.database->RecordCount()) {
        port.messages.Show("File at End", kSorryCaption, Buttons::Ok);
        return;
    }
    NewItemFate fate = AskSaveNewItem(state, port);
    if (fate == NewItemFate::Kept) return;
    // The item just appended is the last record: there is none after it, so show it.
    if (fate != NewItemFate::Saved) ++state.CurrentRecord;
    ShowRecord(state, port);
}

void FirstItem(EditingState& state, platform::Port& port) {
    if (RefuseWithoutDatabase(state, port.messages)) return;
    state.CurrentRecord = 0;
    ShowRecord(state, port);
}

void LastItem(EditingState& state, platform::Port& port) {
    if (RefuseWithoutDatabase(state, port.messages)) return;
    state.CurrentRecord = state.database->RecordCount() - 1;
    ShowRecord(state, port);
}

void GoTo(EditingState& state, platform::Port& port) {
    if (RefuseWithoutDatabase(state, port.messages, kFileMustBeOpen, "sorry...")) return;
    GoToDialog dialog(state, port);
    port.dialogs.Run(dialog);
}

bool CanClose(EditingState& state, platform::Port& port) {
    if (!state.IsNewItem) return true;
    switch (port.messages.Show("Do you want to save?", "File has Changed", Buttons::YesNoCancel,
                               Icon::Question)) {
        case Answer::No:
            return true;
        case Answer::Yes:
            // A cancelled file name dialog or a full database keeps the item and the window.
            return SaveItem(state, port) == SaveResult::Stored;
        default:
            return false;
    }
}

}  // namespace core
