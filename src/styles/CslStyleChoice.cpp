/*
 * Keeps the chosen CSL styles in step with the style box and has records formatted in the current
 * one. cslStyles holds the styles offered, currentCsl the one resolved for use, and a CSL entry's
 * number in the box is kCslStyleBase plus its index in cslStyles. LoadCslChoice does not touch the
 * box, so PutCslEntries has to follow before the loaded styles can be selected there.
 */
#include "styles/CslStyleChoice.h"

#include "csl/CslItem.h"
#include "record/AnsiText.h"
#include "styles/ExportCommands.h"
#include "styles/StyleMemory.h"

namespace styles {
namespace {

void ShowBox(const StyleState& state, platform::MainView& view) {
    view.SetStyleBox(state.styleBox, state.styleBoxSelection);
}

// The note of a formatted text, in the records' ANSI.
CslNote Note(const csl::Formatted& formatted) {
    return {record::Utf8ToAnsi(formatted.text), record::Utf8ToAnsi(formatted.html)};
}

// The item of the `index`th record of those formatted together: what is formatted ahead
// is found again only under the same id.
csl::CslItem ItemOf(const record::ReferenceRecord& record, std::size_t index) {
    return csl::ItemFromRecord(record, "r" + std::to_string(index + 1));
}

void TellFailure(const csl::CslError& error, platform::Messages& messages) {
    messages.Show(record::Utf8ToAnsi(error.what()), kExportCaption, platform::Buttons::Ok,
                  platform::Icon::Exclamation);
}

}  // namespace

void LoadCslChoice(StyleState& state) {
    state.cslStyles.clear();
    state.currentCsl.reset();
    StyleChoiceMemory memory = RecallStyleChoice(state);
    // A style since removed is no longer offered.
    for (const std::string& name : memory.chosenCsl) {
        // The try is inside the loop so that one style not found does not keep the rest from
        // loading. If it was the selected one, currentCsl stays empty.
        try {
            csl::ResolvedStyle style = csl::FindStyle(name, state.cslFolders);
            state.cslStyles.push_back(style.style);
            if (name == memory.selectedCsl) state.currentCsl = style;
        } catch (const csl::CslError&) {
        }
    }
}

int PutCslEntries(StyleState& state) {
    // Old CSL entries go first, so repeated calls do not double them; the others keep their order.
    std::erase_if(state.styleBox,
                  [](const platform::StyleBoxEntry& entry) { return IsCslStyle(entry.itemData); });
    int selected = -1;
    for (std::size_t n = 0; n < state.cslStyles.size(); ++n) {
        // The size before the push is the place the entry will take: with five other entries and
        // the second style current, selected is 6 and the item data kCslStyleBase + 1.
        if (state.currentCsl && state.currentCsl->style.path == state.cslStyles[n].path)
            selected = static_cast<int>(state.styleBox.size());
        state.styleBox.push_back(
            {record::Utf8ToAnsi(state.cslStyles[n].title), kCslStyleBase + static_cast<int>(n)});
    }
    if (selected < 0) state.currentCsl.reset();
    return selected;
}

void SetChosenCslStyles(StyleState& state, platform::Port& port, const std::vector<csl::StyleInfo>& chosen) {
    state.cslStyles = chosen;
    int selected = PutCslEntries(state);
    // CurrentStyle still holds its number from before the change: enough to tell that a CSL style
    // was selected, but that number may now belong to another style.
    if (IsCslStyle(state.CurrentStyle)) {
        // The selected style stays selected at its new place; one no longer chosen leaves no style chosen.
        state.styleBoxSelection = selected;
        state.CurrentStyle = selected < 0 ? kNoStyle : state.styleBox[selected].itemData;
    }
    RememberStyleChoice(state, port.messages);
    ShowBox(state, port.view);
}

void SelectCslEntry(StyleState& state, platform::Port& port, int index) {
    // The index must name a CSL entry, whose number less the base is its place in cslStyles; at()
    // throws for a place outside.
    const csl::StyleInfo& chosen = state.cslStyles.at(state.styleBox.at(index).itemData - kCslStyleBase);
    try {
        state.currentCsl = csl::FindStyle(chosen.path.string(), state.cslFolders);
    } catch (const csl::CslError& e) {
        // This path returns before RememberStyleChoice, so a style that fails to load does not
        // change what is remembered.
        state.currentCsl.reset();
        state.CurrentStyle = kNoStyle;
        TellFailure(e, port.messages);
        return;
    }
    RememberStyleChoice(state, port.messages);
}

void ForgetCslSelection(StyleState& state, platform::Port& port) {
    state.currentCsl.reset();
    RememberStyleChoice(state, port.messages);
}

std::optional<std::vector<CslNote>> CslReferences(const StyleState& state,
                                                  const std::vector<record::ReferenceRecord>& records,
                                                  long firstNumber, platform::Messages& messages) {
    std::vector<csl::CslItem> items;
    // The size is read before the push, so the ids run r1, r2, r3 in record order.
    for (const record::ReferenceRecord& record : records) items.push_back(ItemOf(record, items.size()));
    try {
        std::vector<CslNote> notes;
        // value() throws when no CSL style is current, and the catch below does not take that
        // exception, so currentCsl must be set before the call.
        for (const csl::Formatted& formatted :
             state.cslFormatter->References(state.currentCsl.value(), items, firstNumber))
            notes.push_back(Note(formatted));
        return notes;
    } catch (const csl::CslError& e) {
        TellFailure(e, messages);
        return std::nullopt;
    }
}

void FormatShownAhead(const StyleState& state, const core::EditingState& editing) {
    // Export to Reference Note refuses a new item: only a stored record is worth it.
    if (!IsCslStyle(state.CurrentStyle) || !state.currentCsl || editing.IsNewItem) return;
    // Index 0 gives the id r1, the same that CslCitation and the first record of CslReferences
    // get.
    state.cslFormatter->Prepare(*state.currentCsl, ItemOf(editing.EditingRecord, 0), ShownNumber(editing));
}

std::optional<CslNote> CslCitation(const StyleState& state, const record::ReferenceRecord& record,
                                   long number, csl::CitationForm form, platform::Messages& messages) {
    try {
        auto citations =
            state.cslFormatter->Citations(state.currentCsl.value(), {ItemOf(record, 0)}, form, number);
        // One item went in, so its citation is the first.
        return Note(citations.at(0));
    } catch (const csl::CslError& e) {
        TellFailure(e, messages);
        return std::nullopt;
    }
}

}  // namespace styles
