#pragma once
// What the main window edits: which database is open, which stored record it
// shows, and whether the boxes hold a new item that is not stored yet.

#include <cstddef>
#include <memory>
#include <string>

#include "core/FileNameRules.h"
#include "platform/Port.h"
#include "record/ReferenceDatabase.h"
#include "record/ReferenceRecord.h"

namespace core {

struct EditingState {
    bool DatabaseOpen() const { return database != nullptr; }
    bool IsNewItem = true;
    // As wide as the record count: a file written elsewhere may hold more records than
    // this program lets a database grow to.
    long CurrentRecord = 0;
    record::ReferenceRecord EditingRecord{};
    // Its identifiers, as the Source dialog shows and edits them, stored with it.
    record::Identifiers EditingIds{};
    // The stamp of the stored record shown, which Save Item checks is still the stored one.
    record::RecordStamp ShownStamp{};
    // The stored record and its identifiers as they were when shown or last stored: whether
    // the user changed the window's item is told against them once another user may have
    // changed the stored one.
    record::ReferenceRecord ShownAsStored{};
    record::Identifiers ShownIdsAsStored{};
    // The main window's caption, which the list window shows too.
    std::string MainCaption = "REFDEXOR";
    std::unique_ptr<record::ReferenceDatabase> database;
};

// Message texts several commands share.
inline constexpr const char* kFileMustBeOpen = "File must be open";
inline constexpr const char* kSorryCaption = "Sorry...";
// A file to read from (a database, a download) that is not there.
inline constexpr const char* kFileNotFound = "File Not Found";
inline constexpr const char* kFileNotFoundCaption = "...Sorry";

// Commands that need a database tell the user so (with their own text) and refuse;
// true when they must stop.
bool RefuseWithoutDatabase(const EditingState& state, platform::Messages& messages,
                           const char* text = kFileMustBeOpen, const char* caption = kSorryCaption);

// A database or file that opened for reading only (the user may only read it, or it is not
// a whole number of records) is shown, and the user is told why: its ReadOnlyReason.
void ShowWhyReadOnly(const std::string& readOnlyReason, platform::Messages& messages);
// Tells the user, as the command line does, of the identifiers of the database just
// opened that no longer matched their references and were dropped, when there were any.
void ShowStaleIdentifiers(const record::ReferenceDatabase& database, platform::Messages& messages);

// The main window's caption names the database file the records go to.
void SetMainCaption(EditingState& state, platform::MainView& view, const std::string& fileName);

// Position labels: "n" of "m" for a stored record, "NEW" of "m" (or "NONE") for a new item.
void ShowPosition(const EditingState& state, platform::MainView& view, long shown);
void ShowNewItemPosition(const EditingState& state, platform::MainView& view);

// How many characters a box of the main window takes: its field's capacity, so that
// saving never cuts an imported text and the desktop program limits typing to it.
std::size_t BoxCapacity(platform::Box box);

// Fills boxes 111-114 from the editing record.
void ShowEditingRecord(const EditingState& state, platform::MainView& view);
// Reads record CurrentRecord and shows it; on a database without records it shows a
// blank new item instead.
void ShowRecord(EditingState& state, platform::Port& port);

// Takes boxes 111, 112 and 114 into the editing record, cut to the fields' capacities.
void TakeBoxesIntoRecord(EditingState& state, platform::MainView& view);

// The window holds something the database does not: the boxes (or the source fields
// the Source dialog set) differ from the stored record CurrentRecord, or, for a new
// item, from an empty one. Moving away from such an item would lose the user's work.
bool HasUnsavedChanges(const EditingState& state, platform::MainView& view);

// Another copy changed the open database: the window follows. The record shown stays the
// one shown, wherever it moved to, and is read anew, unless the user is changing it: then
// only the position labels follow, and a notice says that another user changed it.
void FollowOthersChanges(EditingState& state, platform::Port& port);
inline constexpr const char* kChangedMeanwhileNotice =
    "Another user changed this reference. Save Item asks whose text to keep.";

// A new item is refused a record once the open database is full; true (after telling
// the user) when it must stop. A shown record is stored over itself and needs no room.
bool RefuseNewItemWhenFull(const EditingState& state, platform::Messages& messages);
// Stores the editing record in the open database: a new item as a new last record,
// which becomes the current one, a shown record over itself.
void StoreEditingRecord(EditingState& state);
// Stores it as StoreEditingRecord does; when another user changed or deleted the record since
// it was shown, asks whether to keep the window's text over theirs, take theirs into the
// window, or do nothing. True when the window's item was stored.
bool StoreOrResolveConflict(EditingState& state, platform::Port& port);
inline constexpr const char* kSaveItemCaption = "Save Item";

// Appending is refused once a database would hold more records than it may hold;
// true (after telling the user) when `count` records leave no room for `adding` more.
bool RefuseWhenFull(long count, platform::Messages& messages, long adding = 1);

}  // namespace core
