#include "formats/ImportCommands.h"

#include <optional>
#include <string>

#include "core/EditingCommands.h"
#include "core/FileNameRules.h"
#include "platform/WaitCursor.h"
#include "styles/ExportCommands.h"

namespace formats {
namespace {

// The import's questions and signs go to the main window.
class PortHost : public ImportHost {
public:
    PortHost(core::EditingState& state, platform::Port& port) : state_(state), port_(port) {}
    std::optional<std::string> DatabaseName() override {
        asked = true;
        return core::ChooseFileToWrite(port_, kNewDatabasePattern, ".rdx", kImportDatabaseTitle);
    }
    void RecordStarting() override { port_.cursor.Wait(); }
    void DatabaseNamed(const std::string& fileName) override {
        core::SetMainCaption(state_, port_.view, fileName);
    }
    void DatabaseFull(long count) override {
        full = true;
        core::RefuseWhenFull(count, port_.messages);
    }

    // A record was found: a database was asked for, or the open one was full.
    bool asked = false;
    bool full = false;

private:
    core::EditingState& state_;
    platform::Port& port_;
};

constexpr const char* kImportCaption = "Import";
constexpr double kImportedSeconds = 2;

// Once the item in hand is saved or dropped.
void ImportDownloadFile(const FileFormat& format, const std::string& name, core::EditingState& state,
                        platform::Port& port) {
    FileSource download;
    if (!download.Open(name)) {
        port.messages.Show(core::NotFoundText(core::kFileNotFound, name), core::kFileNotFoundCaption,
                           platform::Buttons::Ok);
        return;
    }
    PortHost host(state, port);
    // The frame leaves the window's item alone: with a database open record 1 is shown
    // afterwards, and without one the item stays, never mixed with an imported record.
    ImportResult result;
    try {
        result = ImportDownload(*format.reader, download, state.database, host);
    } catch (const LineTooLong& tooLong) {
        port.messages.Show(std::string(tooLong.what()) + ": nothing was imported", kImportCaption,
                           platform::Buttons::Ok);
        return;
    }
    // Without a database nothing was stored, and the user, who declined to name one,
    // is told nothing, as before.
    if (state.DatabaseOpen()) {
        state.CurrentRecord = 0;
        core::ShowRecord(state, port);
    }
    // A download that gives no record says so: it is not what the user took it for.
    if (result.stored == 0 && result.duplicates == 0 && !host.asked && !host.full) {
        port.messages.Show("No reference found in the download: " + ImportedText(result), kImportCaption,
                           platform::Buttons::Ok);
    } else if (state.DatabaseOpen()) {
        port.status.Show(kImportCaption, ImportedText(result), kImportedSeconds);
    }
}

}  // namespace

void RunDownloadImport(const FileFormat& format, core::EditingState& state, platform::Port& port) {
    platform::ArrowOnExit arrow(port.cursor);
    // The import ends by showing one of its records, which would replace the item in hand.
    if (core::AskSaveChanges(state, port) == core::ItemFate::Kept) return;
    auto name = port.fileNames.Choose(platform::FileMode::Open, DownloadPatterns(format));
    if (name) ImportDownloadFile(format, *name, state, port);
}

void ImportNamedDownload(const FileFormat& format, const std::string& fileName, core::EditingState& state,
                         platform::Port& port) {
    platform::ArrowOnExit arrow(port.cursor);
    if (core::AskSaveChanges(state, port) == core::ItemFate::Kept) return;
    ImportDownloadFile(format, fileName, state, port);
}

void ExportDatabaseAs(const FileFormat& format, core::EditingState& state, platform::Port& port) {
    if (!state.DatabaseOpen()) {
        port.messages.Show(core::kFileMustBeOpen, core::kSorryCaption, platform::Buttons::Ok);
        return;
    }
    // A name without an extension gets the pattern's: "*.ris" gives ".ris".
    auto name = styles::ChooseExportName(port, format.pattern, format.pattern + 1);
    if (!name) return;
    platform::ArrowOnExit arrow(port.cursor);
    port.cursor.Wait();
    ExportDatabase(*state.database, format, *name);
}

}  // namespace formats
