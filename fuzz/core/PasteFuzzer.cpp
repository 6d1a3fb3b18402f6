// Any bytes as rdx.tmp, the scratch file another running copy may have written: Paste
// Record stores exactly its first record (over the shown one, or appended for a new
// item) and shows it without reading past a field; a file without a whole record is
// "???ERROR - Paste File NOT FOUND" and changes nothing.
//
// Input: one byte whose bit 0 makes the shown item a new one, then the scratch file.

#include <cstdint>
#include <cstring>
#include <string>

#include "FakePort.h"
#include "RecordChecks.h"
#include "ScratchFolder.h"
#include "core/EditingState.h"
#include "core/RecordOperations.h"

using fuzzing::Require;

namespace {

const record::ReferenceRecord kStored = [] {
    record::ReferenceRecord record{};
    record::SetField(record.Authors, "Stored A");
    record::SetField(record.Title, "Kept");
    return record;
}();

void CheckBoxesFit(fake::MainView& view) {
    for (platform::Box box :
         {platform::Box::Authors, platform::Box::Title, platform::Box::Source, platform::Box::Abstract}) {
        if (box != platform::Box::Source) Require(view.Box(box).size() <= core::BoxCapacity(box));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::ScratchFolder scratch;
    // The scratch file is opened by bare name.
    static fuzzing::FolderSnapshot laidOut = [] {
        scratch.Enter();
        auto database = record::OpenDatabase("paste.rdx", record::DatabaseOpening::Replace);
        database->WriteRecord(0, kStored);
        database->WriteRecord(1, kStored);
        database->Finish();
        return fuzzing::FolderSnapshot(scratch);
    }();
    if (size < 1) return 0;
    laidOut.Restore();
    fuzzing::WriteFile(core::kScratchRecordFile, data + 1, size - 1);

    core::EditingState state;
    state.database = record::OpenDatabase("paste.rdx");
    Require(state.database != nullptr);
    const bool newItem = (data[0] & 1) != 0;
    state.IsNewItem = newItem;
    state.CurrentRecord = 1;
    fake::Port fake;
    fake.messages.Answer(platform::Answer::Yes);
    platform::Port port = fake.Get();
    core::RecordClipboard clipboard;

    core::PasteRecord(state, clipboard, port);

    bool whole = size - 1 >= record::kReferenceRecordSize;
    long count = state.database->RecordCount();
    if (!whole) {
        Require(fake.MessageLog() == std::vector<std::string>{"???ERROR - Paste File NOT FOUND|???ERROR"});
        Require(count == 2);
        return 0;
    }
    long at = newItem ? 2 : 1;
    Require(count == at + 1);
    record::ReferenceRecord pasted = state.database->ReadRecord(at);
    Require(std::memcmp(&pasted, data + 1, sizeof pasted) == 0);
    record::ReferenceRecord first = state.database->ReadRecord(0);
    Require(std::memcmp(&first, &kStored, sizeof kStored) == 0);
    Require(!state.IsNewItem);
    Require(state.CurrentRecord == at);
    CheckBoxesFit(fake.view);
    return 0;
}
