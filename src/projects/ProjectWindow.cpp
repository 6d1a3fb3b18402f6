#include "projects/ProjectWindow.h"

#include "projects/ProjectCommands.h"
#include "record/FixedText.h"
#include "record/RecordMoves.h"

namespace projects {

namespace {

// Cut and paste rebuild the project in a new file, so a failure on the way never leaves
// a reference doubled or lost.
void CutReference(ProjectState& state, core::RecordClipboard& clipboard, platform::Port& port, long s) {
    const record::RecordFile& file = state.ProjectFile;
    file.Read(s, &clipboard.Record);
    long count = file.Count();
    ReplaceProject(state, file.Name(), [&](record::RecordFile& replacement) {
        record::CopyRecords(file, 0, s, replacement, 0);
        record::CopyRecords(file, s + 1, count - s - 1, replacement, s);
    });
    RefreshProjectList(state, port);
}

void PasteReference(ProjectState& state, const core::RecordClipboard& clipboard, platform::Port& port,
                    long s) {
    const record::RecordFile& file = state.ProjectFile;
    long count = file.Count();
    if (RefuseWhenProjectFull(count, 1, port.messages)) return;
    ReplaceProject(state, file.Name(), [&](record::RecordFile& replacement) {
        record::CopyRecords(file, 0, s, replacement, 0);
        replacement.Write(s, &clipboard.Record);
        record::CopyRecords(file, s, count - s, replacement, s + 1);
    });
    RefreshProjectList(state, port);
}

bool IsSelection(const ProjectState& state, long line) {
    return line >= 0 && line < state.ProjectFile.Count();
}

}  // namespace

void ProjectMenuCommand(ProjectState& state, core::RecordClipboard& clipboard, platform::Port& port,
                        ProjectMenuItem item, long selected) {
    if (!state.ProjectOpen()) return;
    if (item == ProjectMenuItem::PasteAtEnd) {
        AddToProject(state, port, clipboard.Record);
        return;
    }
    if (item == ProjectMenuItem::CloseProject) {
        CloseProject(state, port);
        return;
    }
    if (!IsSelection(state, selected)) {
        port.messages.Beep();
        return;
    }
    if (item == ProjectMenuItem::CopyReference) state.ProjectFile.Read(selected, &clipboard.Record);
    if (item == ProjectMenuItem::CutReference) CutReference(state, clipboard, port, selected);
    if (item == ProjectMenuItem::PasteReference) PasteReference(state, clipboard, port, selected);
}

std::string ReferenceText(const record::ReferenceRecord& record) {
    using record::FieldText;
    std::string text(FieldText(record.Authors));
    text += ".";
    text += FieldText(record.Title);
    if (!record::IsBookReference(record)) {
        text += " ";
        text += FieldText(record.Journal);
        text += " ";
        text += FieldText(record.Year);
        text += ";";
        text += FieldText(record.Volume);
        if (!record::FieldEmpty(record.Issue)) {
            text += "(";
            text += FieldText(record.Issue);
            text += ")";
        }
        text += ":";
        text += FieldText(record.Pages);
    } else {
        text += " in: ";
        text += FieldText(record.Editor);
        for (std::string_view part : {FieldText(record.Journal), FieldText(record.Year),
                                      FieldText(record.Publisher), FieldText(record.City)}) {
            text += ". ";
            text += part;
        }
    }
    return text;
}

void ShowProjectReference(const ProjectState& state, platform::Port& port, long line) {
    if (!state.ProjectOpen() || !IsSelection(state, line)) return;
    record::ReferenceRecord record{};
    state.ProjectFile.Read(line, &record);
    port.messages.Show(ReferenceText(record), kReferenceCaption, platform::Buttons::Ok);
}

}  // namespace projects
