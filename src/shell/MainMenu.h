#pragma once
// The main window's menu "FILEMENU" and its fourteen toolbar buttons as data, so the
// desktop program builds them from one place and tests read them without a display.

#include <string_view>
#include <vector>

#include "shell/Command.h"

namespace shell {

// An item with an empty text is a separator; an item with sub-items is a popup.
struct MenuItem {
    std::string_view text;
    Command command{};
    std::vector<MenuItem> items{};

    bool IsSeparator() const { return text.empty(); }
    bool IsPopup() const { return !items.empty(); }
};

struct MenuPopup {
    std::string_view title;
    std::vector<MenuItem> items{};
};

const std::vector<MenuPopup>& MainMenu();

// The menu text of the Button Help toggle names the action it will take.
std::string_view ButtonHelpMenuText(bool helpEnabled);

struct ToolbarButton {
    Command command;
    std::string_view bitmap;
    std::string_view helpText;
};

// Left to right: the top row of ten, then the bottom row of four.
const std::vector<ToolbarButton>& ToolbarTopRow();
const std::vector<ToolbarButton>& ToolbarBottomRow();
// The help text shown for a toolbar button; empty for any other number.
std::string_view ToolbarHelpText(int buttonId);

}  // namespace shell
