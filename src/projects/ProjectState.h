#pragma once
// The open project: a file of reference records in the order of one paper, open
// for reading and writing while its window is up.

#include <string>
#include <vector>

#include "record/RecordFile.h"
#include "record/ReferenceDatabase.h"

namespace projects {

inline constexpr const char* kProjectExtension = ".pro";
inline constexpr const char* kProjectPattern = "*.pro";

struct ProjectState {
    bool ProjectOpen() const { return ProjectFile.IsOpen(); }
    // The name as chosen, with the extension added when it had none.
    std::string ProjectName;
    record::RecordFile ProjectFile = record::MakeReferenceFile();
    // What the project window lists, one line per reference in project order, so that
    // a reference added at the end is one line more rather than a new read of the file.
    std::vector<std::string> Lines;
};

}  // namespace projects
