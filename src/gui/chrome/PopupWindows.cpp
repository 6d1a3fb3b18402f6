#include "gui/chrome/PopupWindows.h"

#include <QObject>

namespace guichrome {

PopupWindows::PopupWindows() = default;

PopupWindows::~PopupWindows() {
    for (PopupWidget* popup : screen_.OpenPopups()) delete popup;
}

void PopupWindows::Show(std::string_view caption, std::string_view text, double seconds) {
    popups_.ShowStatusPopup(caption, text, seconds);
}

void PopupWindows::SetText(std::string_view text) { popups_.SetStatusText(text); }

void PopupWindows::Close() { popups_.CloseStatusPopup(); }

std::vector<PopupWidget*> PopupWindows::OpenPopups() const { return screen_.OpenPopups(); }

chrome::PopupScreen::Handle PopupWindows::Screen::Open(const chrome::PopupRequest& request) {
    // Forget the popups that have gone, so a long session does not collect them.
    std::erase_if(popups_, [](const auto& entry) { return entry.second.isNull(); });
    const Handle handle = next_++;
    QWidget* over = request.kind == chrome::PopupKind::Status && statusOver_ && statusOver_->isVisible()
                        ? statusOver_.data()
                        : nullptr;
    popups_[handle] = new PopupWidget(request, over);
    return handle;
}

PopupWidget* PopupWindows::Screen::WidgetOf(Handle popup) const {
    const auto it = popups_.find(popup);
    return it == popups_.end() ? nullptr : it->second.data();
}

bool PopupWindows::Screen::IsOpen(Handle popup) const {
    const PopupWidget* widget = WidgetOf(popup);
    return widget && widget->isVisible();
}

void PopupWindows::Screen::SetText(Handle popup, std::string_view text) {
    if (PopupWidget* widget = WidgetOf(popup)) widget->SetText(text);
}

void PopupWindows::Screen::Close(Handle popup) {
    if (PopupWidget* widget = WidgetOf(popup)) widget->CloseNow();
}

std::vector<PopupWidget*> PopupWindows::Screen::OpenPopups() const {
    std::vector<PopupWidget*> open;
    for (const auto& [handle, widget] : popups_)
        if (widget && widget->isVisible()) open.push_back(widget.data());
    return open;
}

}  // namespace guichrome
