#pragma once
// The main window's commands that move between records or leave the item shown:
// New, Previous, Next, First, Last, Go To and the close check.

#include "core/EditingState.h"
#include "platform/Port.h"

namespace core {

// New Item: blank boxes, "NEW" labels; the editing record keeps its source fields.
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
// What became of a new item when the user moved away from it.
enum class NewItemFate {
    NoNewItem,  // the window showed a stored record
    Saved,      // appended at the end; CurrentRecord names it
    Dropped,    // the user answered No
    Kept,       // the save was refused; the caller stays where it is
};
// Asks whether a new item is to be saved before the window shows another record.
NewItemFate AskSaveNewItem(EditingState& state, platform::Port& port);

// Asks "Do you want to save ?", saves on Yes, then closes the database and blanks the
// window; false (nothing closed) on Cancel or when the save was refused.
bool SaveOrDropAndClose(EditingState& state, platform::Port& port);
// Closes the database (if one is open), blanks the window and closes the list window.
void CloseDatabase(EditingState& state, platform::Port& port);

// 104
void New(EditingState& state, platform::Port& port);
// 158 and 159, also toolbar 911 and 912: the check for a database comes first, so
// the user sees "File must be open" once whichever way the command came.
void PreviousItem(EditingState& state, platform::Port& port);
void NextItem(EditingState& state, platform::Port& port);
// Toolbar 913 and 914
void FirstItem(EditingState& state, platform::Port& port);
void LastItem(EditingState& state, platform::Port& port);
// 204: runs the Go To dialog.
void GoTo(EditingState& state, platform::Port& port);
// The main window's close check: a new item is saved first when the user wants it
// (Yes), or dropped (No); false keeps the window (Cancel, or the item was not stored).
bool CanClose(EditingState& state, platform::Port& port);

}  // namespace core
