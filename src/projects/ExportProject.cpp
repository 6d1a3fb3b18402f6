#include "projects/ExportProject.h"

#include <optional>

#include "core/FileNameRules.h"
#include "styles/CslStyleChoice.h"
#include "styles/ExportCommands.h"

namespace projects {

std::string ProjectExportText(const record::RecordFile& project, bool numbered,
                              const std::function<std::string(const record::ReferenceRecord&)>& format) {
    std::string text;
    record::ForEachRecord(record::FileRecords(project), [&](long k, const record::ReferenceRecord& record) {
        if (numbered) text += std::to_string(k + 1) + ". ";
        text += format(record);
        text += "\r\n";
    });
    return text;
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
    record::ReferenceRecord kept_;
};

// Every reference of the export shows the same status popup; on a desktop each would
// be a window of its own, stacked on the one before, which makes a large project take
// minutes. The popup of the first reference stands for them all and closes after the
// export, as the last one would.
class FirstPopupOnly : public platform::StatusPopup {
public:
    explicit FirstPopupOnly(platform::StatusPopup& popup) : popup_(popup) {}
    void Show(std::string_view caption, std::string_view text, double seconds) override {
        if (shown_) return;
        shown_ = true;
        popup_.Show(caption, text, seconds);
    }
    void SetText(std::string_view text) override { popup_.SetText(text); }
    void Close() override { popup_.Close(); }

private:
    platform::StatusPopup& popup_;
    bool shown_ = false;
};

// The clipboard of a desktop takes a round trip to the window system for every text,
// and nobody can read it while the export runs: it gets the last reference's text
// once, when the export is done.
class LastTextClipboard : public platform::Clipboard {
public:
    explicit LastTextClipboard(platform::Clipboard& clipboard) : clipboard_(clipboard) {}
    ~LastTextClipboard() override {
        if (last_) clipboard_.SetText(*last_);
    }
    void SetText(std::string_view text) override { last_ = std::string(text); }
    std::string Text() override { return last_ ? *last_ : clipboard_.Text(); }

private:
    platform::Clipboard& clipboard_;
    std::optional<std::string> last_;
};

// A CSL style numbers the references itself, and tells apart those that share names and
// a year: the project's references are formatted together, in its order. The clipboard
// gets the last, as with a style record. Nothing when the style fails (the user is told).
std::optional<std::string> CslProjectText(const record::RecordFile& project, styles::StyleState& styles,
                                          platform::Port& port) {
    std::vector<record::ReferenceRecord> records;
    record::ForEachRecord(record::FileRecords(project),
                          [&](long, const record::ReferenceRecord& record) { records.push_back(record); });
    if (records.empty()) return std::string();
    auto notes = styles::CslReferences(styles, records, port.messages);
    if (!notes) return std::nullopt;
    std::string text;
    for (const styles::CslNote& note : *notes) text += note.text + "\r\n";
    styles.LastFormattedText = notes->back().text;
    port.clipboard.SetRichText(notes->back().text, notes->back().html);
    return text;
}

}  // namespace

void ExportProject(ProjectState& project, styles::StyleState& styles, core::EditingState& editing,
                   platform::Port& port) {
    if (!project.ProjectOpen()) {
        port.messages.Show(kProjectMustBeOpen, kProjectMustBeOpenCaption, platform::Buttons::Ok);
        return;
    }
    // Without a style every reference would be refused alike: one refusal, no file.
    if (styles::RefuseWithoutStyle(styles, port.messages)) return;
    auto name = styles::ChooseExportName(port, "*.txt", ".txt");
    if (!name) return;
    if (styles::IsCslStyle(styles.CurrentStyle)) {
        if (auto text = CslProjectText(project.ProjectFile, styles, port))
            record::WriteTextFile(*name, *text);
        return;
    }
    std::string text;
    {
        ExportRun run(styles, editing);
        bool numbered = port.messages.Show(kNumberQuestion, kExportProjectCaption,
                                           platform::Buttons::YesNo) == platform::Answer::Yes;
        FirstPopupOnly popup(port.status);
        LastTextClipboard clipboard(port.clipboard);
        platform::Port exporting = port.With(clipboard).With(popup);
        text = ProjectExportText(project.ProjectFile, numbered, [&](const record::ReferenceRecord& record) {
            editing.EditingRecord = record;
            styles::ExportReferenceNote(styles, editing, exporting);
            return styles.LastFormattedText;
        });
    }
    record::WriteTextFile(*name, text);
}

}  // namespace projects
