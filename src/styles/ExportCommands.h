#pragma once
// Export to Reference Note (801), Export to File... (805) and Close Export File (806):
// the reference shown in the main window, written in the chosen style, goes to the
// clipboard, to the open project and, on request, to the export file.

#include <optional>
#include <string>
#include <string_view>

#include "core/EditingState.h"
#include "platform/Port.h"
#include "styles/StyleState.h"

namespace styles {

inline constexpr const char* kChooseStyleFirst = "Please choose a style first!";
inline constexpr const char* kExportCaption = "EXPORT";

// True, after telling the user, when no style or "NEW STYLE" is chosen: there is
// nothing to format with.
bool RefuseWithoutStyle(const StyleState& state, platform::Messages& messages);

// Command 801. True when it produced a text (now on the clipboard and in
// LastFormattedText); false after a refusal the user has been told about.
bool ExportReferenceNote(StyleState& state, const core::EditingState& editing, platform::Port& port);
// The same for a stored record that need not be the one in the window; `number`, its
// place in the database from 1, is its number in a numbered CSL style.
bool ExportRecordNote(StyleState& state, const record::ReferenceRecord& record, long number,
                      platform::Port& port);
// The place of the window's record in the database, from 1, where a new item's is the
// place it will be stored at: its number in a numbered CSL style.
long ShownNumber(const core::EditingState& editing);

// Asks for the name of an export's text file as every export does: writing over the
// style file, a database or a project is asked about first.
std::optional<std::string> ChooseExportName(platform::Port& port, std::string_view initialText,
                                            const char* extension);

// Command 805: the first use asks for the file (".ref" when the name has no "."),
// then every use appends the reference note, unless the note was refused.
void ExportToFile(StyleState& state, const core::EditingState& editing, platform::Port& port);

// Command 806. A close that fails is told (CloseFailedText), and the file is closed.
void CloseExportFile(StyleState& state, platform::Port& port);
std::string CloseFailedText(const std::string& fileName, int code);

}  // namespace styles
