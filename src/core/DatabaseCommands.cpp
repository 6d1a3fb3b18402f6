#include "core/DatabaseCommands.h"

#include <optional>
#include <string>

#include "core/EditingCommands.h"
#include "core/FileNameRules.h"
#include "record/RecordMoves.h"

namespace core {

namespace {

// Called once the database that was open, if any, is closed.
void OpenChosen(EditingState& state, platform::Port& port, const std::string& chosen) {
    // "refs" opens refs.rdx when there is no file refs.
    auto name = NameToOpen(chosen, ".rdx");
    auto database = record::ReferenceDatabase::Open(name);
    if (!database) {
        port.messages.Show("File Not Found", "...Sorry", platform::Buttons::Ok);
        return;
    }
    state.database = std::move(database);
    state.CurrentRecord = 0;
    ShowRecord(state, port);
    SetMainCaption(state, port.view, name);
    ShowWhyReadOnly(state.database->File(), port.messages);
}

}  // namespace

void Open(EditingState& state, platform::Port& port) {
    if (!MayCloseForOpen(state, port)) return;
    auto chosen = port.fileNames.Choose(platform::FileMode::Open, "*.rdx");
    if (chosen) OpenChosen(state, port, *chosen);
}

void OpenNamed(EditingState& state, platform::Port& port, const std::string& name) {
    if (MayCloseForOpen(state, port)) OpenChosen(state, port, name);
}

void SaveAs(EditingState& state, platform::Port& port) {
    if (!state.DatabaseOpen()) {
        SaveItem(state, port);
        return;
    }
    auto chosen = ChooseFileToWrite(port, "*.rdx");
    if (!chosen) return;
    const std::string& name = *chosen;
    // The copy goes to a temporary file renamed over the target at the end, so the
    // target may be the open database itself, and a failure leaves it as it was.
    record::RecordFile target = record::MakeReferenceFile();
    target.CreateReplacing(name);
    const record::RecordFile& source = state.database->File();
    record::CopyRecords(source, 0, source.Count(), target, 0);
    target.CommitReplace();
    state.database = record::ReferenceDatabase::Adopt(std::move(target));
    SetMainCaption(state, port.view, name);
}

}  // namespace core
