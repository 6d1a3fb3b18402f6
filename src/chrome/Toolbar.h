#pragma once
// The fourteen picture buttons of the main window: ten across the top, four for moving
// through the database at the bottom.

#include <array>
#include <string_view>

namespace chrome {

struct ToolbarButton {
    int id;
    // Position and size in dialog units of the main window's layout.
    int x, y, width, height;
    std::string_view picture;  // resource name of the picture
    int pictureWidth, pictureHeight;
    std::string_view helpText;
};

// In the order the main window creates them.
extern const std::array<ToolbarButton, 14> ToolbarButtons;

// Nothing for an id that is not a toolbar button.
const ToolbarButton* FindToolbarButton(int id);

// The help text shown for a button; empty for an unknown id (the popup still opens).
std::string_view ButtonHelpText(int id);

// Dialog units to pixels for the main window's font: 1.5 pixels across and 1.625 down
// per unit, so an 18 x 20 button is 27 x 32 pixels.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

}  // namespace chrome
