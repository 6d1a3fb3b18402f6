#pragma once
// A program wired to the scripted port and desktop, in a fresh current folder.

#include <string>
#include <vector>

#include "FakeDesktop.h"
#include "FakePopupScreen.h"
#include "FakePort.h"
#include "TestFiles.h"
#include "shell/Program.h"

struct Session {
    // New and Open close the list window through the window's own close, as the desktop does.
    Session() {
        fake.listWindow.onClose = [this] { program.ListViewCloseRequested(); };
    }

    testing_support::TempDir dir{true};
    fake::Port fake;
    platform::Port port = fake.Get();
    fake::Desktop desktop;
    fake::PopupScreen popupScreen;
    chrome::Popups popups{popupScreen};
    chrome::ButtonHelp buttonHelp{popups};
    shell::Program program{port, desktop, buttonHelp};

    // Queues OK in the next About box.
    void AnswerAbout();
    // Makes a database of `count` records the open one, showing record 0.
    void OpenDatabase(int count);
    // Writes the style file of the current folder with styles of these names.
    void WriteStyles(const std::vector<std::string>& names);
    // Opens the style file as start-up does and forgets what that showed.
    void OpenStyles(const std::vector<std::string>& names);
    // Everything the program showed or asked, in the order of the kinds below:
    // desktop requests, popups, dialogs, file name requests, message boxes, position labels.
    std::vector<std::string> Trace() const;

    std::vector<std::string> dialogsRun;
};
