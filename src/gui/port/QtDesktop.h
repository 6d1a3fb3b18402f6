#pragma once
// The desktop services the program asks for, with Qt.

#include <QPointer>

#include "gui/port/QtSettings.h"
#include "gui/windows/HelpWindow.h"
#include "shell/Desktop.h"

namespace gui {

class MainWindow;

class QtDesktop : public shell::Desktop {
public:
    explicit QtDesktop(MainWindow& window) : window_(window) {}

    void EndProgram(int exitCode) override;
    void CloseMainWindow() override;
    void ShowHelpIndex() override;
    void StartNewInstance() override;
    void EditFocused(shell::EditAction action) override;
    void SetMenuText(shell::Command command, std::string_view text) override;
    void ShowRecentFiles(shell::RecentList list, const std::vector<std::string>& names) override;
    void AddToDesktopRecentFiles(shell::RecentList list, const std::string& name) override;
    // The desktop's list of recent files; by default the user's.
    void SetDesktopRecentFile(QString fileName) { desktopRecent_ = std::move(fileName); }
    // The Help window opens where the user left it, kept in these settings.
    void KeepPlacesIn(QtSettings* settings) { settings_ = settings; }
    // Where the Help window stands now, while it is open: the program is ending.
    void KeepHelpPlace();

    bool Ended() const { return ended_; }
    int ExitCode() const { return exitCode_; }

private:
    MainWindow& window_;
    QPointer<HelpWindow> help_;
    QtSettings* settings_ = nullptr;
    QString desktopRecent_;
    bool ended_ = false;
    int exitCode_ = 0;
};

}  // namespace gui
