#pragma once
// What the style box remembers between runs, in the program's settings: the CSL styles
// chosen, and the entry selected last (a CSL style, or a style record by its name). An
// earlier version kept the CSL part in a file of its own; it is read once, when the
// settings hold no choice yet, so that nothing chosen there is lost.

#include <string>
#include <vector>

#include "platform/Port.h"
#include "styles/StyleState.h"

namespace styles {

struct StyleChoiceMemory {
    // The chosen CSL styles by id (a style of the folders) or path (a file of its own).
    std::vector<std::string> chosenCsl;
    std::string selectedCsl;
    // The style record selected last, in ANSI; empty when a CSL style was.
    std::string selectedStyle;

    bool operator==(const StyleChoiceMemory&) const = default;
};

// The earlier file: $XDG_CONFIG_HOME/refdexor/csl-styles, else ~/.config/refdexor/csl-styles;
// empty where there is no home.
std::string OldCslSettingsFile();
// Its lines "chosen ID" and "selected ID"; a missing or unreadable file chose nothing.
StyleChoiceMemory ReadOldCslSettings(const std::string& fileName);

// The choice of the last run: from the settings, else from the earlier file (then kept in
// the settings), else nothing.
StyleChoiceMemory RecallStyleChoice(const StyleState& state);
// The box's choice as it stands is remembered; the user is told once in a run that the
// store cannot keep it, and the choice holds for this run.
void RememberStyleChoice(StyleState& state, platform::Messages& messages);

}  // namespace styles
