#include "core/EditingState.h"

#include <string>

#include "core/EditingCommands.h"
#include "record/IoError.h"

namespace core {

using platform::Box;
using platform::Label;

bool RefuseWithoutDatabase(const EditingState& state, platform::Messages& messages, const char* text,
                           const char* caption) {
    if (state.DatabaseOpen()) return false;
    messages.Show(text, caption, platform::Buttons::Ok);
    return true;
}

void ShowWhyReadOnly(const std::string& readOnlyReason, platform::Messages& messages) {
    if (readOnlyReason.empty()) return;
    messages.Show(readOnlyReason, record::kReadOnlyCaption, platform::Buttons::Ok,
                  platform::Icon::Exclamation);
}

void ShowStaleIdentifiers(const record::ReferenceDatabase& database, platform::Messages& messages) {
    std::string text = record::StaleIdentifiersText(database);
    if (!text.empty()) messages.Show(text, "Identifiers", platform::Buttons::Ok, platform::Icon::Exclamation);
}

void SetMainCaption(EditingState& state, platform::MainView& view, const std::string& fileName) {
    state.MainCaption = MainCaptionFor(fileName);
    view.SetCaption(state.MainCaption);
}

void ShowPosition(const EditingState& state, platform::MainView& view, long shown) {
    if (!state.DatabaseOpen()) {
        view.SetLabel(Label::Number, "0");
        view.SetLabel(Label::Count, "0");
        return;
    }
    long count = state.database->RecordCount();
    // A database without records has no stored record to number ("1 of 0"): the
    // window holds a blank new item there, and its labels say so.
    if (count == 0) {
        ShowNewItemPosition(state, view);
        return;
    }
    view.SetLabel(Label::Number, std::to_string(shown + 1));
    view.SetLabel(Label::Count, std::to_string(count));
}

void ShowNewItemPosition(const EditingState& state, platform::MainView& view) {
    view.SetLabel(Label::Number, "NEW");
    view.SetLabel(Label::Count,
                  state.DatabaseOpen() ? std::to_string(state.database->RecordCount()) : "NONE");
}

std::size_t BoxCapacity(Box box) {
    switch (box) {
        case Box::Authors:
            return record::kCapacity<&record::ReferenceRecord::Authors>;
        case Box::Title:
            return record::kCapacity<&record::ReferenceRecord::Title>;
        case Box::Abstract:
            return record::kCapacity<&record::ReferenceRecord::Abstract>;
        case Box::Source:
            break;
    }
    // The source line is composed, never typed.
    return 0;
}

void ShowEditingRecord(const EditingState& state, platform::MainView& view) {
    const record::ReferenceRecord& record = state.EditingRecord;
    view.SetBoxText(Box::Authors, record::FieldText(record.Authors));
    view.SetBoxText(Box::Title, record::FieldText(record.Title));
    view.SetBoxText(Box::Source, record::ComposeSourceLine(record));
    view.SetBoxText(Box::Abstract, record::FieldText(record.Abstract));
}

namespace {

// The window's item is the stored record CurrentRecord, as just read or written.
void RememberStored(EditingState& state) {
    state.ShownStamp = state.database->StampOf(state.CurrentRecord);
    state.ShownAsStored = state.EditingRecord;
    state.ShownIdsAsStored = state.EditingIds;
}

}  // namespace

void ShowRecord(EditingState& state, platform::Port& port) {
    long count = state.DatabaseOpen() ? state.database->RecordCount() : 0;
    if (count == 0) {
        // Nothing stored to show (the last record was deleted, or the file is empty).
        state.CurrentRecord = 0;
        state.EditingRecord = record::EmptyRecord();
        ClearItem(state, port);
        return;
    }
    if (state.CurrentRecord >= count) state.CurrentRecord = count - 1;
    if (state.CurrentRecord < 0) state.CurrentRecord = 0;
    state.EditingRecord = state.database->ReadRecord(state.CurrentRecord);
    state.database->ReadIdentifiers(state.CurrentRecord, 1, &state.EditingRecord, &state.EditingIds);
    RememberStored(state);
    ShowEditingRecord(state, port.view);
    state.IsNewItem = false;
    ShowPosition(state, port.view, state.CurrentRecord);
}

namespace {

// A field whose box the user left as it was keeps every byte, the ones after its
// end included, so that saving an untouched record stores it as it was.
template <std::size_t N>
void TakeBox(char (&field)[N], platform::MainView& view, Box box) {
    std::string text = view.BoxText(box);
    if (text != record::FieldText(field)) record::SetField(field, text);
}

void TakeBoxes(record::ReferenceRecord& record, platform::MainView& view) {
    TakeBox(record.Authors, view, Box::Authors);
    TakeBox(record.Title, view, Box::Title);
    TakeBox(record.Abstract, view, Box::Abstract);
}

// The bytes after a field's end are no part of what the user sees or typed.
bool SameTexts(const record::ReferenceRecord& a, const record::ReferenceRecord& b) {
    bool same = true;
    record::ForEachTextField(
        [&](auto field) { same = same && record::FieldText(a.*field) == record::FieldText(b.*field); });
    return same;
}

// What the window's item is compared with: the stored record it shows, or for a new
// item, of which nothing is stored yet, an empty one.
record::ReferenceRecord StoredCounterpart(const EditingState& state, record::Identifiers& ids) {
    ids = {};
    if (state.IsNewItem || state.CurrentRecord >= state.database->RecordCount()) return record::EmptyRecord();
    record::ReferenceRecord stored = state.database->ReadRecord(state.CurrentRecord);
    state.database->ReadIdentifiers(state.CurrentRecord, 1, &stored, &ids);
    return stored;
}

}  // namespace

void TakeBoxesIntoRecord(EditingState& state, platform::MainView& view) {
    TakeBoxes(state.EditingRecord, view);
}

bool HasUnsavedChanges(const EditingState& state, platform::MainView& view) {
    // Without a database only a new item can be in the window.
    if (!state.IsNewItem && !state.DatabaseOpen()) return false;
    record::ReferenceRecord shown = state.EditingRecord;
    TakeBoxes(shown, view);
    record::Identifiers storedIds;
    return !SameTexts(shown, StoredCounterpart(state, storedIds)) || state.EditingIds != storedIds;
}

namespace {

// The window's item differs from what it showed: the user is changing it.
bool BeingChanged(const EditingState& state, platform::MainView& view) {
    if (state.IsNewItem) return HasUnsavedChanges(state, view);
    record::ReferenceRecord shown = state.EditingRecord;
    TakeBoxes(shown, view);
    return !SameTexts(shown, state.ShownAsStored) || state.EditingIds != state.ShownIdsAsStored;
}

}  // namespace

void FollowOthersChanges(EditingState& state, platform::Port& port) {
    if (!state.DatabaseOpen()) return;
    bool changing = BeingChanged(state, port.view);
    if (state.IsNewItem) {
        ShowNewItemPosition(state, port.view);
        return;
    }
    if (long at = state.database->PositionOf(state.ShownStamp); at >= 0) state.CurrentRecord = at;
    if (!changing) {
        ShowRecord(state, port);
        return;
    }
    long count = state.database->RecordCount();
    if (state.CurrentRecord >= count) state.CurrentRecord = count > 0 ? count - 1 : 0;
    ShowPosition(state, port.view, state.CurrentRecord);
    if (state.database->StampOf(state.CurrentRecord) != state.ShownStamp)
        port.status.Show(kSaveItemCaption, kChangedMeanwhileNotice, 4);
}

bool RefuseWhenFull(long count, platform::Messages& messages, long adding) {
    if (count + adding <= record::kMaxRecords) return false;
    // A file written by another program may already hold more than that.
    std::string text =
        count == record::kMaxRecords
            ? std::string("The database is full: it holds 32767 references, the most a database may hold.")
            : "The database holds " + std::to_string(count) + " references; adding " +
                  std::to_string(adding) + " would pass 32767, the most a database may hold.";
    messages.Show(text, kSorryCaption, platform::Buttons::Ok, platform::Icon::Exclamation);
    return true;
}

bool RefuseNewItemWhenFull(const EditingState& state, platform::Messages& messages) {
    return state.IsNewItem && RefuseWhenFull(state.database->RecordCount(), messages);
}

void StoreEditingRecord(EditingState& state) {
    if (state.IsNewItem) {
        state.CurrentRecord =
            state.database->AppendWithIdentifiers(1, &state.EditingRecord, &state.EditingIds);
    } else {
        // The identifiers go with the record in the same change; a store of stamps
        // checks the record against the one shown.
        auto change = state.database->BeginChange();
        state.database->WriteShownRecord(state.CurrentRecord, state.EditingRecord, state.ShownStamp);
        if (state.database->KeepsIdentifiers())
            state.database->WriteWithIdentifiers(state.CurrentRecord, state.EditingRecord, state.EditingIds);
        change->Commit();
    }
    RememberStored(state);
}

namespace {

std::string ConflictText(const record::RecordStamp& current) {
    if (current.id == 0) return "This reference was deleted by another user.";
    return "This reference was changed by " + current.changedBy + " at " + current.changedAt + ".";
}

}  // namespace

bool StoreOrResolveConflict(EditingState& state, platform::Port& port) {
    for (;;) {
        try {
            StoreEditingRecord(state);
            return true;
        } catch (const record::WriteConflict& conflict) {
            platform::Answer answer =
                port.messages.Show(ConflictText(conflict.Current()), kSaveItemCaption,
                                   platform::Buttons::KeepMineTakeTheirsCancel, platform::Icon::Question);
            if (answer == platform::Answer::Yes) {
                // Mine over theirs; over a deleted one, mine is a new record at the end.
                state.ShownStamp = conflict.Current();
                if (conflict.Current().id == 0) state.IsNewItem = true;
                continue;
            }
            if (answer == platform::Answer::No) ShowRecord(state, port);
            return false;
        }
    }
}

}  // namespace core
