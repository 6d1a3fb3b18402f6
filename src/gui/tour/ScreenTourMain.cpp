#include <QTimer>

#include "gui/RefdexApplication.h"
#include "gui/tour/ScreenTour.h"

// The desktop program, started as the installed one starts, with the screen tour: the
// tour is set going before the start-up, whose About box is its first picture.
int main(int argc, char** argv) {
    return gui::RunRefdexor(argc, argv, [](gui::RefdexApplication& program) {
        gui::MainWindow& window = program.Window();
        gui::ScreenTour::StartIfAsked(window, [&program, &window](int command) {
            // Posted: a modal dialog the command opens must not stop the tour.
            QTimer::singleShot(0, &window, [&program, command] {
                program.Program().Perform(static_cast<shell::Command>(command));
            });
        });
    });
}
