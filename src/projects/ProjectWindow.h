#pragma once
// The logic of the project window (PROJECT): the list 101 of the project's lines and
// its menu "Project Options", which copies, cuts and pastes references to reorder
// them. A double click on a line shows the whole reference.

#include <array>
#include <string>

#include "core/RecordOperations.h"
#include "platform/Port.h"
#include "projects/ProjectState.h"
#include "record/ReferenceRecord.h"

namespace projects {

// The window's name, and the start of its caption, which the project's name follows.
inline constexpr platform::DialogTitle kProjectWindowTitle{"PROJECT", "Project : "};
inline constexpr platform::Control kProjectList{101};
inline constexpr const char* kProjectMenuTitle = "Project Options";
inline constexpr const char* kReferenceCaption = "Reference";

enum class ProjectMenuItem : int {
    CopyReference = 101,
    CutReference = 102,
    PasteReference = 103,
    CloseProject = 104,
    PasteAtEnd = 105,
};

constexpr platform::Control MenuItem(ProjectMenuItem item, const char* text) {
    return {static_cast<int>(item), text};
}

// In the order of the menu; each item's id is its ProjectMenuItem.
inline constexpr std::array kProjectMenu = {
    MenuItem(ProjectMenuItem::CopyReference, "Copy Reference"),
    MenuItem(ProjectMenuItem::CutReference, "Cut Reference"),
    MenuItem(ProjectMenuItem::PasteReference, "Paste Reference"),
    MenuItem(ProjectMenuItem::PasteAtEnd, "Paste at End"),
    MenuItem(ProjectMenuItem::CloseProject, "Close Project"),
};

// No line of the list is selected.
inline constexpr long kNoSelection = -1;

// The window's menu item with the list's selected line (the record number).
// Items that need a selection and find none beep and change nothing.
void ProjectMenuCommand(ProjectState& state, core::RecordClipboard& clipboard, platform::Port& port,
                        ProjectMenuItem item, long selected);

// A double click on line `line`: the reference in a message box.
void ShowProjectReference(const ProjectState& state, platform::Port& port, long line);
// The text of that box: authors, title and the source as a journal or a book gives it.
std::string ReferenceText(const record::ReferenceRecord& record);

}  // namespace projects
