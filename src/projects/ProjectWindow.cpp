#include "projects/ProjectWindow.h"

#include "projects/ProjectCommands.h"
#include "record/FixedText.h"

namespace projects {

namespace {

// The reference goes with its identifiers, as the main window's Copy Record takes them.
void CopyReference(const ProjectState& state, core::RecordClipboard& clipboard, long s) {
    clipboard.Record = state.ProjectFile->ReadRecord(s);
    clipboard.Ids = state.ProjectFile->ReadIdentifiers(s);
}

// Cut and paste rebuild the project in new files, so a failure on the way never leaves
// a reference doubled or lost, nor identifiers beside another reference.
void CutReference(ProjectState& state, core::RecordClipboard& clipboard, platform::Port& port, long s) {
    const record::ReferenceDatabase& file = *state.ProjectFile;
    CopyReference(state, clipboard, s);
    long count = file.RecordCount();
    ReplaceProject(state, file.Name(), [&](record::ReferenceDatabase& replacement) {
        CopyReferences(file, 0, s, replacement);
        CopyReferences(file, s + 1, count - s - 1, replacement);
    });
    RefreshProjectList(state, port);
}

void PasteReference(ProjectState& state, const core::RecordClipboard& clipboard, platform::Port& port,
                    long s) {
    const record::ReferenceDatabase& file = *state.ProjectFile;
    long count = file.RecordCount();
    if (RefuseWhenProjectFull(count, 1, port.messages)) return;
    ReplaceProject(state, file.Name(), [&](record::ReferenceDatabase& replacement) {
        CopyReferences(file, 0, s, replacement);
        replacement.AppendWithIdentifiers(1, &clipboard.Record, &clipboard.Ids);
        CopyReferences(file, s, count - s, replacement);
    });
    RefreshProjectList(state, port);
}

bool IsSelection(const ProjectState& state, long line) {
    return line >= 0 && line < state.ProjectFile->RecordCount();
}

}  // namespace

void ProjectMenuCommand(ProjectState& state, core::RecordClipboard& clipboard, platform::Port& port,
                        ProjectMenuItem item, long selected) {
    if (!state.ProjectOpen()) return;
    if (item == ProjectMenuItem::PasteAtEnd) {
        AddToProject(state, port, clipboard.Record, clipboard.Ids);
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
    if (item == ProjectMenuItem::CopyReference) CopyReference(state, clipboard, selected);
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
    port.messages.Show(ReferenceText(state.ProjectFile->ReadRecord(line)), kReferenceCaption,
                       platform::Buttons::Ok);
}

}  // namespace projects
