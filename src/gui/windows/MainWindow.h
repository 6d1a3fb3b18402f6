#pragma once
// The main window "REFDEXOR": the reference being edited, the Source button, the
// journal style box, the position labels, the menu "FILEMENU" and the toolbar.
// It shows what the program puts into it and reports what the user chose; it
// decides nothing itself.

#include <QMainWindow>
#include <functional>
#include <map>

#include "chrome/Toolbar.h"
#include "platform/Port.h"
#include "shell/Command.h"
#include "shell/MainMenu.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace gui {

class LimitedTextEdit;

class MainWindow : public QMainWindow, public platform::MainView {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    void SetBoxText(platform::Box box, std::string_view text) override;
    std::string BoxText(platform::Box box) override;
    void FocusBox(platform::Box box) override;
    void SetLabel(platform::Label label, std::string_view text) override;
    void SetCaption(std::string_view caption) override;
    void SetStyleBox(const std::vector<platform::StyleBoxEntry>& entries, int selectedIndex) override;
    void SetMenuCheck(int command, bool checked) override;

    // Asked before the window closes; false keeps it open.
    void SetCloseCheck(std::function<bool()> check) { closeCheck_ = std::move(check); }
    QAction* ActionFor(shell::Command command) const;
    void SetMenuText(shell::Command command, const QString& text);
    // The Recent menu of the list shows these files (their names as the file system has
    // them), the latest first.
    void SetRecentFiles(shell::RecentList list, const std::vector<std::string>& names);
    QMenu* RecentMenu(shell::RecentList list) const { return recentMenus_.at(static_cast<int>(list)); }
    // The menu items and toolbar buttons of commands without a handler are disabled.
    void EnableCommands(const std::function<bool(shell::Command)>& available);

signals:
    void commandRequested(int command);
    void sourceRequested();
    // The index of the entry the user chose in the style box.
    void styleChosen(int index);
    void buttonHelpRequested(int buttonId);
    // Local files dropped on the window, in the order of the drop, by their file system names.
    void filesDropped(const std::vector<std::string>& names);
    // Entry `index` of the Recent menu of list `list` (a shell::RecentList).
    void recentChosen(int list, int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab walks the controls as they stand on screen, as in every dialog.
    void showEvent(QShowEvent* event) override;
    // Files dropped anywhere on the window, the boxes too, are opened or imported.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenu();
    void AddKeys();
    void NameKeysInToolTips();
    void AddMenuItems(QMenu* menu, const std::vector<shell::MenuItem>& items);
    QWidget* BuildForm();
    QAbstractButton* BuildToolbarButton(const chrome::ToolbarButton& button);
    QLayout* BuildTopRow();
    QLayout* BuildBottomRow();
    QLayout* BuildStyleAndPosition();

    std::map<platform::Box, QPlainTextEdit*> boxes_;
    // The text each box was last given, byte for byte.
    std::map<platform::Box, std::string> shown_;
    std::map<shell::Command, QAction*> actions_;
    std::map<shell::Command, QAbstractButton*> toolbar_;
    std::map<int, QMenu*> recentMenus_;
    QLabel* number_ = nullptr;
    QLabel* count_ = nullptr;
    QComboBox* styleBox_ = nullptr;
    QWidget* form_ = nullptr;
    std::function<bool()> closeCheck_;
};

}  // namespace gui
