#include "ProjectFixture.h"

#include "projects/ProjectCommands.h"

namespace project_testing {

void ProjectFixture::SetUp() { UseStyles({style_testing::MakeStyle({.name = "DEFAULT"})}); }

void ProjectFixture::OpenProjectOf(const std::vector<std::string>& tags, const std::string& name) {
    std::vector<record::ReferenceRecord> records;
    for (const std::string& tag : tags) records.push_back(testing_support::Tagged(tag));
    testing_support::WriteDatabase(dir.File(name), records);
    fake.fileNames.Answer(dir.File(name));
    projects::OpenProject(project, port);
    ASSERT_TRUE(project.ProjectOpen());
    fake.fileNames.requests.clear();
}

std::vector<std::string> ProjectFixture::ProjectTags() const {
    return testing_support::AuthorsOf(project.ProjectName);
}

std::vector<std::string> ProjectFixture::LinesOf(const std::vector<std::string>& tags) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < tags.size(); ++i)
        lines.push_back(std::to_string(i + 1) + ". " + tags[i] + "..." + tags[i]);
    return lines;
}

// The start of each line, up to the year, which the tagged records leave empty.
std::vector<std::string> ProjectFixture::ShownLines() const {
    std::vector<std::string> starts;
    for (const std::string& line : fake.projectWindow.lines)
        starts.push_back(line.substr(0, line.find(" (")));
    return starts;
}

}  // namespace project_testing
