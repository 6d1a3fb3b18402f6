#pragma once
// Answers a modal window the code under test opens: the step runs once the window
// is up, inside its own event loop, as a user would act on it.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace gui_test {

// Runs `step` on the next modal window of type T; a failure to find it, or a failed
// check inside the step, ends the modal window so the test does not hang; `found`
// tells whether the window was there.
template <class T>
void WhenModal(std::function<void(T&)> step, bool* found = nullptr) {
    if (found) *found = false;
    QTimer::singleShot(0, [step, found] {
        auto* window = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!window) {
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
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
