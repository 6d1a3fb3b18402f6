#pragma once
// Answers a modal window the code under test opens: the step runs once the window
// is up, inside its own event loop, as a user would act on it.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace gui_test {

// Runs `step` on the next modal window of type T once it is up (looking again every
// few milliseconds, so that steps can be queued for windows that open one after the
// other). A window of another type, or a failed check inside the step, is closed so
// the test does not hang; `found` tells whether the window came.
template <class T>
void WhenModal(std::function<void(T&)> step, bool* found = nullptr, int triesLeft = 200) {
    if (found) *found = false;
    QTimer::singleShot(triesLeft == 200 ? 0 : 10, [step, found, triesLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* window = dynamic_cast<T*>(modal);
        if (!window) {
            if (triesLeft > 0)
                WhenModal<T>(step, found, triesLeft - 1);
            else if (modal)
                modal->close();
            return;
        }
        if (found) *found = true;
        step(*window);
        // A failed check leaves the step early; the window must not wait for a user.
        if (QTest::currentTestFailed() && window->isVisible()) window->close();
    });
}

// The child of `window` with this object name and type, or null.
template <class T>
T* Child(QWidget& window, const char* objectName) {
    return window.findChild<T*>(QString::fromLatin1(objectName));
}

}  // namespace gui_test
