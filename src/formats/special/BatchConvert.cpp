#include "formats/special/BatchConvert.h"

#include <optional>
#include <string>

#include "core/EditingCommands.h"
#include "core/FileNameRules.h"
#include "formats/special/ExchangeFormat.h"
#include "styles/CslStyleChoice.h"
#include "styles/ExportCommands.h"

namespace formats {
void BatchConvert(core::EditingState& editing, styles::StyleState& styles, platform::Port& port) {
    if (port.messages.Show(kBatchQuestion, kBatchCaption, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    if (styles::RefuseWithoutStyle(styles, port.messages)) return;
    // The conversion ends by showing its last reference, which would replace the item in hand.
    if (core::AskSaveChanges(editing, port) == core::ItemFate::Kept) return;
    auto source = port.fileNames.Choose(platform::FileMode::Open, "");
    if (!source) return;
    auto text = ReadBatchFile(*source);
    if (!text) {
        port.messages.Show(core::NotFoundText(core::kFileNotFound, *source), core::kFileNotFoundCaption,
                           platform::Buttons::Ok, platform::Icon::Stop);
        return;
    }
    BatchReferences batch = SplitBatch(*text);
    if (batch.tooLong > 0) {
        port.messages.Show("Reference " + std::to_string(batch.tooLong) +
                               " is longer than 4096 characters: nothing was converted",
                           kBatchCaption, platform::Buttons::Ok, platform::Icon::Stop);
        return;
    }
    auto output = styles::ChooseExportName(port, kBatchOutputPattern, ".txt");
    if (!output) return;
    if (!OpenExchangeDatabase(editing, port)) return;
    const long count = editing.database->RecordCount();
    if (core::RefuseWhenFull(count, port.messages, static_cast<long>(batch.references.size()))) return;
    BatchConversion result;
    bool formatted = true;
    if (styles::IsCslStyle(styles.CurrentStyle)) {
        // A CSL style formats the references together, once stored: it numbers them itself. One
        // that fails writes no file (the user was told); the references stay stored.
        result = StoreBatch(batch.references, *editing.database);
        auto notes = styles::CslReferences(styles, result.records, 1, port.messages);
        formatted = notes.has_value();
        for (const styles::CslNote& note : notes.value_or(std::vector<styles::CslNote>{}))
            result.text += note.text + "\r\n";
    } else {
        result = ConvertBatch(batch.references, *editing.database,
                              styles.styleFile.ReadStyle(styles.CurrentStyle));
    }
    if (formatted) record::WriteTextFile(*output, result.text);
    // The window shows the last reference converted, as stored.
    if (result.converted > 0) {
        editing.CurrentRecord = count + result.converted - 1;
        core::ShowRecord(editing, port);
    }
    port.messages.Show(BatchSummary(batch, result), kBatchCaption, platform::Buttons::Ok);
}

}  // namespace formats
