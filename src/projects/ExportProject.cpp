#include "projects/ExportProject.h"

#include <optional>

#include "core/FileNameRules.h"
#include "styles/CslStyleChoice.h"
#include "styles/ExportCommands.h"
#include "styles/ReferenceFormatter.h"

namespace projects {

std::string ProjectExportText(const record::RecordSource& project, bool numbered,
                              const std::function<std::string(const record::ReferenceRecord&)>& format) {
    std::string text;
    record::ForEachRecord(project, [&](long k, const record::ReferenceRecord& record) {
        if (numbered) text += std::to_string(k + 1) + ". ";
        text += format(record);
        text += "\r\n";
    });
    return text;
}

namespace {

// A CSL style numbers the references itself, and tells apart those that share names and
// a year: the project's references are formatted together, in its order. The clipboard
// gets the last, as with a style record. The identifiers go to the style too, which
// prints a DOI where it asks for one. Nothing when the style fails (the user is told).
std::optional<std::string> CslProjectText(const record::RecordSource& project, styles::StyleState& styles,
                                          platform::Port& port) {
    std::vector<record::ReferenceRecord> records;
    std::vector<record::Identifiers> ids;
    record::ForEachIdentifiedBlock(
        project, 0, project.RecordCount(),
        [&](long, const record::ReferenceRecord* block, const record::Identifiers* blockIds, long n) {
            records.insert(records.end(), block, block + n);
            ids.insert(ids.end(), blockIds, blockIds + n);
        });
    if (records.empty()) return std::string();
    auto notes = styles::CslReferences(styles, records, 1, port.messages, ids);
    if (!notes) return std::nullopt;
    std::string text;
    for (const styles::CslNote& note : *notes) text += note.text + "\r\n";
    styles.LastFormattedText = notes->back().text;
    port.clipboard.SetRichText(notes->back().text, notes->back().html);
    return text;
}

// Each reference in the chosen style record, read once for the run. The style file is held
// while the run formats, as every change of it takes its lock alone: no other copy changes
// the style under the run, so that each reference gets the bytes a read of its own would
// give. The clipboard and the last formatted text get the last reference, and one status
// popup stands for them all: on a desktop each would be a window of its own.
std::string StyleRecordProjectText(const record::RecordSource& project, bool numbered,
                                   styles::StyleState& styles, platform::Port& port) {
    std::optional<std::string> last;
    std::string text;
    {
        record::RecordFile::ReadHold held(styles.styleFile.File());
        const styles::StyleRecord style = styles.styleFile.ReadStyle(styles.CurrentStyle);
        text = ProjectExportText(project, numbered, [&](const record::ReferenceRecord& record) {
            return *(last = styles::FormatReference(record, style));
        });
    }
    if (!last) return text;
    styles.LastFormattedText = *last;
    port.clipboard.SetText(*last);
    if (!styles.ExchangeInProgress) port.status.Show("Export", "Exporting Reference...", 1);
    return text;
}

}  // namespace

void ExportProject(ProjectState& project, styles::StyleState& styles, platform::Port& port) {
    if (!project.ProjectOpen()) {
        port.messages.Show(kProjectMustBeOpen, kProjectMustBeOpenCaption, platform::Buttons::Ok);
        return;
    }
    // Without a style every reference would be refused alike: one refusal, no file.
    if (styles::RefuseWithoutStyle(styles, port.messages)) return;
    auto name = styles::ChooseExportName(port, "*.txt", ".txt");
    if (!name) return;
    if (styles::IsCslStyle(styles.CurrentStyle)) {
        if (auto text = CslProjectText(*project.ProjectFile, styles, port))
            record::WriteTextFile(*name, *text);
        return;
    }
    bool numbered = port.messages.Show(kNumberQuestion, kExportProjectCaption, platform::Buttons::YesNo) ==
                    platform::Answer::Yes;
    record::WriteTextFile(*name, StyleRecordProjectText(*project.ProjectFile, numbered, styles, port));
}

}  // namespace projects
