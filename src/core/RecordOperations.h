#pragma once
// Commands on whole records: Delete Record, Copy Record and Paste Record through the
// scratch file, and Append of another database.

#include <functional>
#include <string>

#include "core/EditingState.h"
#include "platform/Port.h"
#include "record/ReferenceRecord.h"

namespace core {

// One record in memory, shared by the main window's Copy and Paste Record and the
// project window's copy and paste.
struct RecordClipboard {
    record::ReferenceRecord Record{};
    record::Identifiers Ids{};
};

// The one-record file that carries a copied record, also between running copies of
// the program that share the current directory.
inline constexpr const char* kScratchRecordFile = "rdx.tmp";

// 207. `refreshListView` fills the list window again, when one is open.
void DeleteRecord(EditingState& state, platform::Port& port,
                  const std::function<void()>& refreshListView = {});
// 205
void CopyRecord(const EditingState& state, RecordClipboard& clipboard);
// 206
void PasteRecord(EditingState& state, RecordClipboard& clipboard, platform::Port& port);
// 110
void Append(EditingState& state, platform::Port& port);

// The popup text while Delete Record moves record `moved` into place.
std::string DeleteProgressText(long moved);
// What the popup is told while a removal moves records into place: every tenth record's
// DeleteProgressText.
std::function<void(long begin, long end)> RemovalProgress(platform::StatusPopup& status);

}  // namespace core
