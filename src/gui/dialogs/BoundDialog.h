#pragma once
// A Qt dialog over the logic object of a dialog: the widgets show the set-up values
// and forward each button to the logic; the dialog ends when the logic has closed.
// The program's dialogs have the textured look unless they ask for the plain one.

#include <exception>
#include <functional>

#include "gui/chrome/TexturedDialog.h"
#include "platform/Dialog.h"

class QAbstractButton;

namespace gui {

class BoundDialog : public guichrome::TexturedDialog {
public:
    BoundDialog(platform::DialogLogic& logic, platform::DialogTitle title, QWidget* parent,
                Look look = Look::Textured);

    // Shows the dialog until its logic closes. A failure inside a handler ends the
    // dialog and is thrown again here, outside Qt's event loop.
    void RunModal();

    // A dialog whose logic has closed is off the screen before the logic's work goes
    // on with a message box or a file dialog (Find closes, then scans and reports).
    static void HideClosedDialogs();

protected:
    // A click on `button` runs `action`, the logic's method for it.
    void OnClick(QAbstractButton* button, std::function<void()> action);
    // A click on `button` is the same as closing the window.
    void CancelOn(QAbstractButton* button);
    void Forward(const std::function<void()>& action);
    // Escape and the window's close button.
    void reject() override;
    // The controls stand where the layout put them now; Tab follows them.
    void showEvent(QShowEvent* event) override;

private:
    void EndWhenClosed();

    platform::DialogLogic& logic_;
    std::exception_ptr failure_;
};

// The window of one dialog logic: named and captioned as the logic's header says.
// QtDialogs finds the window of each logic by its `Logic`.
template <class LogicType>
class DialogWindow : public BoundDialog {
public:
    using Logic = LogicType;

protected:
    DialogWindow(Logic& logic, QWidget* parent, Look look = Look::Textured)
        : BoundDialog(logic, Logic::kTitle, parent, look) {}
};

}  // namespace gui
