#pragma once
// The desktop program: the Qt port, the main window and the program state, started
// in their order and run until the main window closes.

#include <QApplication>

#include "gui/MainWindow.h"
#include "gui/QtDesktop.h"
#include "gui/QtDialogs.h"
#include "gui/QtPort.h"
#include "gui/chrome/PopupWindows.h"
#include "shell/Program.h"

namespace gui {

class RefdexApplication {
public:
    RefdexApplication(int& argc, char** argv);
    // The exit code of the program.
    int Run();

    MainWindow& Window() { return window_; }
    shell::Program& Program() { return program_; }

private:
    void Connect();

    QApplication app_;
    MainWindow window_;
    QtMessages messages_;
    QtFileNames fileNames_;
    QtClipboard clipboard_;
    guichrome::PopupWindows popups_;
    QtCursor cursor_;
    QtDialogs dialogs_;
    platform::Port port_;
    QtDesktop desktop_;
    shell::Program program_;
};

}  // namespace gui
