#pragma once
// The CSL styles of the style box: the user chooses some of the installed ones (and of
// the user's own), the box lists them after the style records, and the references
// go out in the one selected. The choice is remembered between runs (StyleMemory.h).

#include <optional>
#include <string>
#include <vector>

#include "core/EditingState.h"
#include "csl/CslProcessor.h"
#include "platform/Port.h"
#include "record/ReferenceRecord.h"
#include "styles/StyleState.h"

namespace styles {

// Whether a style box entry's number stands for a CSL style.
inline bool IsCslStyle(int styleNumber) { return styleNumber >= kCslStyleBase; }

// Start-up: the chosen styles remembered that can still be found, for the box, and the
// one selected, if any; called before the box is filled.
void LoadCslChoice(StyleState& state);
// The box's CSL entries made anew, after the style records, from the chosen styles: the
// index of the selected one (currentCsl), or -1 (currentCsl is then reset).
int PutCslEntries(StyleState& state);
// The user chose these styles in the dialog: they replace the box's CSL entries and
// are remembered; the selection stays where it can.
void SetChosenCslStyles(StyleState& state, platform::Port& port, const std::vector<csl::StyleInfo>& chosen);
// The user selected entry `index`, a CSL style: it is found and read, or the user is
// told why it cannot be and no style is chosen.
void SelectCslEntry(StyleState& state, platform::Port& port, int index);
// The user selected a style record: it is remembered as selected, no CSL style is.
void ForgetCslSelection(StyleState& state, platform::Port& port);

// A reference or citation in the selected CSL style, as ANSI text for the files and the
// HTML for the clipboard (ANSI too); the user is told of a style or processor that
// fails, and gets nothing. A numbered style numbers the records from `firstNumber`:
// a record alone is the number of its place in the database.
struct CslNote {
    std::string text;
    std::string html;
};
std::optional<std::vector<CslNote>> CslReferences(const StyleState& state,
                                                  const std::vector<record::ReferenceRecord>& records,
                                                  long firstNumber, platform::Messages& messages);
// The record the window shows is formatted ahead in the selected CSL style, reference
// and both citations, in the background: the commands find it ready. Cheap when it
// already is; nothing without a CSL style or for a new item.
void FormatShownAhead(const StyleState& state, const core::EditingState& editing);
std::optional<CslNote> CslCitation(const StyleState& state, const record::ReferenceRecord& record,
                                   long number, csl::CitationForm form, platform::Messages& messages);

}  // namespace styles
