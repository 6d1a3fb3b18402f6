#pragma once
// The RefdexView list window: every reference of the open database on one line,
// for finding a reference by its first author and showing it in the main window
// with one click. It can stay above other windows and hide the main window, so the
// user works from the list alone and exports from the list window's own menu.

#include <array>
#include <optional>

#include "core/EditingState.h"
#include "platform/Port.h"

namespace projects {

// The window's name (the caption is the main window's, set when it is filled), its
// icon when minimised, its one list and its menu.
inline constexpr const char* kListWindowName = "RDXVIEW";
inline constexpr const char* kListWindowIcon = "rdxviewicon";
inline constexpr int kListBoxId = 202;
inline constexpr const char* kListMenuName = "RDXVIEWMENU";
inline constexpr const char* kListMenuTitle = "&RefdexView_Options";
// The main menu item whose check mark shows HideMainWindow.
inline constexpr int kHideMainWindowCommand = 403;

enum class ListMenuItem {
    ExportReference = 101,
    ExportToFile = 102,
    ShowMainWindow = 103,
    HideMainWindow = 104,
    CloseExportFile = 105,
    StayOnTop = 106,
    CloseRefdexView = 109,
};

struct ListMenuEntry {
    std::optional<ListMenuItem> item;  // none: a separator
    const char* text;
    // The main window's command the item performs (0: the list window's own item).
    int mainCommand;
};

inline constexpr std::array<ListMenuEntry, 9> kListMenu = {{
    {ListMenuItem::ExportReference, "Export Reference", 801},
    {ListMenuItem::ExportToFile, "Export To File...", 805},
    {ListMenuItem::CloseExportFile, "Close Export File", 806},
    {std::nullopt, "", 0},
    {ListMenuItem::ShowMainWindow, "Show Main Window", 0},
    {ListMenuItem::HideMainWindow, "Hide  Main Window", 0},
    {ListMenuItem::StayOnTop, "Stay on Top", 0},
    {std::nullopt, "", 0},
    {ListMenuItem::CloseRefdexView, "Close RefdexView", 0},
}};

// The main window's command that a list menu item performs, if it performs one.
std::optional<int> MainCommandOf(ListMenuItem item);

// The caption names the window before the database it lists.
inline constexpr const char* kListCaptionStart = "RefdexView   ";

struct ListViewState {
    // The list window is up.
    bool Open = false;
    // The main window is hidden while the list window is open; it outlives the window,
    // so the next opening hides the main window again.
    bool HideMainWindow = false;
    bool StayOnTop = false;
};

// 401: opens the list window on the open database.
void OpenListView(ListViewState& list, core::EditingState& editing, platform::Port& port);
// 403: the next opening hides the main window, or no longer does; nothing moves now.
void ToggleHideMainWindow(ListViewState& list, platform::Port& port);

// Fills the window again from the database, as after a deletion, when it is open.
void SetUpListView(ListViewState& list, const core::EditingState& editing, platform::Port& port);

// The user selected the line of `record`: the main window shows it, dropping an
// unsaved new item without a question.
void ListLineSelected(core::EditingState& editing, platform::Port& port, long record);
void ListLineDoubleClicked(ListViewState& list, platform::Port& port);
// Escape, the window's close button, its Close item, or New and Open of the main window.
void CloseListView(ListViewState& list, platform::Port& port);
// The list window's own menu items (not those the main window performs).
void ListMenuChosen(ListViewState& list, platform::Port& port, ListMenuItem item);

}  // namespace projects
