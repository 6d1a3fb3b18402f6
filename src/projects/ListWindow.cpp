/*
 * Runs the list window and ties the main window's visibility to it. HideMainWindow is a lasting
 * setting, not the main window's present state: set-up hides the main window when it is set, and
 * closing the list shows that window again but keeps the flag for the next opening. Set-up and
 * closing do nothing while Open is false. Selecting a line makes its record the current one,
 * unless the user stays with the item being edited.
 */
#include "projects/ListWindow.h"

#include "core/EditingCommands.h"
#include "projects/ListViewLines.h"

namespace projects {

std::optional<int> MainCommandOf(ListMenuItem item) {
    // An entry whose main command is 0 gives nothing, just like an item the table lacks.
    for (const ListMenuEntry& entry : kListMenu)
        if (entry.item == item && entry.mainCommand != 0) return entry.mainCommand;
    return std::nullopt;
}

namespace {

void SetStayOnTop(ListViewState& list, platform::Port& port, bool onTop) {
    list.StayOnTop = onTop;
    port.listWindow.SetStayOnTop(onTop);
}

void ShowMainWindowIfHidden(const ListViewState& list, platform::Port& port) {
    if (list.HideMainWindow) port.listWindow.ShowMainWindow();
}

// Only the flag and the check mark change here; a caller that wants the window hidden or shown at
// once does that itself.
void SetHideMainWindow(ListViewState& list, platform::Port& port, bool hide) {
    list.HideMainWindow = hide;
    port.view.SetMenuCheck(kHideMainWindowCommand, hide);
}

}  // namespace

void OpenListView(ListViewState& list, core::EditingState& editing, platform::Port& port) {
    if (core::RefuseWithoutDatabase(editing, port.messages, "Must open file first")) return;
    // An open window is left as it is, not even brought to the front.
    if (list.Open) return;
    port.listWindow.Create();
    // SetUpListView returns at once while Open is false, so the flag is set before the call.
    list.Open = true;
    SetUpListView(list, editing, port);
}

void ToggleHideMainWindow(ListViewState& list, platform::Port& port) {
    SetHideMainWindow(list, port, !list.HideMainWindow);
}

void SetUpListView(ListViewState& list, const core::EditingState& editing, platform::Port& port) {
    if (!list.Open) return;
    // Each set-up makes the window topmost; the menu's check mark says so again too.
    SetStayOnTop(list, port, true);
    port.listWindow.Fill(kListCaptionStart + editing.database->Name(), SortedListLines(*editing.database));
    // Hiding comes after the fill, so a database read that throws leaves the main window as it
    // was.
    if (list.HideMainWindow) port.listWindow.HideMainWindow();
}

void ListLineSelected(core::EditingState& editing, platform::Port& port, long record) {
    // The question concerns the item still current, so it comes before CurrentRecord changes.
    if (core::AskSaveChanges(editing, port) == core::ItemFate::Kept) return;
    editing.CurrentRecord = static_cast<decltype(editing.CurrentRecord)>(record);
    core::ShowRecord(editing, port);
}

void ListLineDoubleClicked(ListViewState& list, platform::Port& port) {
    if (list.HideMainWindow) {
        // Shown before the flag is cleared, because ShowMainWindowIfHidden does nothing once it is
        // false.
        ShowMainWindowIfHidden(list, port);
        SetHideMainWindow(list, port, false);
    }
    port.listWindow.ActivateMainWindow();
}

void CloseListView(ListViewState& list, platform::Port& port) {
    if (!list.Open) return;
    list.Open = false;
    ShowMainWindowIfHidden(list, port);
    port.listWindow.Destroy();
    port.listWindow.ActivateMainWindow();
}

void ListMenuChosen(ListViewState& list, platform::Port& port, ListMenuItem item) {
    switch (item) {
        case ListMenuItem::ShowMainWindow:
            // The flag stays set, so the next set-up hides the main window again.
            ShowMainWindowIfHidden(list, port);
            break;
        case ListMenuItem::HideMainWindow:
            port.listWindow.HideMainWindow();
            SetHideMainWindow(list, port, true);
            break;
        case ListMenuItem::StayOnTop:
            SetStayOnTop(list, port, !list.StayOnTop);
            break;
        case ListMenuItem::CloseRefdexView:
            CloseListView(list, port);
            break;
        case ListMenuItem::ExportReference:
        case ListMenuItem::ExportToFile:
        case ListMenuItem::CloseExportFile:
            // The main window performs these (MainCommandOf).
            break;
    }
}

}  // namespace projects
