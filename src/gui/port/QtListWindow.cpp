#include "gui/port/QtListWindow.h"

#include <utility>

#include "gui/chrome/TextConversion.h"

namespace gui {

void QtListWindow::Create() { MakeWindow().show(); }

void QtListWindow::Fill(std::string_view caption, const std::vector<platform::ListLine>& lines) {
    if (ListBox* box = Window()) box->Fill(CaptionText(caption), lines);
}

void QtListWindow::SetStayOnTop(bool onTop) {
    if (ListBox* box = Window()) box->SetStayOnTop(onTop);
}

// As if the user had closed it: the program's close runs before this returns.
void QtListWindow::Close() {
    if (Window() && ReportsTo().closeRequested) ReportsTo().closeRequested();
}

void QtListWindow::Destroy() { DestroyWindow(); }

void QtListWindow::Place(platform::WindowPlace place) {
    main_.move(place.x, place.y);
    main_.resize(place.width, place.height);
}

// The main window comes back where the user had it, not at the program's place for it,
// which may leave its title bar off the screen; the place given is taken only when the
// window was never moved away.
void QtListWindow::HideMainWindow(platform::WindowPlace place) {
    if (main_.isVisible() && !userPlace_) userPlace_ = main_.geometry();
    Place(place);
    if (ListBox* box = Window()) box->raise();
    main_.hide();
}

void QtListWindow::ShowMainWindow(platform::WindowPlace place) {
    if (userPlace_)
        main_.setGeometry(*std::exchange(userPlace_, std::nullopt));
    else
        Place(place);
    main_.show();
    // Shown behind the list window.
    if (ListBox* box = Window()) box->raise();
}

void QtListWindow::ActivateMainWindow() { main_.activateWindow(); }

}  // namespace gui
