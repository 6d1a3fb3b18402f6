#pragma once
// A Qt dialog over the logic object of a dialog: the widgets show the set-up values
// and forward each button to the logic; the dialog ends when the logic has closed.
// The program's dialogs have the textured look unless they ask for the plain one.

#include <exception>
#include <functional>

#include "gui/chrome/TexturedDialog.h"
#include "platform/Port.h"

namespace gui {

class BoundDialog : public guichrome::TexturedDialog {
public:
    BoundDialog(platform::DialogLogic& logic, QWidget* parent, Look look = Look::Textured);

    // Shows the dialog until its logic closes. A failure inside a handler ends the
    // dialog and is thrown again here, outside Qt's event loop.
    void RunModal();

    // A dialog whose logic has closed is off the screen before the logic's work goes
    // on with a message box or a file dialog (Find closes, then scans and reports).
    static void HideClosedDialogs();

protected:
    void Forward(const std::function<void()>& action);
    // Escape and the window's close button.
    void reject() override;

private:
    void EndWhenClosed();

    platform::DialogLogic& logic_;
    std::exception_ptr failure_;
};

}  // namespace gui
