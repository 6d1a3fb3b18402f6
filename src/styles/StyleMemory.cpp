/*
 * Carries the style box's choice to and from the settings. On saving, the state is reduced to a
 * StyleChoiceMemory, which is written under three keys; on recall the same keys are read back, or
 * the earlier file is read and its content written to the settings. Without a settings object in
 * the state, nothing is saved or recalled.
 */
#include "styles/StyleMemory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "record/AnsiText.h"
#include "styles/CslStyleChoice.h"
#include "styles/ExportCommands.h"

namespace styles {
namespace {

constexpr std::string_view kChosen = "chosen ";
constexpr std::string_view kSelected = "selected ";

constexpr const char* kChosenCslKey = "styles/chosenCsl";
constexpr const char* kSelectedCslKey = "styles/selectedCsl";
constexpr const char* kSelectedStyleKey = "styles/selectedStyle";

// What the settings name a style by: the id of a style of the folders, the path of a
// file found by its path.
std::string SettingsName(const csl::StyleInfo& style, const csl::StyleFolders& folders) {
    // Only the style's direct parent folder is compared, so a file deeper inside one of these
    // folders is named by its path.
    std::filesystem::path folder = style.path.parent_path();
    bool inFolders =
        folder == folders.user || folder == folders.installed || folder == folders.installed / "dependent";
    return inFolders ? style.id : style.path.string();
}

StyleChoiceMemory ChoiceOf(const StyleState& state) {
    StyleChoiceMemory memory;
    for (const csl::StyleInfo& style : state.cslStyles)
        memory.chosenCsl.push_back(SettingsName(style, state.cslFolders));
    // A selected CSL style takes precedence, so at most one of the two selected names is filled.
    // With "NEW STYLE" (999) or no style chosen, both stay empty.
    if (state.currentCsl) {
        memory.selectedCsl = SettingsName(state.currentCsl->style, state.cslFolders);
    } else if (state.styleBoxSelection >= 0 &&
               state.styleBoxSelection < static_cast<int>(state.styleBox.size()) && state.CurrentStyle >= 0 &&
               state.CurrentStyle < kMaxStyles) {
        memory.selectedStyle = state.styleBox[state.styleBoxSelection].name;
    }
    return memory;
}

bool Keep(platform::Settings& settings, const StyleChoiceMemory& memory) {
    // Style names are ANSI in the program and UTF-8 in the settings, which other
    // programs read as text.
    bool kept = settings.SetValues(kChosenCslKey, memory.chosenCsl);
    // The call stands before "&& kept" so that a failed earlier write does not skip this one.
    kept = settings.SetValue(kSelectedCslKey, memory.selectedCsl) && kept;
    return settings.SetValue(kSelectedStyleKey, record::AnsiToUtf8(memory.selectedStyle)) && kept;
}

}  // namespace

std::string OldCslSettingsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_CONFIG_HOME is passed over in favour of HOME.
    if (config && *config == '/') return std::string(config) + "/refdexor/csl-styles";
    if (home && *home) return std::string(home) + "/.config/refdexor/csl-styles";
    return {};
}

StyleChoiceMemory ReadOldCslSettings(const std::string& fileName) {
    StyleChoiceMemory memory;
    std::ifstream in(fileName, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // "chosen" lines add up in file order, while the last "selected" line wins; other lines
        // are ignored.
        if (line.starts_with(kChosen))
            memory.chosenCsl.push_back(line.substr(kChosen.size()));
        else if (line.starts_with(kSelected))
            memory.selectedCsl = line.substr(kSelected.size());
    }
    return memory;
}

StyleChoiceMemory RecallStyleChoice(const StyleState& state) {
    if (!state.settings) return {};
    platform::Settings& settings = *state.settings;
    // The chosen list alone decides the source: once it is present, the earlier file is no longer
    // read.
    if (std::optional<std::vector<std::string>> chosen = settings.Values(kChosenCslKey)) {
        StyleChoiceMemory memory;
        memory.chosenCsl = std::move(*chosen);
        memory.selectedCsl = settings.Value(kSelectedCslKey).value_or("");
        memory.selectedStyle = record::Utf8ToAnsi(settings.Value(kSelectedStyleKey).value_or(""));
        return memory;
    }
    if (state.oldCslSettingsFile.empty()) return {};
    StyleChoiceMemory memory = ReadOldCslSettings(state.oldCslSettingsFile);
    // The result is not checked, so the recalled choice is returned even when the settings refuse
    // it.
    Keep(settings, memory);
    return memory;
}

void RememberStyleChoice(StyleState& state, platform::Messages& messages) {
    // Keep runs before the flag is tested, so every call tries to write again and only the message
    // is held back.
    if (!state.settings || Keep(*state.settings, ChoiceOf(state)) || state.toldSettingsRefused) return;
    state.toldSettingsRefused = true;
    messages.Show("The chosen journal style cannot be remembered: the settings file cannot be written.",
                  kExportCaption, platform::Buttons::Ok, platform::Icon::Exclamation);
}

}  // namespace styles
