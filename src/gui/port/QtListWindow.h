#pragma once
// The list window of the port: creates and destroys the RDXVIEW window as the
// program asks, and moves the main window for it.

#include "gui/port/QtModelessWindow.h"
#include "gui/windows/ListBox.h"
#include "platform/Port.h"

namespace gui {

class QtListWindow : public platform::ListWindow, public QtModelessWindow<ListBox> {
public:
    explicit QtListWindow(QWidget& mainWindow) : main_(mainWindow) { SetOwner(&mainWindow); }

    void Create() override;
    void Fill(std::string_view caption, const std::vector<platform::ListLine>& lines) override;
    void SetStayOnTop(bool onTop) override;
    void Close() override;
    void Destroy() override;
    void HideMainWindow() override;
    void ShowMainWindow() override;
    void ActivateMainWindow() override;

private:
    QWidget& main_;
};

}  // namespace gui
