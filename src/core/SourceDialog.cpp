#include "core/SourceDialog.h"

#include "core/EditingCommands.h"

namespace core {

namespace {

SourceBoxes BoxesOf(const record::ReferenceRecord& record) {
    SourceBoxes boxes;
    boxes.Year = record::FieldText(record.Year);
    boxes.JournalOrBook = record::FieldText(record.Journal);
    boxes.Volume = record::FieldText(record.Volume);
    boxes.Issue = record::FieldText(record.Issue);
    boxes.Pages = record::FieldText(record.Pages);
    boxes.Editor = record::FieldText(record.Editor);
    boxes.Publisher = record::FieldText(record.Publisher);
    boxes.City = record::FieldText(record.City);
    boxes.BookReference = record::IsBookReference(record);
    return boxes;
}

// Every field takes the box's text up to its capacity.
void StoreBoxes(const SourceBoxes& boxes, record::ReferenceRecord& record) {
    record::SetField(record.Year, boxes.Year);
    record::SetJournal(record, boxes.JournalOrBook);
    record::SetField(record.Volume, boxes.Volume);
    record::SetField(record.Issue, boxes.Issue);
    record::SetField(record.Pages, boxes.Pages);
    bool bookWithoutEditor = boxes.BookReference && boxes.Editor.empty();
    record::SetField(record.Editor,
                     bookWithoutEditor ? record::kNoEditorMarker : std::string_view(boxes.Editor));
    record::SetField(record.Publisher, boxes.Publisher);
    record::SetField(record.City, boxes.City);
}

}  // namespace

SourceDialog::SourceDialog(EditingState& state, platform::Port& port) : state_(state), port_(port) {
    if (state.DatabaseOpen() && !state.IsNewItem) setUp_ = BoxesOf(state.EditingRecord);
}

void SourceDialog::Ok(const SourceBoxes& boxes) {
    Close();
    StoreBoxes(boxes, state_.EditingRecord);
    port_.view.SetBoxText(platform::Box::Source, record::ComposeDialogSourceLine(state_.EditingRecord));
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
