#pragma once
// The Project menu of the main window (New, Open, Save and Close Project) and what
// other commands do to the open project: add a reference, rebuild the window's list.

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

// Export to Reference Note adds the exported reference as the new last one, and the
// window lists it below the others.
void AddToProject(ProjectState& state, platform::Port& port, const record::ReferenceRecord& record);
// Fills the project window's list from the file, in project order.
void RefreshProjectList(ProjectState& state, platform::Port& port);
std::vector<std::string> ProjectLines(const record::RecordFile& file);

// Writes the project as `write` builds it into a new file that then replaces `target`
// and becomes the project file, so a failure at any point leaves both files as they were.
void ReplaceProject(ProjectState& state, const std::string& target,
                    const std::function<void(record::RecordFile& replacement)>& write);

}  // namespace projects
