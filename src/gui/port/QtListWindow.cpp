#include "gui/port/QtListWindow.h"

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

// Hidden, the main window keeps its place, so it comes back where the user had it.
void QtListWindow::HideMainWindow() {
    if (ListBox* box = Window()) box->raise();
    main_.hide();
}

void QtListWindow::ShowMainWindow() {
    main_.show();
    // Shown behind the list window.
    if (ListBox* box = Window()) box->raise();
}

void QtListWindow::ActivateMainWindow() { main_.activateWindow(); }

}  // namespace gui
