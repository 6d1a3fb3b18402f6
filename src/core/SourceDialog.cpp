#include "core/SourceDialog.h"

#include "core/EditingCommands.h"

namespace core {

namespace {

SourceBoxes BoxesOf(const ReferenceRecord& record) {
    SourceBoxes boxes;
    boxes.Year = FieldText(record.Year);
    boxes.JournalOrBook = FieldText(record.Journal);
    boxes.Volume = FieldText(record.Volume);
    boxes.Issue = FieldText(record.Issue);
    boxes.Pages = FieldText(record.Pages);
    boxes.Editor = FieldText(record.Editor);
    boxes.Publisher = FieldText(record.Publisher);
    boxes.City = FieldText(record.City);
    boxes.BookReference = IsBookReference(record);
    return boxes;
}

// Every field takes the box's text up to its capacity.
void StoreBoxes(const SourceBoxes& boxes, ReferenceRecord& record) {
    SetField(record.Year, boxes.Year);
    SetJournal(record, boxes.JournalOrBook);
    SetField(record.Volume, boxes.Volume);
    SetField(record.Issue, boxes.Issue);
    SetField(record.Pages, boxes.Pages);
    bool bookWithoutEditor = boxes.BookReference && boxes.Editor.empty();
    SetField(record.Editor, bookWithoutEditor ? kNoEditorMarker : std::string_view(boxes.Editor));
    SetField(record.Publisher, boxes.Publisher);
    SetField(record.City, boxes.City);
}

}  // namespace

SourceDialog::SourceDialog(EditingState& state, platform::Port& port) : state_(state), port_(port) {
    if (state.DatabaseOpen() && !state.IsNewItem) setUp_ = BoxesOf(state.EditingRecord);
}

void SourceDialog::Ok(const SourceBoxes& boxes) {
    Close();
    StoreBoxes(boxes, state_.EditingRecord);
    port_.view.SetBoxText(platform::Box::Source, ComposeDialogSourceLine(state_.EditingRecord));
    if (!state_.IsNewItem) return;
    if (port_.messages.Show("Save Reference ?", "New Reference...", platform::Buttons::YesNo) !=
        platform::Answer::Yes)
        return;
    // The labels change only when the item was stored; a new item keeps its "NEW".
    if (SaveItem(state_, port_) == SaveResult::Stored) ShowPosition(state_, port_.view, state_.CurrentRecord);
}

void RunSourceDialog(EditingState& state, platform::Port& port) {
    SourceDialog dialog(state, port);
    port.dialogs.Run(dialog);
}

}  // namespace core
