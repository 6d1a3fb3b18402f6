#include "styles/CslStyleChoice.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "csl/CslItem.h"
#include "record/AnsiText.h"
#include "record/IoError.h"
#include "record/RecordFile.h"
#include "styles/ExportCommands.h"

namespace styles {
namespace {

constexpr std::string_view kChosen = "chosen ";
constexpr std::string_view kSelected = "selected ";

// What the settings file names a style by: the id of a style of the folders, the path
// of a file found by its path.
std::string SettingsName(const csl::StyleInfo& style, const csl::StyleFolders& folders) {
    std::filesystem::path folder = style.path.parent_path();
    bool inFolders =
        folder == folders.user || folder == folders.installed || folder == folders.installed / "dependent";
    return inFolders ? style.id : style.path.string();
}

void Remember(const StyleState& state, platform::Port& port) {
    if (state.cslSettingsFile.empty()) return;
    CslSettings settings;
    for (const csl::StyleInfo& style : state.cslStyles)
        settings.chosen.push_back(SettingsName(style, state.cslFolders));
    if (state.currentCsl) settings.selected = SettingsName(state.currentCsl->style, state.cslFolders);
    try {
        std::filesystem::create_directories(std::filesystem::path(state.cslSettingsFile).parent_path());
        WriteCslSettings(state.cslSettingsFile, settings);
    } catch (const std::exception& e) {
        // The choice holds for this run; only its memory is lost.
        port.messages.Show("The chosen CSL styles cannot be remembered: " + record::Utf8ToAnsi(e.what()),
                           kExportCaption, platform::Buttons::Ok, platform::Icon::Exclamation);
    }
}

void ShowBox(const StyleState& state, platform::MainView& view) {
    view.SetStyleBox(state.styleBox, state.styleBoxSelection);
}

// The note of a formatted text, in the records' ANSI.
CslNote Note(const csl::Formatted& formatted) {
    return {record::Utf8ToAnsi(formatted.text), record::Utf8ToAnsi(formatted.html)};
}

void TellFailure(const csl::CslError& error, platform::Messages& messages) {
    messages.Show(record::Utf8ToAnsi(error.what()), kExportCaption, platform::Buttons::Ok,
                  platform::Icon::Exclamation);
}

}  // namespace

std::string DefaultCslSettingsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (config && *config == '/') return std::string(config) + "/refdexor/csl-styles";
    if (home && *home) return std::string(home) + "/.config/refdexor/csl-styles";
    return {};
}

CslSettings ReadCslSettings(const std::string& fileName) {
    CslSettings settings;
    std::ifstream in(fileName, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with(kChosen))
            settings.chosen.push_back(line.substr(kChosen.size()));
        else if (line.starts_with(kSelected))
            settings.selected = line.substr(kSelected.size());
    }
    return settings;
}

void WriteCslSettings(const std::string& fileName, const CslSettings& settings) {
    std::string text;
    for (const std::string& name : settings.chosen) text += std::string(kChosen) + name + "\n";
    if (!settings.selected.empty()) text += std::string(kSelected) + settings.selected + "\n";
    record::WriteTextFile(fileName, text);
}

void LoadCslChoice(StyleState& state) {
    state.cslStyles.clear();
    state.currentCsl.reset();
    if (state.cslSettingsFile.empty()) return;
    CslSettings settings = ReadCslSettings(state.cslSettingsFile);
    // A style since removed is no longer offered.
    for (const std::string& name : settings.chosen) {
        try {
            csl::ResolvedStyle style = csl::FindStyle(name, state.cslFolders);
            state.cslStyles.push_back(style.style);
            if (name == settings.selected) state.currentCsl = style;
        } catch (const csl::CslError&) {
        }
    }
}

int PutCslEntries(StyleState& state) {
    std::erase_if(state.styleBox,
                  [](const platform::StyleBoxEntry& entry) { return IsCslStyle(entry.itemData); });
    int selected = -1;
    for (std::size_t n = 0; n < state.cslStyles.size(); ++n) {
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
    if (IsCslStyle(state.CurrentStyle)) {
        // The selected style stays selected at its new place; one no longer chosen leaves no style chosen.
        state.styleBoxSelection = selected;
        state.CurrentStyle = selected < 0 ? kNoStyle : state.styleBox[selected].itemData;
    }
    Remember(state, port);
    ShowBox(state, port.view);
}

void SelectCslEntry(StyleState& state, platform::Port& port, int index) {
    const csl::StyleInfo& chosen = state.cslStyles.at(state.styleBox.at(index).itemData - kCslStyleBase);
    try {
        state.currentCsl = csl::FindStyle(chosen.path.string(), state.cslFolders);
    } catch (const csl::CslError& e) {
        state.currentCsl.reset();
        state.CurrentStyle = kNoStyle;
        TellFailure(e, port.messages);
        return;
    }
    Remember(state, port);
}

void ForgetCslSelection(StyleState& state, platform::Port& port) {
    if (!state.currentCsl) return;
    state.currentCsl.reset();
    Remember(state, port);
}

std::optional<std::vector<CslNote>> CslReferences(const StyleState& state,
                                                  const std::vector<record::ReferenceRecord>& records,
                                                  long firstNumber, platform::Messages& messages) {
    std::vector<csl::CslItem> items;
    for (const record::ReferenceRecord& record : records)
        items.push_back(csl::ItemFromRecord(record, "r" + std::to_string(items.size() + 1)));
    try {
        std::vector<CslNote> notes;
        for (const csl::Formatted& formatted :
             csl::MakeProcessor()->References(state.currentCsl.value(), items, firstNumber))
            notes.push_back(Note(formatted));
        return notes;
    } catch (const csl::CslError& e) {
        TellFailure(e, messages);
        return std::nullopt;
    }
}

std::optional<CslNote> CslCitation(const StyleState& state, const record::ReferenceRecord& record,
                                   long number, csl::CitationForm form, platform::Messages& messages) {
    try {
        auto citations = csl::MakeProcessor()->Citations(state.currentCsl.value(),
                                                         {csl::ItemFromRecord(record, "r1")}, form, number);
        return Note(citations.at(0));
    } catch (const csl::CslError& e) {
        TellFailure(e, messages);
        return std::nullopt;
    }
}

}  // namespace styles
