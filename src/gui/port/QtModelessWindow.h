#pragma once
// The port's side of a modeless window: at most one window of its kind at a time, made
// on the owner with the handlers the program set, and destroyed when the program says.

#include <QPointer>
#include <QWidget>
#include <utility>

#include "gui/port/QtSettings.h"

namespace gui {

template <class Box>
class QtModelessWindow {
public:
    using Handlers = typename Box::Handlers;

    void SetOwner(QWidget* owner) { owner_ = owner; }
    // The windows open where the user left the last one, kept in these settings.
    void KeepPlacesIn(QtSettings* settings) { settings_ = settings; }
    // What the user does in the windows made from now on goes to these.
    void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    // Null while the window is closed.
    Box* Window() const { return box_; }

protected:
    // A new window, not yet shown, in place of the one open.
    Box& MakeWindow() {
        DestroyWindow();
        box_ = new Box(owner_, handlers_);
        if (!settings_ || !settings_->RestorePlace(*box_, box_->objectName())) box_->PlaceFirstTime();
        return *box_;
    }
    // Off the screen at once, without a word to the program, which closed it.
    void DestroyWindow() {
        if (!box_) return;
        Box* box = box_;
        box_ = nullptr;
        box->Silence();
        if (settings_ && box->isVisible()) settings_->KeepPlace(*box, box->objectName());
        box->hide();
        // The window may be the one whose event is being handled.
        box->deleteLater();
    }
    const Handlers& ReportsTo() const { return handlers_; }

private:
    QPointer<QWidget> owner_;
    Handlers handlers_;
    QPointer<Box> box_;
    QtSettings* settings_ = nullptr;
};

}  // namespace gui
