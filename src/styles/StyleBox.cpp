#include "styles/StyleBox.h"

#include <algorithm>

#include "record/AnsiText.h"
#include "styles/CslStyleChoice.h"
#include "styles/StyleEditor.h"
#include "styles/StyleMemory.h"

namespace styles {
namespace {

using record::FoldLatin1Case;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (FoldLatin1Case(text[i]) != FoldLatin1Case(prefix[i])) return false;
    return true;
}

void Show(const StyleState& state, platform::MainView& view) {
    view.SetStyleBox(state.styleBox, state.styleBoxSelection);
}

// The style record selected when the program last ran is selected again, while it is in
// the file; a CSL style selected then has been already.
void SelectRememberedStyle(StyleState& state, platform::MainView& view) {
    if (IsCslStyle(state.CurrentStyle)) return;
    const std::string name = RecallStyleChoice(state).selectedStyle;
    if (name.empty()) return;
    for (std::size_t n = 0; n < state.styleBox.size(); ++n) {
        const platform::StyleBoxEntry& entry = state.styleBox[n];
        if (entry.name != name || entry.itemData >= kMaxStyles) continue;
        state.styleBoxSelection = static_cast<int>(n);
        state.CurrentStyle = entry.itemData;
        Show(state, view);
        return;
    }
}

}  // namespace

// Compares byte by byte after folding case, so a name that is the beginning of another sorts
// first, and names differing only in case count as equal.
bool SortsBefore(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return FoldLatin1Case(x) < FoldLatin1Case(y); });
}

std::vector<platform::StyleBoxEntry> StyleBoxEntries(const std::vector<std::string>& namesInFileOrder) {
    std::vector<platform::StyleBoxEntry> entries;
    // Style numbers from kNewStyle on would be taken for "NEW STYLE"; such styles
    // cannot be chosen.
    int usable = std::min(static_cast<int>(namesInFileOrder.size()), kMaxStyles);
    // The number is taken before sorting and travels with the name: a file holding "Nature",
    // "Cell" gives "NEW STYLE", "Cell" with 1, "Nature" with 0.
    for (int n = 0; n < usable; ++n) entries.push_back({namesInFileOrder[n], n});
    // Equal names keep their file order, as entries added one by one do.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return SortsBefore(a.name, b.name); });
    // Added after the sort, which would otherwise place it among the names.
    entries.insert(entries.begin(), {kNewStyleEntry, kNewStyle});
    return entries;
}

int DefaultSelection(const std::vector<platform::StyleBoxEntry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (StartsWithIgnoringCase(entries[i].name, "DEFAULT")) return static_cast<int>(i);
    return -1;
}

void FillStyleBox(StyleState& state, platform::MainView& view,
                  const std::vector<std::string>& namesInFileOrder) {
    state.styleBox = StyleBoxEntries(namesInFileOrder);
    state.styleBoxSelection = DefaultSelection(state.styleBox);
    // The CSL style selected when the program last ran is selected again.
    if (int csl = PutCslEntries(state); csl >= 0) state.styleBoxSelection = csl;
    state.CurrentStyle =
        state.styleBoxSelection < 0 ? kNoStyle : state.styleBox[state.styleBoxSelection].itemData;
    Show(state, view);
}

void LoadStyleBox(StyleState& state, platform::Port& port, const std::string& fileName) {
    std::vector<std::string> names =
        OpenStyleFile(state.styleFile, port.messages, state.starterStyles, fileName);
    LoadCslChoice(state);
    FillStyleBox(state, port.view, names);
    SelectRememberedStyle(state, port.view);
}

void StyleBoxChanged(StyleState& state, platform::Port& port, int selectedIndex) {
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(state.styleBox.size())) return;
    state.styleBoxSelection = selectedIndex;
    state.CurrentStyle = state.styleBox[selectedIndex].itemData;
    if (IsCslStyle(state.CurrentStyle)) return SelectCslEntry(state, port, selectedIndex);
    ForgetCslSelection(state, port);
    if (state.CurrentStyle == kNewStyle) EditStyle(state, port);
}

void RenameSelectedEntry(StyleState& state, platform::MainView& view, const std::string& name) {
    int index = state.styleBoxSelection;
    if (index < 0 || index >= static_cast<int>(state.styleBox.size())) return;
    // The entry is not moved, even if the new name sorts elsewhere; the list is sorted again when
    // the box is next filled.
    state.styleBox[index] = {name, state.CurrentStyle};
    Show(state, view);
}

void AddStyleEntry(StyleState& state, platform::MainView& view, const std::string& name, int styleNumber) {
    // "NEW STYLE" stays on top and the CSL styles at the end; the name goes before the
    // first style record it sorts before.
    auto place = std::find_if(
        state.styleBox.begin() + (state.styleBox.empty() ? 0 : 1), state.styleBox.end(),
        [&](const auto& entry) { return IsCslStyle(entry.itemData) || SortsBefore(name, entry.name); });
    place = state.styleBox.insert(place, {name, styleNumber});
    state.styleBoxSelection = static_cast<int>(place - state.styleBox.begin());
    state.CurrentStyle = styleNumber;
    Show(state, view);
}

}  // namespace styles
