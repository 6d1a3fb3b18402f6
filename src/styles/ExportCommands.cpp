/*
 * Sends the shown reference out as text, with one function doing the formatting for both the note
 * command and the file command. It refuses when no style is chosen, then formats by CSL or by
 * style record, fills LastFormattedText and the clipboard, and offers the record to the project.
 * The file command reads its entry from LastFormattedText, so it may append only after a note that
 * succeeded.
 */
#include "styles/ExportCommands.h"

#include <cstring>

#include "core/FileNameRules.h"
#include "styles/CslStyleChoice.h"
#include "styles/ReferenceFormatter.h"
#include "styles/StyleFile.h"

namespace styles {

std::string CloseFailedText(const std::string& fileName, int code) {
    return "The export file " + fileName + " was closed with an error: " + std::strerror(code) +
           ". Every reference exported to it had been written to the disk already.";
}

// Both values are numbers that stand for no stored style, so this check has to come before
// ReadStyle is called with CurrentStyle.
bool RefuseWithoutStyle(const StyleState& state, platform::Messages& messages) {
    if (state.CurrentStyle != kNoStyle && state.CurrentStyle != kNewStyle) return false;
    messages.Show(kChooseStyleFirst, kExportCaption, platform::Buttons::Ok);
    return true;
}

bool ExportReferenceNote(StyleState& state, const core::EditingState& editing, platform::Port& port) {
    if (editing.IsNewItem) {
        port.messages.Show("Item must be saved first", core::kSorryCaption, platform::Buttons::Ok,
                           platform::Icon::Stop);
        return false;
    }
    return ExportRecordNote(state, editing.EditingRecord, ShownNumber(editing), port, editing.EditingIds);
}

// CurrentRecord counts from 0: the record at 4 is number 5. A new item in a database of 12 records
// gets 13, and without an open database it gets 1.
long ShownNumber(const core::EditingState& editing) {
    if (!editing.IsNewItem) return editing.CurrentRecord + 1;
    return editing.DatabaseOpen() ? editing.database->RecordCount() + 1 : 1;
}

bool ExportRecordNote(StyleState& state, const record::ReferenceRecord& record, long number,
                      platform::Port& port, const record::Identifiers& ids) {
    if (RefuseWithoutStyle(state, port.messages)) return false;
    if (IsCslStyle(state.CurrentStyle)) {
        auto notes = CslReferences(state, {record}, number, port.messages, {ids});
        // A CSL failure leaves before anything is changed: LastFormattedText, the clipboard and
        // the project stay as they were.
        if (!notes) return false;
        state.LastFormattedText = notes->front().text;
        port.clipboard.SetRichText(notes->front().text, notes->front().html);
    } else {
        state.LastFormattedText = FormatReference(record, state.styleFile.ReadStyle(state.CurrentStyle));
        port.clipboard.SetText(state.LastFormattedText);
    }
    if (!state.ExchangeInProgress) port.status.Show("Export", "Exporting Reference...", 1);
    // The hook may be unset, so it is tested before the call. It comes last, so that a refused
    // reference never reaches the project.
    if (state.AddToProject) state.AddToProject(record, ids);
    return true;
}

std::optional<std::string> ChooseExportName(platform::Port& port, std::string_view initialText,
                                            const char* extension) {
    return core::ChooseOutputToWrite(port, initialText, extension, {{"style file", kStyleFileName}});
}

void ExportToFile(StyleState& state, const core::EditingState& editing, platform::Port& port) {
    if (!state.ExportFileOpen()) {
        auto name = ChooseExportName(port, "", ".ref");
        // A cancelled name ends the command before the note is made, so the clipboard is untouched
        // too.
        if (!name) return;
        state.exportFile.Create(*name);
    }
    // A refused note adds nothing: an entry would repeat an older reference.
    if (ExportReferenceNote(state, editing, port)) state.exportFile.AppendEntry(state.LastFormattedText);
}

void CloseExportFile(StyleState& state, platform::Port& port) {
    if (!state.ExportFileOpen()) {
        port.messages.Show("No Export File Open!", core::kSorryCaption, platform::Buttons::Ok);
        return;
    }
    // Every answer but Yes, Cancel as well as No, leaves the file open for further entries.
    if (port.messages.Show("Close Export File ?", "", platform::Buttons::YesNoCancel,
                           platform::Icon::Question) != platform::Answer::Yes)
        return;
    // Every entry was synced when it was written: a failed close loses none of them.
    if (int code = state.exportFile.Close(); code != 0)
        port.messages.Show(CloseFailedText(state.exportFile.Name(), code), kExportCaption,
                           platform::Buttons::Ok, platform::Icon::Exclamation);
}

}  // namespace styles
