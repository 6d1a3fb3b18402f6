#pragma once
// The desktop program: the Qt port, the main window and the program state, started
// in their order and run until the main window closes. It needs the QApplication
// to exist already.

#include <functional>

#include "gui/OthersChangesWatch.h"
#include "gui/chrome/PopupWindows.h"
#include "gui/port/QtDesktop.h"
#include "gui/port/QtDialogs.h"
#include "gui/port/QtListWindow.h"
#include "gui/port/QtPort.h"
#include "gui/port/QtPrinting.h"
#include "gui/port/QtProjectWindow.h"
#include "gui/port/QtSettings.h"
#include "gui/windows/MainWindow.h"
#include "shell/Program.h"

namespace gui {

class RefdexApplication {
public:
    // What the program remembers goes into this settings file: by default the user's.
    explicit RefdexApplication(const QString& settingsFile = QtSettings::UserFileName());
    // The main window of the start-up shows minimised.
    void StartMinimised() { startMinimised_ = true; }
    // Shows the main window and runs the start-up with the arguments after the
    // program name; false when the start-up ended the program.
    bool Start(const std::vector<std::string>& arguments);
    // Start-up with the given arguments, then the event loop; the exit code.
    int Run(const std::vector<std::string>& arguments);
    int ExitCode() const { return desktop_.ExitCode(); }

    MainWindow& Window() { return window_; }
    QtSettings& Settings() { return settings_; }
    QtListWindow& ListWindow() { return listWindow_; }
    shell::Program& Program() { return program_; }
    QtProjectWindow& ProjectWindow() { return projectWindow_; }

private:
    void Connect();
    void RememberIn(const QString& settingsFile);

    QtSettings settings_;
    MainWindow window_;
    QtMessages messages_;
    QtFileNames fileNames_;
    QtClipboard clipboard_;
    guichrome::PopupWindows popups_;
    QtCursor cursor_;
    QtDialogs dialogs_;
    QtPrinting printing_;
    QtProjectWindow projectWindow_;
    QtListWindow listWindow_;
    platform::Port port_;
    QtDesktop desktop_;
    shell::Program program_;
    OthersChangesWatch othersChanges_{program_};
    bool startMinimised_ = false;
};

// The desktop program as main() runs it: the command line, the QApplication, the
// start-up and the event loop; the exit code. `beforeStartUp`, when given, runs once
// the program's objects exist and before its start-up: the screen tour and the copy of
// the program the tests start set themselves going there. The installed program gives none.
using BeforeStartUp = std::function<void(RefdexApplication& program)>;
int RunRefdexor(int argc, char** argv, const BeforeStartUp& beforeStartUp = {});

}  // namespace gui
