#include "gui/port/QtListWindow.h"

#include "gui/chrome/TextConversion.h"

namespace gui {

void QtListWindow::Create() {
    window_ = new ListViewWindow(&main_, handlers_);
    window_->show();
}

void QtListWindow::Fill(std::string_view caption, const std::vector<platform::ListLine>& lines) {
    if (window_) window_->Fill(CaptionText(caption), lines);
}

void QtListWindow::SetStayOnTop(bool onTop) {
    if (window_) window_->SetStayOnTop(onTop);
}

// As if the user had closed it: the program's close runs before this returns.
void QtListWindow::Close() {
    if (window_ && handlers_.closeRequested) handlers_.closeRequested();
}

void QtListWindow::Destroy() {
    if (!window_) return;
    window_->hide();
    // The window may be the one whose event is being handled.
    window_->deleteLater();
    window_ = nullptr;
}

void QtListWindow::Place(platform::WindowPlace place) {
    main_.move(place.x, place.y);
    main_.resize(place.width, place.height);
}

void QtListWindow::HideMainWindow(platform::WindowPlace place) {
    Place(place);
    if (window_) window_->raise();
    main_.hide();
}

void QtListWindow::ShowMainWindow(platform::WindowPlace place) {
    Place(place);
    main_.show();
    // Shown behind the list window.
    if (window_) window_->raise();
}

void QtListWindow::ActivateMainWindow() { main_.activateWindow(); }

}  // namespace gui
