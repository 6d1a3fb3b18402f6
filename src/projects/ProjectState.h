#pragma once
// The open project: a file of reference records in the order of one paper, open
// for reading and writing while its window is up. Its references' identifiers are kept
// as a database keeps its own, in the companion beside the file (NAME.pro-ids), changed
// with it in every change.

#include <memory>
#include <string>
#include <vector>

#include "record/ReferenceDatabase.h"

namespace projects {

inline constexpr const char* kProjectExtension = ".pro";
inline constexpr const char* kProjectPattern = "*.pro";

struct ProjectState {
    bool ProjectOpen() const { return ProjectFile != nullptr; }
    // The name as chosen, with the extension added when it had none.
    std::string ProjectName;
    // Nothing while no project is open.
    std::unique_ptr<record::ReferenceDatabase> ProjectFile;
    // What the project window lists, one line per reference in project order, so that
    // a reference added at the end is one line more rather than a new read of the file.
    std::vector<std::string> Lines;
};

}  // namespace projects
