#pragma once
// The Project menu of the main window (New, Open, Save and Close Project) and what
// other commands do to the open project: add a reference, rebuild the window's list.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Port.h"
#include "projects/ProjectState.h"
#include "record/ReferenceRecord.h"

namespace projects {

inline constexpr const char* kProjectNotOpen = "Project not Open!";
inline constexpr const char* kProjectNotOpenCaption = "??? Sorry...";
inline constexpr const char* kProjectNotFound = "Project File Not Found";
inline constexpr const char* kProjectNotFoundCaption = "...Sorry";

// The project window's caption.
std::string ProjectCaption(const std::string& projectName);

// 701: a new, empty project under the chosen name (an existing file is emptied).
void NewProject(ProjectState& state, platform::Port& port);
// 702
void OpenProject(ProjectState& state, platform::Port& port);
// Open Project without asking for the name: a project of the Recent menu.
void OpenProjectNamed(ProjectState& state, platform::Port& port, const std::string& name);
// 703: the project goes on under the chosen name; the file under the old name keeps
// an identical copy.
void SaveProject(ProjectState& state, platform::Port& port);
// 704, and the project window's own Close Project.
void CloseProject(ProjectState& state, platform::Port& port);
// Closes the project and its window, when one is open; the main window does so as it closes.
void EndProject(ProjectState& state, platform::Port& port);
// The user closed the project window.
void ProjectWindowClosed(ProjectState& state);

// A project holds at most as many references as a database; true, after telling the
// user, when `adding` more would pass that.
bool RefuseWhenProjectFull(long count, long adding, platform::Messages& messages);
std::string ProjectFullText(long count, long adding);

// Export to Reference Note adds the exported reference, with its identifiers, as the new
// last one, and the window lists it below the others.
void AddToProject(ProjectState& state, platform::Port& port, const record::ReferenceRecord& record,
                  const record::Identifiers& ids);
// Fills the project window's list from the file, in project order.
void RefreshProjectList(ProjectState& state, platform::Port& port);
std::vector<std::string> ProjectLines(const record::RecordSource& project);

// The project file `name` with its companion, opened as `how` says; nothing when an
// existing one cannot be opened. A project is a file whatever its name: never a store
// of another kind that a database name may stand for.
std::unique_ptr<record::ReferenceDatabase> OpenProjectFile(const std::string& name,
                                                           record::DatabaseOpening how);
// Appends references [first, first + count) of `from` to `to`, their identifiers with them.
void CopyReferences(const record::RecordSource& from, long first, long count, record::ReferenceDatabase& to);

// Writes the project as `write` builds it into new files that then replace `target` and
// its companion and become the project, so a failure at any point leaves the files as
// they were.
void ReplaceProject(ProjectState& state, const std::string& target,
                    const std::function<void(record::ReferenceDatabase& replacement)>& write);

}  // namespace projects
