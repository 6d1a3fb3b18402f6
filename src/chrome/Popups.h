#pragma once
// The timed popups: the status popup that long commands open ("Saving Item...") and the
// popup that shows a toolbar button's help. Each open replaces the kind's most recent
// popup; earlier ones run out on their own timers. Changing or closing acts only on the
// most recent one, and does nothing once it has gone.

#include <optional>
#include <string>
#include <string_view>

#include "chrome/ButtonFace.h"

namespace chrome {

// Screen position and size of a popup, in pixels.
struct PopupPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const PopupPlacement&, const PopupPlacement&) = default;
};

inline constexpr PopupPlacement StatusPopupPlacement{200, 200, 300, 150};

// The text of a popup is short; a longer one is cut so that no caller can overflow it.
inline constexpr std::size_t PopupTextLimit = 100;
// The text starts this far below the top of the popup's client area.
inline constexpr int PopupTextTop = 20;
inline constexpr int LongestPopupMs = 65535;

// The popup's timer interval: whole milliseconds, the fraction cut off, kept between 0
// and 65535 (so a popup stays at most 65.535 seconds).
int PopupTimerMs(double seconds);

// Where the text of a popup is drawn (centred, wrapped at words) inside its client area.
Rect PopupTextRect(Rect client);

std::string CutPopupText(std::string_view text);

// A status popup may be put where the user looks instead of at its placement.
enum class PopupKind { ButtonHelp, Status };

struct PopupRequest {
    std::string caption;
    std::string text;
    int timerMs = 0;
    PopupPlacement placement;
    PopupKind kind = PopupKind::ButtonHelp;
};

// What the popups need of the windowing system. A popup opens visible and painted, closes
// itself when its timer runs out, and is then gone for good.
class PopupScreen {
public:
    using Handle = int;
    virtual ~PopupScreen() = default;
    virtual Handle Open(const PopupRequest& request) = 0;
    virtual bool IsOpen(Handle popup) const = 0;
    // Replaces the text and repaints at once, before the caller's loop goes on.
    virtual void SetText(Handle popup, std::string_view text) = 0;
    // Stops the timer and closes the popup now.
    virtual void Close(Handle popup) = 0;
};

class Popups {
public:
    explicit Popups(PopupScreen& screen) : screen_(screen) {}

    void ShowStatusPopup(std::string_view caption, std::string_view text, double seconds);
    void SetStatusText(std::string_view text);
    void CloseStatusPopup();

    void ShowHelpPopup(std::string_view caption, std::string_view text, double seconds,
                       PopupPlacement placement);
    void CloseHelpPopup();

private:
    PopupScreen::Handle Open(std::string_view caption, std::string_view text, double seconds,
                             PopupPlacement placement, PopupKind kind);
    bool StillOpen(const std::optional<PopupScreen::Handle>& popup) const;

    PopupScreen& screen_;
    std::optional<PopupScreen::Handle> status_;
    std::optional<PopupScreen::Handle> help_;
};

}  // namespace chrome
