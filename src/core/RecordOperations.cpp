#include "core/RecordOperations.h"

#include "core/ReferenceIndex.h"

namespace core {

using platform::Answer;
using platform::Buttons;

std::string DeleteProgressText(long moved) {
    // The number is a record number, not a share of the work, so no "%" follows it.
    return "Deleting...." + std::string(55, ' ') + "Shuffling Record " + std::to_string(moved);
}

std::function<void(long, long)> RemovalProgress(platform::StatusPopup& status) {
    return [&status](long begin, long end) {
        for (long i = (begin + 9) / 10 * 10; i < end; i += 10) status.SetText(DeleteProgressText(i));
    };
}

void DeleteRecord(EditingState& state, platform::Port& port, const std::function<void()>& refreshListView) {
    if (RefuseWithoutDatabase(state, port.messages, "File Must be Open!")) return;
    if (port.messages.Show("Are You Sure?", "Delete Record", Buttons::YesNoCancel) != Answer::Yes) return;
    port.status.Show("Delete Record", "Deleting...", 5);
    record::ReferenceDatabase& database = *state.database;
    long deleted = state.CurrentRecord;
    // An empty database (shown as a blank new item) has nothing to delete.
    if (deleted < database.RecordCount()) {
        database.Remove(deleted, RemovalProgress(port.status));
    }
    state.CurrentRecord = deleted > 0 ? deleted - 1 : 0;
    ShowRecord(state, port);
    if (refreshListView) refreshListView();
    port.status.Close();
}

void CopyRecord(const EditingState& state, RecordClipboard& clipboard) {
    clipboard.Record = state.EditingRecord;
    clipboard.Ids = state.EditingIds;
    // Another running copy may paste at any time: it sees the old record or the new one,
    // with its identifiers beside it.
    auto scratch = record::OpenDatabase(kScratchRecordFile, record::DatabaseOpening::Replace);
    scratch->AppendWithIdentifiers(1, &clipboard.Record, &clipboard.Ids);
    scratch->Finish();
}

namespace {

// False when there is no scratch file or it holds no whole record.
bool ReadScratchRecord(RecordClipboard& clipboard) {
    auto scratch = record::OpenDatabase(kScratchRecordFile, record::DatabaseOpening::ReadOnly);
    if (!scratch || scratch->RecordCount() < 1) return false;
    clipboard.Record = scratch->ReadRecord(0);
    scratch->ReadIdentifiers(0, 1, &clipboard.Record, &clipboard.Ids);
    return true;
}

}  // namespace

void PasteRecord(EditingState& state, RecordClipboard& clipboard, platform::Port& port) {
    if (RefuseWithoutDatabase(state, port.messages)) return;
    if (!ReadScratchRecord(clipboard)) {
        port.messages.Show("???ERROR - Paste File NOT FOUND", "???ERROR", Buttons::Ok, platform::Icon::Stop);
        return;
    }
    if (port.messages.Show("Sure you want to paste?", "Excuse me...", Buttons::YesNoCancel) != Answer::Yes)
        return;
    if (RefuseNewItemWhenFull(state, port.messages)) return;
    state.EditingRecord = clipboard.Record;
    state.EditingIds = clipboard.Ids;
    // A key names one reference: the copy pasted beside its original goes without it.
    long target = state.IsNewItem ? -1 : state.CurrentRecord;
    if (!state.EditingIds.Key.empty() && KeyRefusal(*state.database, target, state.EditingIds.Key))
        state.EditingIds.Key.clear();
    StoreEditingRecord(state);
    ShowEditingRecord(state, port.view);
    ShowPosition(state, port.view, state.CurrentRecord);
    state.IsNewItem = false;
}

void Append(EditingState& state, platform::Port& port) {
    if (RefuseWithoutDatabase(state, port.messages, "First file must be open!")) return;
    auto name = port.fileNames.Choose(platform::FileMode::Open, "*.rdx");
    if (!name) return;
    auto source = record::OpenDatabase(*name, record::DatabaseOpening::ReadOnly);
    if (!source) {
        port.messages.Show(NotFoundText(kFileNotFound, *name), kFileNotFoundCaption, Buttons::Ok);
        return;
    }
    record::ReferenceDatabase& target = *state.database;
    // All or nothing: on an error the database keeps its records and no more.
    auto change = target.BeginChange();
    long count = target.RecordCount();
    // Counted before the first write, so appending a database to itself doubles it.
    long adding = source->RecordCount();
    if (RefuseWhenFull(count, port.messages, adding)) return;
    record::AppendRecords(*source, target, adding);
    change->Commit();
    // The window keeps what it shows; the count is the file's new one.
    if (state.IsNewItem)
        ShowNewItemPosition(state, port.view);
    else
        ShowPosition(state, port.view, state.CurrentRecord);
}

}  // namespace core
