// The identifiers of a project's references, kept in the companion beside the project file
// as a database keeps its own: through every command that changes the project, with and
// without a companion to begin with, and dropped when the project file was changed by a
// program that does not know them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ProjectFixture.h"
#include "RunProgram.h"
#include "projects/ExportProject.h"
#include "projects/ProjectCommands.h"
#include "projects/ProjectWindow.h"
#include "record/FixedText.h"

using namespace projects;
using project_testing::ProjectFixture;
using testing_support::ReadBytes;
using testing_support::Tagged;

using Names = std::vector<std::string>;

namespace {

record::Identifiers IdsOf(const std::string& tag) {
    return {.Doi = "10.1000/" + tag, .Pmid = "", .Url = "", .Key = "key" + tag};
}

struct Reference {
    std::string tag;
    record::Identifiers ids;
    friend bool operator==(const Reference&, const Reference&) = default;
};
void PrintTo(const Reference& r, std::ostream* out) { *out << r.tag << " [" << r.ids.Doi << "]"; }

// Writes `name` as a project of the tagged references, with their identifiers when `withIds`.
void WriteProject(const std::string& name, const Names& tags, bool withIds) {
    auto file = OpenProjectFile(name, record::DatabaseOpening::Replace);
    auto change = file->BeginChange();
    for (const std::string& tag : tags) {
        record::ReferenceRecord record = Tagged(tag);
        record::Identifiers ids = withIds ? IdsOf(tag) : record::Identifiers{};
        file->AppendWithIdentifiers(1, &record, &ids);
    }
    change->Commit();
    (void)file->Finish();
}

std::vector<Reference> ReferencesOf(const record::RecordSource& project) {
    std::vector<Reference> references;
    record::ForEachIdentifiedBlock(
        project, 0, project.RecordCount(),
        [&](long, const record::ReferenceRecord* records, const record::Identifiers* ids, long n) {
            for (long i = 0; i < n; ++i)
                references.push_back({std::string(record::FieldText(records[i].Authors)), ids[i]});
        });
    return references;
}

std::vector<Reference> ReferencesIn(const std::string& name) {
    return ReferencesOf(*OpenProjectFile(name, record::DatabaseOpening::ReadOnly));
}

// The project file holds the records alone, as it always has.
std::string RecordBytes(const std::vector<Reference>& references) {
    std::string bytes;
    for (const Reference& r : references) {
        record::ReferenceRecord record = Tagged(r.tag);
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    return bytes;
}

struct ProjectIdentifiers : ProjectFixture {
    std::string Pro() const { return dir.File("paper.pro"); }
    void OpenWritten(const Names& tags, bool withIds) {
        WriteProject(Pro(), tags, withIds);
        fake.fileNames.Answer(Pro());
        OpenProject(project, port);
        ASSERT_TRUE(project.ProjectOpen());
    }
    void Menu(ProjectMenuItem item, long selected = kNoSelection) {
        ProjectMenuCommand(project, clipboard, port, item, selected);
    }
};

struct Expected {
    std::string tag;
    // Whether the reference still has identifiers (when it had them to begin with).
    bool ids = true;
};

struct OperationCase {
    const char* name;
    std::function<void(ProjectIdentifiers&)> run;
    std::vector<Expected> expected;
    // The reference the clipboard holds afterwards.
    std::string clipboard = "X";
};

const OperationCase kOperations[] = {
    {"Export to Reference Note adds the reference",
     [](ProjectIdentifiers& t) { AddToProject(t.project, t.port, Tagged("X"), IdsOf("X")); },
     {{"A"}, {"B"}, {"C"}, {"X"}}},
    {"Paste at End",
     [](ProjectIdentifiers& t) { t.Menu(ProjectMenuItem::PasteAtEnd); },
     {{"A"}, {"B"}, {"C"}, {"X"}}},
    {"Paste Reference before the first",
     [](ProjectIdentifiers& t) { t.Menu(ProjectMenuItem::PasteReference, 0); },
     {{"X"}, {"A"}, {"B"}, {"C"}}},
    {"Paste Reference before the last",
     [](ProjectIdentifiers& t) { t.Menu(ProjectMenuItem::PasteReference, 2); },
     {{"A"}, {"B"}, {"X"}, {"C"}}},
    {"Cut Reference",
     [](ProjectIdentifiers& t) { t.Menu(ProjectMenuItem::CutReference, 1); },
     {{"A"}, {"C"}},
     "B"},
    {"Copy Reference, then Paste at End",
     [](ProjectIdentifiers& t) {
         t.Menu(ProjectMenuItem::CopyReference, 2);
         t.Menu(ProjectMenuItem::PasteAtEnd);
     },
     {{"A"}, {"B"}, {"C"}, {"C"}},
     "C"},
    {"Cut the first and paste it before the last",
     [](ProjectIdentifiers& t) {
         t.Menu(ProjectMenuItem::CutReference, 0);
         t.Menu(ProjectMenuItem::PasteReference, 1);
     },
     {{"B"}, {"A"}, {"C"}},
     "A"},
    {"Save Project under another name",
     [](ProjectIdentifiers& t) {
         t.fake.fileNames.Answer(t.dir.File("final.pro"));
         SaveProject(t.project, t.port);
     },
     {{"A"}, {"B"}, {"C"}}},
    // The old companion's first entry would match the new first reference.
    {"New Project over the file, then a reference added without identifiers",
     [](ProjectIdentifiers& t) {
         t.fake.fileNames.Answer(t.Pro());
         t.fake.messages.Answer(platform::Answer::Yes);
         NewProject(t.project, t.port);
         AddToProject(t.project, t.port, Tagged("A"), {});
     },
     {{"A", false}}},
};

}  // namespace

TEST_F(ProjectIdentifiers, EveryChangeOfTheProjectTakesTheIdentifiersWithTheReferences) {
    for (bool withCompanion : {true, false}) {
        for (const OperationCase& c : kOperations) {
            SCOPED_TRACE(std::string(c.name) + (withCompanion ? ", with a companion" : ", without one"));
            std::filesystem::remove(dir.File("final.pro"));
            std::filesystem::remove(dir.File("final.pro-ids"));
            std::filesystem::remove(Pro() + "-ids");
            clipboard = {Tagged("X"), IdsOf("X")};
            OpenWritten({"A", "B", "C"}, withCompanion);
            c.run(*this);
            std::string name = project.ProjectName;
            std::vector<Reference> expected;
            for (const Expected& e : c.expected)
                expected.push_back(
                    {e.tag, e.ids && (withCompanion || e.tag == "X") ? IdsOf(e.tag) : record::Identifiers{}});
            // As the open project gives them, and as the files hold them once it is closed.
            EXPECT_EQ(ReferencesOf(*project.ProjectFile), expected);
            EndProject(project, port);
            EXPECT_EQ(ReferencesIn(name), expected);
            EXPECT_EQ(ReadBytes(name), RecordBytes(expected));
            bool anyIds = std::any_of(expected.begin(), expected.end(),
                                      [](const Reference& r) { return !r.ids.Empty(); });
            // A project that never had identifiers gets no companion.
            if (!withCompanion) {
                EXPECT_EQ(std::filesystem::exists(name + "-ids"), anyIds);
            }
            EXPECT_EQ(record::FieldText(clipboard.Record.Authors), c.clipboard);
            EXPECT_EQ(clipboard.Ids,
                      withCompanion || c.clipboard == "X" ? IdsOf(c.clipboard) : record::Identifiers{});
        }
    }
}

TEST_F(ProjectIdentifiers, SaveProjectLeavesTheOldFilesAnIdenticalCopy) {
    OpenWritten({"A", "B"}, true);
    fake.fileNames.Answer(dir.File("final.pro"));
    SaveProject(project, port);
    AddToProject(project, port, Tagged("X"), IdsOf("X"));
    EndProject(project, port);
    EXPECT_EQ(ReferencesIn(Pro()), (std::vector<Reference>{{"A", IdsOf("A")}, {"B", IdsOf("B")}}));
    EXPECT_EQ(ReferencesIn(dir.File("final.pro")),
              (std::vector<Reference>{{"A", IdsOf("A")}, {"B", IdsOf("B")}, {"X", IdsOf("X")}}));
}

// Another program rewrote the second reference: its entry is not given to the new one, the
// user is told once, and the next change of the project leaves the entry behind.
TEST_F(ProjectIdentifiers, AStaleCompanionIsToldAndItsEntriesAreDropped) {
    WriteProject(Pro(), {"A", "B", "C"}, true);
    testing_support::WriteDatabase(Pro(), {Tagged("A"), Tagged("Y"), Tagged("C")});
    fake.fileNames.Answer(Pro());
    OpenProject(project, port);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const std::string& told = fake.messages.shown[0].text;
    EXPECT_NE(told.find("1 reference in " + Pro() + "-ids"), std::string::npos) << told;
    EXPECT_EQ(fake.messages.shown[0].caption, "Identifiers");
    EXPECT_EQ(ReferencesOf(*project.ProjectFile),
              (std::vector<Reference>{{"A", IdsOf("A")}, {"Y", {}}, {"C", IdsOf("C")}}));

    // Copied to the end, the rewritten reference goes without the entry.
    Menu(ProjectMenuItem::CopyReference, 1);
    EXPECT_TRUE(clipboard.Ids.Empty());
    Menu(ProjectMenuItem::CutReference, 0);
    EndProject(project, port);
    fake.messages.shown.clear();
    fake.fileNames.Answer(Pro());
    OpenProject(project, port);
    EXPECT_TRUE(fake.messages.shown.empty()) << fake.MessageLog().at(0);
    EXPECT_EQ(ReferencesOf(*project.ProjectFile), (std::vector<Reference>{{"Y", {}}, {"C", IdsOf("C")}}));
}

TEST_F(ProjectIdentifiers, AnApaReferenceListEndsWithEachDoi) {
    if (!testing_support::OnPath("pandoc"))
        GTEST_SKIP() << "pandoc is not installed (./build.sh installs it)";
    UseCslStyle("apa");
    WriteProject(Pro(), {}, false);
    fake.fileNames.Answer(Pro());
    OpenProject(project, port);
    record::ReferenceRecord paper = style_testing::JournalExample();
    AddToProject(project, port, paper, {.Doi = "10.1016/j.cell.2009.01.042"});
    AddToProject(project, port, Tagged("Brown C"), {});
    fake.fileNames.Answer(dir.File("refs.txt"));
    ExportProject(project, state, port);
    // In project order, one line each: Brown's has no DOI to end with.
    std::string text = ReadBytes(dir.File("refs.txt"));
    std::size_t end = text.find("\r\n");
    ASSERT_NE(end, std::string::npos) << text;
    EXPECT_TRUE(text.substr(0, end).ends_with(" https://doi.org/10.1016/j.cell.2009.01.042")) << text;
    EXPECT_TRUE(text.substr(end + 2).starts_with("Brown")) << text;
    EXPECT_EQ(text.find("doi.org", end), std::string::npos) << text;
}
