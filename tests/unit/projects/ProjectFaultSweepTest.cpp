// Every command that changes a project file, or writes its export, through the fault
// sweep: whatever call fails, each file holds its old or its new bytes.

#include <gtest/gtest.h>

#include <optional>

#include "../styles/StyleFixture.h"
#include "FakePort.h"
#include "FaultSweep.h"
#include "TestFiles.h"
#include "projects/ExportProject.h"
#include "projects/ProjectCommands.h"
#include "projects/ProjectWindow.h"
#include "styles/StyleBox.h"

using projects::ProjectMenuItem;
using testing_support::Tagged;

namespace {

struct ProjectFaultSweep : ::testing::Test {
    testing_support::TempDir dir{true};
    std::optional<fake::Port> fake;
    std::optional<platform::Port> port;
    std::optional<projects::ProjectState> project;
    std::optional<styles::StyleState> styles;
    std::optional<core::EditingState> editing;
    core::RecordClipboard clipboard{Tagged("clip"), {.Doi = "10.1000/clip"}};
    // The project has its references' identifiers beside it.
    bool withIdentifiers = false;

    std::string Pro() const { return dir.File("paper.pro"); }
    std::string Companion() const { return record::CompanionOf(Pro()); }

    void WriteProject() {
        std::vector<record::ReferenceRecord> records{Tagged("a"), Tagged("b"), Tagged("c")};
        if (!withIdentifiers) {
            testing_support::WriteDatabase(Pro(), records);
            return;
        }
        auto file = projects::OpenProjectFile(Pro(), record::DatabaseOpening::Replace);
        std::vector<record::Identifiers> ids{
            {.Doi = "10.1000/a"}, {.Doi = "10.1000/b"}, {.Doi = "10.1000/c"}};
        file->AppendWithIdentifiers(3, records.data(), ids.data());
        (void)file->Finish();
    }

    void Prepare() {
        WriteProject();
        testing_support::WriteDatabase(dir.File("final.pro"), {Tagged("old")});
        fake.emplace();
        port.emplace(fake->Get());
        project.emplace();
        fake->fileNames.Answer(Pro());
        projects::OpenProject(*project, *port);
        styles.emplace();
        style_testing::WriteStyleFile(styles::kStyleFileName,
                                      {style_testing::MakeStyle({.name = "DEFAULT"})});
        styles::LoadStyleBox(*styles, *port);
        editing.emplace();
        testing_support::WriteBytes(dir.File("refs.txt"), "old\r\n");
    }
    void Release() {
        project.reset();
        styles.reset();
    }
    void Sweep(const std::string& name, const std::function<void()>& run, std::vector<std::string> files,
               std::size_t recordSize = record::kReferenceRecordSize) {
        std::vector<testing_support::WatchedFile> watched;
        for (const auto& file : files)
            watched.push_back({file, file.ends_with("-ids") ? record::kIdentifierRecordSize : recordSize});
        testing_support::SweepFaults(dir.Path(),
                                     {name, [this] { Prepare(); }, run, [this] { Release(); }, watched});
    }
    void Menu(ProjectMenuItem item, long selected) {
        projects::ProjectMenuCommand(*project, clipboard, *port, item, selected);
    }
};

TEST_F(ProjectFaultSweep, TheProjectWindowsChanges) {
    Sweep("cut", [this] { Menu(ProjectMenuItem::CutReference, 1); }, {Pro()});
    Sweep("paste", [this] { Menu(ProjectMenuItem::PasteReference, 1); }, {Pro()});
    Sweep("paste at end", [this] { Menu(ProjectMenuItem::PasteAtEnd, projects::kNoSelection); }, {Pro()});
}

// Whatever call fails, the companion too holds its old entries or its new ones.
TEST_F(ProjectFaultSweep, TheProjectWindowsChangesOfIdentifiers) {
    withIdentifiers = true;
    Sweep("cut", [this] { Menu(ProjectMenuItem::CutReference, 1); }, {Pro(), Companion()});
    Sweep("paste", [this] { Menu(ProjectMenuItem::PasteReference, 1); }, {Pro(), Companion()});
    Sweep("paste at end", [this] { Menu(ProjectMenuItem::PasteAtEnd, projects::kNoSelection); },
          {Pro(), Companion()});
}

TEST_F(ProjectFaultSweep, NewAndSaveProject) {
    Sweep("new project over an existing file",
          [this] {
              fake->fileNames.Answer(dir.File("final.pro"));
              projects::NewProject(*project, *port);
          },
          {Pro(), dir.File("final.pro")});
    Sweep("save project over an existing file",
          [this] {
              fake->fileNames.Answer(dir.File("final.pro"));
              projects::SaveProject(*project, *port);
          },
          {Pro(), dir.File("final.pro")});
}

TEST_F(ProjectFaultSweep, ExportProject) {
    Sweep(
        "export project",
        [this] {
            styles->CurrentStyle = 0;
            fake->fileNames.Answer(dir.File("refs.txt"));
            fake->messages.Answer(platform::Answer::Yes);
            projects::ExportProject(*project, *styles, *port);
        },
        {dir.File("refs.txt")}, 1);
}

}  // namespace
