#include "projects/ExportProject.h"

#include "core/FileNameRules.h"
#include "styles/ExportCommands.h"

namespace projects {

std::string ProjectExportText(const core::RecordFile& project, bool numbered,
                              const std::function<std::string(const core::ReferenceRecord&)>& format) {
    std::string text;
    ForEachRecord(project, [&](long k, const core::ReferenceRecord& record) {
        if (numbered) text += std::to_string(k + 1) + ". ";
        text += format(record);
        text += "\r\n";
    });
    return text;
}

void WriteTextFile(const std::string& name, const std::string& text) {
    // A text file is a record file of one-byte records.
    core::RecordFile file(1);
    file.CreateReplacing(name);
    file.WriteBlock(0, static_cast<long>(text.size()), text.data());
    file.CommitReplace();
}

namespace {

// The formatting run of each reference works on the main window's record; the shown
// record and the flag are put back however the export ends.
class ExportRun {
public:
    ExportRun(styles::StyleState& styles, core::EditingState& editing)
        : styles_(styles), editing_(editing), kept_(editing.EditingRecord) {
        styles_.ProjectExportRunning = true;
    }
    ~ExportRun() {
        editing_.EditingRecord = kept_;
        styles_.ProjectExportRunning = false;
    }
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;

private:
    styles::StyleState& styles_;
    core::EditingState& editing_;
    core::ReferenceRecord kept_;
};

}  // namespace

void ExportProject(ProjectState& project, styles::StyleState& styles, core::EditingState& editing,
                   platform::Port& port) {
    if (!project.ProjectOpen()) {
        port.messages.Show(kProjectMustBeOpen, kProjectMustBeOpenCaption, platform::Buttons::Ok);
        return;
    }
    // Without a style every reference would be refused alike: one refusal, no file.
    if (styles::RefuseWithoutStyle(styles, port.messages)) return;
    auto name = core::ChooseFileToWrite(port, "*.txt", ".txt");
    if (!name) return;
    std::string text;
    {
        ExportRun run(styles, editing);
        bool numbered = port.messages.Show(kNumberQuestion, kExportProjectCaption,
                                           platform::Buttons::YesNo) == platform::Answer::Yes;
        text = ProjectExportText(project.ProjectFile, numbered, [&](const core::ReferenceRecord& record) {
            editing.EditingRecord = record;
            styles::ExportReferenceNote(styles, editing, port);
            return styles.LastFormattedText;
        });
    }
    WriteTextFile(*name, text);
}

}  // namespace projects
