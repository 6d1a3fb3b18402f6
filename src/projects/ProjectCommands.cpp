#include "projects/ProjectCommands.h"

#include "core/EditingState.h"
#include "core/FileNameRules.h"
#include "projects/ProjectLine.h"
#include "projects/ProjectWindow.h"
#include "record/DatabaseFile.h"

namespace projects {

namespace {

void OpenWindow(ProjectState& state, platform::Port& port, std::string name) {
    state.ProjectName = std::move(name);
    port.projectWindow.Open(ProjectCaption(state.ProjectName));
}

// The dialog is titled for what the name is for: a new project, or the copy Save Project makes.
std::optional<std::string> ChooseProjectToWrite(platform::Port& port, std::string_view title) {
    return core::ChooseFileToWrite(port, kProjectPattern, kProjectExtension, title);
}

}  // namespace

std::string ProjectCaption(const std::string& projectName) {
    return kProjectWindowTitle.caption + projectName;
}

void NewProject(ProjectState& state, platform::Port& port) {
    // One project at a time: the open one is closed cleanly before the next begins.
    EndProject(state, port);
    auto name = ChooseProjectToWrite(port, "New Project");
    if (!name) return;
    // An existing file is emptied at once, and so are the identifiers beside it.
    ReplaceProject(state, *name, [](record::ReferenceDatabase&) {});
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
    state.ProjectFile = OpenProjectFile(name, record::DatabaseOpening::ReadWrite);
    if (!state.ProjectFile) {
        port.messages.Show(core::NotFoundText(kProjectNotFound, chosen), kProjectNotFoundCaption,
                           platform::Buttons::Ok);
        return;
    }
    OpenWindow(state, port, name);
    RefreshProjectList(state, port);
    core::ShowWhyReadOnly(state.ProjectFile->ReadOnlyReason(), port.messages);
    core::ShowStaleIdentifiers(*state.ProjectFile, port.messages);
}

void SaveProject(ProjectState& state, platform::Port& port) {
    if (!state.ProjectOpen()) {
        port.messages.Show(kProjectNotOpen, kProjectNotOpenCaption, platform::Buttons::Ok);
        return;
    }
    auto name = ChooseProjectToWrite(port, "Save Project");
    if (!name || *name == state.ProjectName) return;
    // The copy is made complete under the new name before the program goes on with
    // it; the old file is left as it is, an identical copy.
    ReplaceProject(state, *name, [&state](record::ReferenceDatabase& copy) {
        CopyReferences(*state.ProjectFile, 0, state.ProjectFile->RecordCount(), copy);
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
    // Every change lasted when it was made: a failed close loses none of them.
    if (state.ProjectFile) (void)state.ProjectFile->Finish();
    state.ProjectFile.reset();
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

void AddToProject(ProjectState& state, platform::Port& port, const record::ReferenceRecord& record,
                  const record::Identifiers& ids) {
    if (!state.ProjectOpen()) return;
    long added = state.ProjectFile->RecordCount();
    if (RefuseWhenProjectFull(added, 1, port.messages)) return;
    state.ProjectFile->AppendWithIdentifiers(1, &record, &ids);
    state.Lines.push_back(ProjectLine(added, record));
    port.projectWindow.SetLines(state.Lines);
}

std::vector<std::string> ProjectLines(const record::RecordSource& project) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(project.RecordCount()));
    record::ForEachRecord(project, [&lines](long k, const record::ReferenceRecord& record) {
        lines.push_back(ProjectLine(k, record));
    });
    return lines;
}

void RefreshProjectList(ProjectState& state, platform::Port& port) {
    state.Lines = ProjectLines(*state.ProjectFile);
    port.projectWindow.SetLines(state.Lines);
}

std::unique_ptr<record::ReferenceDatabase> OpenProjectFile(const std::string& name,
                                                           record::DatabaseOpening how) {
    return record::OpenDatabaseFile(name, how);
}

void CopyReferences(const record::RecordSource& from, long first, long count, record::ReferenceDatabase& to) {
    record::ForEachIdentifiedBlock(
        from, first, count,
        [&to](long, const record::ReferenceRecord* records, const record::Identifiers* ids, long n) {
            to.AppendWithIdentifiers(n, records, ids);
        });
}

void ReplaceProject(ProjectState& state, const std::string& target,
                    const std::function<void(record::ReferenceDatabase& replacement)>& write) {
    std::unique_ptr<record::ReferenceDatabase> replacement =
        OpenProjectFile(target, record::DatabaseOpening::Replace);
    auto change = replacement->BeginChange();
    write(*replacement);
    change->Commit();
    state.ProjectFile = std::move(replacement);
}

}  // namespace projects
