#pragma once
// The desktop services the program asks for, with Qt.

#include <QPointer>

#include "gui/windows/HelpWindow.h"
#include "shell/Desktop.h"

namespace gui {

class MainWindow;

// Set in the environment of a copy started by New Instance, which then starts minimised.
inline constexpr const char* kStartMinimisedVariable = "REFDEXOR_START_MINIMISED";
// For runs without a user (tests of the bus exchange): the About box of the start-up
// answered after these milliseconds, and the clipboard served on the bus.
inline constexpr const char* kAnswerAboutVariable = "REFDEXOR_ANSWER_ABOUT_MS";
inline constexpr const char* kClipboardOnBusVariable = "REFDEXOR_CLIPBOARD_ON_BUS";

class QtDesktop : public shell::Desktop {
public:
    explicit QtDesktop(MainWindow& window) : window_(window) {}

    void EndProgram(int exitCode) override;
    void CloseMainWindow() override;
    void ShowHelpIndex() override;
    void StartNewInstance() override;
    void EditFocused(shell::EditAction action) override;
    void SetMenuText(shell::Command command, std::string_view text) override;

    bool Ended() const { return ended_; }
    int ExitCode() const { return exitCode_; }

private:
    MainWindow& window_;
    QPointer<HelpWindow> help_;
    bool ended_ = false;
    int exitCode_ = 0;
};

}  // namespace gui
