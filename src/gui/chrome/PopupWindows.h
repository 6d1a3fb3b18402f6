#pragma once
// The program's popups in Qt: the status popup of the port and the toolbar's button help,
// each kind remembering its most recent popup. Create it after the QApplication and let it
// go before it: it deletes the popups still open.

#include <QPointer>
#include <map>

#include "chrome/ButtonHelp.h"
#include "chrome/Popups.h"
#include "gui/chrome/PopupWidget.h"
#include "platform/Port.h"

namespace guichrome {

class PopupWindows : public platform::StatusPopup {
public:
    PopupWindows();
    // Closes the popups still open: they have no parent window that would take them along.
    ~PopupWindows() override;
    PopupWindows(const PopupWindows&) = delete;
    PopupWindows& operator=(const PopupWindows&) = delete;

    // The status popup of the port.
    void Show(std::string_view caption, std::string_view text, double seconds) override;
    void SetText(std::string_view text) override;
    void Close() override;

    // The button help: connect BitmapButton::HelpRequested to ButtonHelp().Request, and
    // Button Help (404) to ButtonHelp().Toggle() followed by setting the item's text to
    // ButtonHelp().MenuText().
    chrome::ButtonHelp& ButtonHelp() { return buttonHelp_; }
    chrome::Popups& Popups() { return popups_; }

    // The popups now open, oldest first.
    std::vector<PopupWidget*> OpenPopups() const;
    // Status popups open small and undecorated over this window's lower edge while it is
    // shown (elsewhere at their own placement).
    void PlaceStatusOver(QWidget* window) { screen_.PlaceStatusOver(window); }

private:
    class Screen : public chrome::PopupScreen {
    public:
        Handle Open(const chrome::PopupRequest& request) override;
        bool IsOpen(Handle popup) const override;
        void SetText(Handle popup, std::string_view text) override;
        void Close(Handle popup) override;

        PopupWidget* WidgetOf(Handle popup) const;
        std::vector<PopupWidget*> OpenPopups() const;
        void PlaceStatusOver(QWidget* window) { statusOver_ = window; }

    private:
        QPointer<QWidget> statusOver_;
        std::map<Handle, QPointer<PopupWidget>> popups_;
        Handle next_ = 0;
    };

    Screen screen_;
    chrome::Popups popups_{screen_};
    chrome::ButtonHelp buttonHelp_{popups_};
};

}  // namespace guichrome
