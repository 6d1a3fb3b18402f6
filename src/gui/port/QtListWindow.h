#pragma once
// The list window of the port: creates and destroys the RDXVIEW window as the
// program asks, and moves the main window for it.

#include <QRect>
#include <optional>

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
    void HideMainWindow(platform::WindowPlace place) override;
    void ShowMainWindow(platform::WindowPlace place) override;
    void ActivateMainWindow() override;

private:
    void Place(platform::WindowPlace place);

    QWidget& main_;
    // Where the user had the main window before the list moved it away.
    std::optional<QRect> userPlace_;
};

}  // namespace gui
