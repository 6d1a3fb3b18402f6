#pragma once
// The style box of the main window: the style names in the order a sorted combo
// box keeps them (without regard to case), "NEW STYLE" first, "DEFAULT" chosen at
// start. The state keeps the entries; the view only shows them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Port.h"
#include "styles/StyleState.h"

namespace styles {

inline constexpr const char* kNewStyleEntry = "NEW STYLE";

// The order of a sorted combo box: case-insensitive over the ANSI letters.
bool SortsBefore(std::string_view a, std::string_view b);
// The entries for styles named as given (in file order), "NEW STYLE" on top.
std::vector<platform::StyleBoxEntry> StyleBoxEntries(const std::vector<std::string>& namesInFileOrder);
// The first entry that begins with "DEFAULT" without regard to case, or -1.
int DefaultSelection(const std::vector<platform::StyleBoxEntry>& entries);

// The box of these styles with "DEFAULT" chosen, shown.
void FillStyleBox(StyleState& state, platform::MainView& view,
                  const std::vector<std::string>& namesInFileOrder);
// Start-up: opens the style file (see OpenStyleFile) and fills the box from it and the
// CSL styles the user chose (see LoadCslChoice), with the entry selected last selected.
void LoadStyleBox(StyleState& state, platform::Port& port, const std::string& fileName = kStyleFileName);

// The user chose entry `selectedIndex` of the box (-1: none). Choosing "NEW STYLE"
// opens the style editor at once.
void StyleBoxChanged(StyleState& state, platform::Port& port, int selectedIndex);

// After the style editor saved: the selected entry takes the new name in place, or a
// new style's entry is sorted in; either way it is selected and shown.
void RenameSelectedEntry(StyleState& state, platform::MainView& view, const std::string& name);
void AddStyleEntry(StyleState& state, platform::MainView& view, const std::string& name, int styleNumber);

}  // namespace styles
