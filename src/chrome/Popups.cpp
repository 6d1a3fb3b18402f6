#include "chrome/Popups.h"

#include <cmath>

namespace chrome {

int PopupTimerMs(double seconds) {
    const double ms = std::trunc(seconds * 1000.0);
    if (!(ms > 0.0)) return 0;  // also NaN
    if (ms >= LongestPopupMs) return LongestPopupMs;
    return static_cast<int>(ms);
}

Rect PopupTextRect(Rect client) {
    client.top += PopupTextTop;
    return client;
}

std::string CutPopupText(std::string_view text) { return std::string(text.substr(0, PopupTextLimit)); }

PopupScreen::Handle Popups::Open(std::string_view caption, std::string_view text, double seconds,
                                 PopupPlacement placement, PopupKind kind) {
    return screen_.Open({std::string(caption), CutPopupText(text), PopupTimerMs(seconds), placement, kind});
}

bool Popups::StillOpen(const std::optional<PopupScreen::Handle>& popup) const {
    return popup && screen_.IsOpen(*popup);
}

void Popups::ShowStatusPopup(std::string_view caption, std::string_view text, double seconds) {
    status_ = Open(caption, text, seconds, StatusPopupPlacement, PopupKind::Status);
}

void Popups::SetStatusText(std::string_view text) {
    if (StillOpen(status_)) screen_.SetText(*status_, CutPopupText(text));
}

void Popups::CloseStatusPopup() {
    if (StillOpen(status_)) screen_.Close(*status_);
}

void Popups::ShowHelpPopup(std::string_view caption, std::string_view text, double seconds,
                           PopupPlacement placement) {
    help_ = Open(caption, text, seconds, placement, PopupKind::ButtonHelp);
}

void Popups::CloseHelpPopup() {
    if (StillOpen(help_)) screen_.Close(*help_);
}

}  // namespace chrome
