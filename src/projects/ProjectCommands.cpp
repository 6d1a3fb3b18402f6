#include "projects/ProjectCommands.h"

#include "core/EditingState.h"
#include "core/FileNameRules.h"
#include "projects/ProjectLine.h"
#include "projects/ProjectWindow.h"
#include "record/RecordMoves.h"

namespace projects {

namespace {

void OpenWindow(ProjectState& state, platform::Port& port, std::string name) {
    state.ProjectName = std::move(name);
    port.projectWindow.Open(ProjectCaption(state.ProjectName));
}

std::optional<std::string> ChooseProjectToWrite(platform::Port& port) {
    return core::ChooseFileToWrite(port, kProjectPattern, kProjectExtension);
}

}  // namespace

std::string ProjectCaption(const std::string& projectName) {
    return kProjectWindowTitle.caption + projectName;
}

void NewProject(ProjectState& state, platform::Port& port) {
    // One project at a time: the open one is closed cleanly before the next begins.
    EndProject(state, port);
    auto name = ChooseProjectToWrite(port);
    if (!name) return;
    state.ProjectFile.Create(*name);
    OpenWindow(state, port, *name);
}

void OpenProject(ProjectState& state, platform::Port& port) {
    EndProject(state, port);
    auto chosen = port.fileNames.Choose(platform::FileMode::Open, kProjectPattern);
    if (chosen) OpenProjectNamed(state, port, *chosen);
}

void OpenProjectNamed(ProjectState& state, platform::Port& port, const std::string& chosen) {
    EndProject(state, port);
    // "paper1" opens paper1.pro when there is no file paper1.
    std::string name = core::NameToOpen(chosen, kProjectExtension);
    if (!state.ProjectFile.Open(name)) {
        port.messages.Show(core::NotFoundText(kProjectNotFound, chosen), kProjectNotFoundCaption,
                           platform::Buttons::Ok);
        return;
    }
    OpenWindow(state, port, name);
    RefreshProjectList(state, port);
    core::ShowWhyReadOnly(state.ProjectFile.ReadOnlyReason(), port.messages);
}

void SaveProject(ProjectState& state, platform::Port& port) {
    if (!state.ProjectOpen()) {
        port.messages.Show(kProjectNotOpen, kProjectNotOpenCaption, platform::Buttons::Ok);
        return;
    }
    auto name = ChooseProjectToWrite(port);
    if (!name || *name == state.ProjectName) return;
    // The copy is made complete under the new name before the program goes on with
    // it; the old file is left as it is, an identical copy.
    ReplaceProject(state, *name, [&state](record::RecordFile& copy) {
        record::CopyRecords(state.ProjectFile, 0, state.ProjectFile.Count(), copy, 0);
    });
    // The caption names the file that further changes go to.
    state.ProjectName = *name;
    port.projectWindow.SetCaption(ProjectCaption(state.ProjectName));
}

void CloseProject(ProjectState& state, platform::Port& port) {
    if (!state.ProjectOpen()) {
        port.messages.Show(kProjectNotOpen, kProjectNotOpenCaption, platform::Buttons::Ok);
        return;
    }
    EndProject(state, port);
}

void EndProject(ProjectState& state, platform::Port& port) {
    if (!state.ProjectOpen()) return;
    ProjectWindowClosed(state);
    port.projectWindow.Close();
}

void ProjectWindowClosed(ProjectState& state) {
    state.ProjectFile.Close();
    state.ProjectName.clear();
    state.Lines.clear();
}

std::string ProjectFullText(long count, long adding) {
    return "The project holds " + std::to_string(count) + " references; adding " + std::to_string(adding) +
           " would pass " + std::to_string(record::kMaxRecords) + ", the most a project may hold.";
}

bool RefuseWhenProjectFull(long count, long adding, platform::Messages& messages) {
    if (count + adding <= record::kMaxRecords) return false;
    messages.Show(ProjectFullText(count, adding), core::kSorryCaption, platform::Buttons::Ok,
                  platform::Icon::Exclamation);
    return true;
}

void AddToProject(ProjectState& state, platform::Port& port, const record::ReferenceRecord& record) {
    if (!state.ProjectOpen()) return;
    long added = state.ProjectFile.Count();
    if (RefuseWhenProjectFull(added, 1, port.messages)) return;
    state.ProjectFile.Append(&record);
    state.Lines.push_back(ProjectLine(added, record));
    port.projectWindow.SetLines(state.Lines);
}

std::vector<std::string> ProjectLines(const record::RecordFile& file) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(file.Count()));
    record::ForEachRecord(record::FileRecords(file), [&lines](long k, const record::ReferenceRecord& record) {
        lines.push_back(ProjectLine(k, record));
    });
    return lines;
}

void RefreshProjectList(ProjectState& state, platform::Port& port) {
    state.Lines = ProjectLines(state.ProjectFile);
    port.projectWindow.SetLines(state.Lines);
}

void ReplaceProject(ProjectState& state, const std::string& target,
                    const std::function<void(record::RecordFile& replacement)>& write) {
    record::RecordFile replacement = record::MakeReferenceFile();
    replacement.CreateReplacing(target);
    write(replacement);
    replacement.CommitReplace();
    state.ProjectFile = std::move(replacement);
}

}  // namespace projects
