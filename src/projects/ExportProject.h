#pragma once
// Export Project... (705): every reference of the open project, in project order and
// in the chosen style, one line each in a text file, optionally numbered.

#include <functional>
#include <string>

#include "core/EditingState.h"
#include "platform/Port.h"
#include "projects/ProjectState.h"
#include "record/RecordBlocks.h"
#include "record/ReferenceRecord.h"
#include "styles/StyleState.h"

namespace projects {

inline constexpr const char* kProjectMustBeOpen = "Project Must be Open!";
inline constexpr const char* kProjectMustBeOpenCaption = "??? Sorry";
inline constexpr const char* kNumberQuestion = "Number References for Export?";
inline constexpr const char* kExportProjectCaption = "Export Project";

// 705. The main window's record and boxes are as they were afterwards; the clipboard
// and the last formatted text hold the project's last reference.
void ExportProject(ProjectState& project, styles::StyleState& styles, platform::Port& port);

// The export file's text: "k. " when numbered, the reference as `format` writes it,
// CR LF. Export Project and the command-line tool write exactly these bytes.
std::string ProjectExportText(const record::RecordSource& project, bool numbered,
                              const std::function<std::string(const record::ReferenceRecord&)>& format);

}  // namespace projects
