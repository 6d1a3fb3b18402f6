#pragma once
// A current folder with a style file, the main window's state and an open project.

#include <string>
#include <vector>

#include "../styles/StyleFixture.h"
#include "core/RecordOperations.h"
#include "projects/ProjectState.h"

namespace project_testing {

struct ProjectFixture : style_testing::StyleFixture {
    projects::ProjectState project;
    core::RecordClipboard clipboard;

    // A style file with the style DEFAULT ("A.T J Y;V:P"), chosen.
    void SetUp() override;

    // Writes `name` with records tagged by `tags` and opens it as Open Project does.
    void OpenProjectOf(const std::vector<std::string>& tags, const std::string& name = "paper.pro");
    // The authors of the records of the project file, in order.
    std::vector<std::string> ProjectTags() const;
    // The tags as the window's lines start: "1. A...A", "2. B...B", ...
    static std::vector<std::string> LinesOf(const std::vector<std::string>& tags);
    std::vector<std::string> ShownLines() const;
};

}  // namespace project_testing
