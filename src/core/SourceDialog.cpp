#include "core/SourceDialog.h"

#include "core/EditingCommands.h"
#include "core/ReferenceIndex.h"
#include "record/AnsiText.h"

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

void ShowIdentifiers(const record::Identifiers& ids, SourceBoxes& boxes) {
    boxes.Doi = ids.Doi;
    boxes.Pmid = ids.Pmid;
    boxes.Url = ids.Url;
    boxes.Key = ids.Key;
}

record::Identifiers IdentifiersOf(const SourceBoxes& boxes) {
    return {PlainDoi(boxes.Doi), PlainPmid(boxes.Pmid), std::string(boxes.Url), std::string(boxes.Key)};
}

constexpr const char* kSourceCaption = "Citation Source";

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
    ShowIdentifiers(state.EditingIds, setUp_);
}

void SourceDialog::Ok(const SourceBoxes& boxes) {
    record::Identifiers ids = IdentifiersOf(boxes);
    if (!boxes.Pmid.empty() && ids.Pmid.empty()) {
        port_.messages.Show("The PMID is a PubMed number: digits only.", kSourceCaption,
                            platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    if (auto refusal = KeyTextRefusal(ids.Key)) {
        port_.messages.Show(*refusal, kSourceCaption, platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    if (state_.DatabaseOpen() && !ids.Key.empty())
        if (auto refusal =
                KeyRefusal(*state_.database, state_.IsNewItem ? -1 : state_.CurrentRecord, ids.Key)) {
            port_.messages.Show("Not stored: " + *refusal + ".", kSourceCaption, platform::Buttons::Ok,
                                platform::Icon::Exclamation);
            return;
        }
    Close();
    state_.EditingIds = ids;
    StoreBoxes(boxes, state_.EditingRecord);
    port_.view.SetBoxText(platform::Box::Source, record::ComposeDialogSourceLine(state_.EditingRecord));
    if (!state_.IsNewItem) return;
    if (port_.messages.Show("Save Reference ?", "New Reference...", platform::Buttons::YesNo) !=
        platform::Answer::Yes)
        return;
    // The labels change only when the item was stored; a new item keeps its "NEW".
    if (SaveItem(state_, port_) == SaveResult::Stored) ShowPosition(state_, port_.view, state_.CurrentRecord);
}

void SourceDialog::OpenDoi(const std::string& doi) {
    std::string plain = PlainDoi(doi);
    if (plain.empty()) {
        port_.messages.Beep();
        return;
    }
    OpenUrl("https://doi.org/" + plain);
}

void SourceDialog::OpenUrl(const std::string& url) {
    std::string lowered;
    for (char c : url.substr(0, 8)) lowered += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (!lowered.starts_with("https://") && !lowered.starts_with("http://")) {
        port_.messages.Show("Only a web address (http:// or https://) is opened from here.", kSourceCaption,
                            platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    if (!port_.dialogs.OpenAddress(record::AnsiToUtf8(url)))
        port_.messages.Show("The desktop has no browser that opened " + url + ".", kSourceCaption,
                            platform::Buttons::Ok, platform::Icon::Exclamation);
}

void RunSourceDialog(EditingState& state, platform::Port& port) {
    SourceDialog dialog(state, port);
    port.dialogs.Run(dialog);
}

}  // namespace core
