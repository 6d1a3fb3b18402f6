#include "gui/port/QtProjectWindow.h"

#include "gui/chrome/TextConversion.h"

namespace gui {

void QtProjectWindow::Open(std::string_view caption) {
    ProjectBox& box = MakeWindow();
    box.setWindowTitle(FromAnsi(caption));
    box.show();
}

void QtProjectWindow::SetCaption(std::string_view caption) {
    if (ProjectBox* box = Window()) box->setWindowTitle(FromAnsi(caption));
}

void QtProjectWindow::SetLines(std::vector<std::string> lines) {
    if (ProjectBox* box = Window()) box->SetLines(std::move(lines));
}

// The program closed the project itself: nothing to report back.
void QtProjectWindow::Close() { DestroyWindow(); }

}  // namespace gui
