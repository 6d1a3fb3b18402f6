#pragma once
// The list window of the port: creates and destroys the RDXVIEW window as the
// program asks, and moves the main window for it.

#include <QPointer>

#include "gui/windows/ListViewWindow.h"
#include "platform/Port.h"

namespace gui {

class QtListWindow : public platform::ListWindow {
public:
    explicit QtListWindow(QWidget& mainWindow) : main_(mainWindow) {}
    // What the window reports goes to these.
    void SetHandlers(ListViewWindow::Handlers handlers) { handlers_ = std::move(handlers); }

    void Create() override;
    void Fill(std::string_view caption, const std::vector<platform::ListLine>& lines) override;
    void SetStayOnTop(bool onTop) override;
    void Close() override;
    void Destroy() override;
    void HideMainWindow(platform::WindowPlace place) override;
    void ShowMainWindow(platform::WindowPlace place) override;
    void ActivateMainWindow() override;

    // Null while the window is closed.
    ListViewWindow* Window() const { return window_; }

private:
    void Place(platform::WindowPlace place);

    QWidget& main_;
    ListViewWindow::Handlers handlers_;
    QPointer<ListViewWindow> window_;
};

}  // namespace gui
