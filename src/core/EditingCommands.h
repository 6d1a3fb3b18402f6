#pragma once
// The main window's commands that move between records or leave the item shown:
// New, Previous, Next, First, Last, Go To and the close check.

#include "core/EditingState.h"
#include "platform/Port.h"

namespace core {

// Blank boxes, an empty editing record and "NEW" labels; CurrentRecord stays the
// record shown before, which Delete Record deletes.
void ClearItem(EditingState& state, platform::Port& port);

enum class SaveResult {
    Stored,
    Cancelled,  // no database was open and the user cancelled the file name dialog
    Refused,    // a new item met a full database; the user was told
};
// Stores the item in the window; with no database it first asks for a file to create.
SaveResult SaveItem(EditingState& state, platform::Port& port);
// Creates a database from the item in the window; false when the dialog was cancelled.
bool CreateDatabase(EditingState& state, platform::Port& port);
// What became of the item in the window when the user moved away from it.
enum class ItemFate {
    Unchanged,  // nothing unsaved was in the window; no question was asked
    Saved,      // stored; a new item was appended at the end and CurrentRecord names it
    Dropped,    // the user answered No
    Kept,       // Cancel, or the save was cancelled or refused: the caller stays where it is
};
// How a command asks about a new item; a changed stored record is asked about with
// kSaveChangesText under the same caption.
struct SaveQuestion {
    const char* newItemText;
    const char* caption;
    platform::Icon icon = platform::Icon::None;
};
inline constexpr const char* kSaveChangesText = "Do you want to save the changes to this reference?";
// The question of the commands that move to another record or blank the window.
inline constexpr SaveQuestion kItemNotSaved{"Do you want to save?", "Item not saved..."};
// Asks, when the window holds unsaved changes, whether they are to be saved first:
// Yes saves, No drops, Cancel stays.
ItemFate AskSaveChanges(EditingState& state, platform::Port& port,
                        const SaveQuestion& question = kItemNotSaved);

// Asks "Do you want to save ?", saves on Yes, then closes the database and blanks the
// window; false (nothing closed) on Cancel or when the save was refused.
bool SaveOrDropAndClose(EditingState& state, platform::Port& port);
// Before another database is opened: asks only when the window holds unsaved changes,
// then closes the open database; false (nothing closed) when the user stays.
bool MayCloseForOpen(EditingState& state, platform::Port& port);
// Closes the database (if one is open), blanks the window and closes the list window.
void CloseDatabase(EditingState& state, platform::Port& port);

// 104
void New(EditingState& state, platform::Port& port);
// 157: blanks the window for a new item, once the item in it is saved or dropped.
void NewItem(EditingState& state, platform::Port& port);
// 158 and 159, also toolbar 911 and 912: the check for a database comes first, so
// the user sees "File must be open" once whichever way the command came.
void PreviousItem(EditingState& state, platform::Port& port);
void NextItem(EditingState& state, platform::Port& port);
// Toolbar 913 and 914
void FirstItem(EditingState& state, platform::Port& port);
void LastItem(EditingState& state, platform::Port& port);
// 204: runs the Go To dialog.
void GoTo(EditingState& state, platform::Port& port);
// The main window's close check: unsaved changes are saved first when the user wants
// it (Yes), or dropped (No); false keeps the window (Cancel, or the item was not stored).
bool CanClose(EditingState& state, platform::Port& port);

}  // namespace core
