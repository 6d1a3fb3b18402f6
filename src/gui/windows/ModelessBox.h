#pragma once
// The base of the modeless windows beside the main window (the project window, the
// RefdexView list): a textured dialog named as its logic header names it, which shows
// what the program gives it and reports what the user does to the handlers it was made
// with. The port makes one with QtModelessWindow and destroys it again.

#include <QString>
#include <utility>

#include "gui/chrome/TexturedDialog.h"

namespace gui {

template <class HandlersType>
class ModelessBox : public guichrome::TexturedDialog {
public:
    using Handlers = HandlersType;

    // The program has closed the window itself: nothing more is reported.
    void Silence() { silent_ = true; }
    // Where the window opens when the settings keep no place of it; the window's own
    // first place (or the window system's) unless a window says otherwise.
    virtual void PlaceFirstTime() {}

protected:
    ModelessBox(QWidget* owner, const char* name, Handlers handlers)
        : TexturedDialog(owner), handlers_(std::move(handlers)) {
        setObjectName(QString::fromLatin1(name));
        setModal(false);
    }

    // Tells the program through one of the handlers, where it listens.
    template <class Handler, class... Arguments>
    void Report(Handler Handlers::*handler, Arguments&&... arguments) const {
        if (!silent_ && handlers_.*handler) (handlers_.*handler)(std::forward<Arguments>(arguments)...);
    }

private:
    Handlers handlers_;
    // A flag, not emptied handlers: the handler on whose call the program closed the
    // window may still be running.
    bool silent_ = false;
};

}  // namespace gui
