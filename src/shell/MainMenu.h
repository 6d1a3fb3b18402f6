#pragma once
// The main window's menu "FILEMENU" as data, so the desktop program builds it from
// one place and tests read it without a display.

#include <optional>
#include <string_view>
#include <vector>

#include "shell/Command.h"
#include "shell/Desktop.h"

namespace shell {

// An item with an empty text is a separator; an item with sub-items is a popup, and so
// is a Recent menu, whose items are the files of its list.
struct MenuItem {
    std::string_view text;
    Command command{};
    std::vector<MenuItem> items{};
    std::optional<RecentList> recent{};

    bool IsSeparator() const { return text.empty(); }
    bool IsPopup() const { return !items.empty() || recent.has_value(); }
};

struct MenuPopup {
    std::string_view title;
    std::vector<MenuItem> items{};
};

const std::vector<MenuPopup>& MainMenu();

}  // namespace shell
