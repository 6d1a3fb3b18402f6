#pragma once
// The help the toolbar buttons give when the mouse comes over them, and the menu switch
// that turns it off and on.

#include <string_view>

#include "chrome/Popups.h"

namespace chrome {

inline constexpr PopupPlacement HelpPopupPlacement{270, 250, 200, 100};
inline constexpr std::string_view HelpPopupCaption = "Button...";
inline constexpr double HelpPopupSeconds = 1.0;
// Help texts come from a 60-byte buffer: at most 59 characters.
inline constexpr std::size_t HelpTextLimit = 59;

class ButtonHelp {
public:
    explicit ButtonHelp(Popups& popups) : popups_(popups) {}

    // The mouse is over toolbar button `buttonId`. Shows its help unless it was the last
    // one shown, so moving within one button shows one popup, and at most one is open.
    void Request(int buttonId);

    // The menu item switching the help; its text always names what it will do next.
    void Toggle() { enabled_ = !enabled_; }
    std::string_view MenuText() const { return enabled_ ? "Button Help Off" : "Button Help On"; }

private:
    Popups& popups_;
    bool enabled_ = true;
    // Never reset: after switching off and on, the same button shows nothing again.
    int lastHelpButton_ = 0;
};

}  // namespace chrome
