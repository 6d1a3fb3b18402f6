// Every command of the desktop program that writes a record file, through the fault
// sweep: whatever call fails, each file it writes holds its old or its new records.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FakePort.h"
#include "FaultSweep.h"
#include "TestFiles.h"
#include "core/DatabaseCommands.h"
#include "core/DuplicatesDialog.h"
#include "core/EditingCommands.h"
#include "core/EditingState.h"
#include "core/RecordOperations.h"
#include "formats/FormatTable.h"
#include "formats/special/BatchConvert.h"
#include "formats/special/ExchangeFormat.h"
#include "projects/ProjectCommands.h"
#include "projects/ProjectWindow.h"
#include "styles/StyleBox.h"
#include "styles/StyleEditor.h"

using testing_support::SweepCase;
using testing_support::Tagged;

namespace {

struct NoQuestions : formats::ImportHost {
    std::optional<std::string> DatabaseName() override { return std::nullopt; }
};

struct NamesTheDatabase : formats::ImportHost {
    explicit NamesTheDatabase(std::string fileName) : name(std::move(fileName)) {}
    std::optional<std::string> DatabaseName() override { return name; }
    std::string name;
};

struct FaultSweep : ::testing::Test {
    testing_support::TempDir dir{true};
    std::optional<fake::Port> fake;
    std::optional<platform::Port> port;
    std::optional<core::EditingState> state;
    std::optional<styles::StyleState> styleState;
    std::optional<projects::ProjectState> project;
    core::RecordClipboard clipboard;

    std::string Db() const { return dir.File("db.rdx"); }

    // A database of `count` tagged records open in a fresh window showing record `shown`.
    void Prepare(int count, int shown) {
        std::vector<record::ReferenceRecord> records;
        for (int i = 0; i < count; ++i) records.push_back(Tagged("r" + std::to_string(i)));
        testing_support::WriteDatabase(Db(), records);
        testing_support::WriteDatabase(dir.File("other.rdx"),
                                       std::vector<record::ReferenceRecord>(300, Tagged("o")));
        testing_support::WriteDatabase("rdx.tmp", {Tagged("scratch")});
        // The databases are new: none has identifiers yet.
        for (const std::string& name : {Db(), dir.File("other.rdx"), std::string("rdx.tmp")})
            std::filesystem::remove(record::CompanionOf(name));
        fake.emplace();
        port.emplace(fake->Get());
        state.emplace();
        state->database = record::OpenDatabase(Db());
        state->CurrentRecord = shown;
        core::ShowRecord(*state, *port);
    }
    void Release() {
        state.reset();
        styleState.reset();
        project.reset();
    }
    // `setUp` adds to the prepared state what the case needs besides the database.
    void Sweep(const std::string& name, int count, int shown, const std::function<void()>& run,
               std::vector<std::string> files = {}, const std::function<void()>& setUp = {},
               bool together = false) {
        files.push_back(Db());
        std::vector<testing_support::WatchedFile> watched;
        for (const auto& file : files)
            watched.push_back({file, file == styles::kStyleFileName ? styles::kStyleRecordSize
                                     : file.ends_with("-ids")       ? record::kIdentifierRecordSize
                                                                    : record::kReferenceRecordSize});
        testing_support::SweepFaults(dir.Path(), SweepCase{name,
                                                           [=, this] {
                                                               Prepare(count, shown);
                                                               if (setUp) setUp();
                                                           },
                                                           run, [this] { Release(); }, watched, together});
    }
    void TypeNewItem() {
        core::ClearItem(*state, *port);
        fake->view.boxes[platform::Box::Authors] = "typed";
    }
};

std::string Download(int records) {
    std::string text;
    for (int i = 0; i < records; ++i)
        text += "AU  - Author " + std::to_string(i) + "\nTI  - Title " + std::to_string(i) + "\n\n";
    return text;
}

TEST_F(FaultSweep, SaveItemPasteAndDelete) {
    Sweep("Save Item of a new item", 3, 0, [this] {
        TypeNewItem();
        core::SaveItem(*state, *port);
    });
    Sweep("Save Item over a record", 3, 1, [this] {
        fake->view.boxes[platform::Box::Authors] = "changed";
        core::SaveItem(*state, *port);
    });
    Sweep("Paste as a new item", 3, 0, [this] {
        TypeNewItem();
        fake->messages.Answer(platform::Answer::Yes);
        core::PasteRecord(*state, clipboard, *port);
    });
    Sweep("Paste over a record", 3, 2, [this] {
        fake->messages.Answer(platform::Answer::Yes);
        core::PasteRecord(*state, clipboard, *port);
    });
    Sweep("Delete of a record", 600, 1, [this] {
        fake->messages.Answer(platform::Answer::Yes);
        core::DeleteRecord(*state, *port);
    });
}

TEST_F(FaultSweep, WholeFileWritesAppendAndImport) {
    Sweep("Append", 3, 0, [this] {
        fake->fileNames.Answer(dir.File("other.rdx"));
        core::Append(*state, *port);
    });
    Sweep("Save As over another database", 300, 0,
          [this] {
              fake->fileNames.Answer(dir.File("other.rdx"));
              core::SaveAs(*state, *port);
          },
          {dir.File("other.rdx")});
    Sweep("Save Item of a first item over another database", 0, 0,
          [this] {
              state->database.reset();
              TypeNewItem();
              fake->fileNames.Answer(dir.File("other.rdx"));
              core::SaveItem(*state, *port);
          },
          {dir.File("other.rdx")});
    Sweep("Copy Record", 3, 1, [this] { core::CopyRecord(*state, clipboard); }, {dir.File("rdx.tmp")});
    Sweep("Import of a download", 3, 0, [this] {
        std::string text = Download(150);
        formats::MemorySource download(text);
        NoQuestions host;
        formats::ImportDownload(formats::kNlmReader, download, state->database, host);
    });
}

// Files the commands make where there were none: a failure leaves no file of the name.
TEST_F(FaultSweep, NewFilesAndBatchConvert) {
    std::string made = dir.File("new.rdx");
    auto noFileYet = [made] { std::filesystem::remove(made); };
    Sweep(
        "Import into a new database", 3, 0,
        [this, made] {
            state->database.reset();
            std::string text = Download(150);
            formats::MemorySource download(text);
            NamesTheDatabase host(made);
            formats::ImportDownload(formats::kNlmReader, download, state->database, host);
        },
        {made}, noFileYet);
    Sweep(
        "An exchange with no database open", 3, 0,
        [this] {
            state->database.reset();
            styles::StyleState noStyle;
            formats::ExchangeReference("$a.sent/", *state, noStyle, *port);
        },
        {formats::kScratchDatabase}, [] { std::filesystem::remove(formats::kScratchDatabase); });
    std::string output = dir.File("converted.txt");
    Sweep(
        "Batch Convert", 3, 0,
        [this, output] {
            fake->messages.Answer(platform::Answer::Yes);
            fake->fileNames.Answer("batch.txt");
            fake->fileNames.Answer(output);
            formats::BatchConvert(*state, *styleState, *port);
        },
        {output},
        [this, output] {
            std::filesystem::remove(output);
            testing_support::WriteBytes("batch.txt", "$a.One/$t.First/\n\n$a.Two/\n\n$a.Three/\n");
            styles::StyleFile file;
            file.Create(styles::kStyleFileName);
            file.AppendStyle(styles::NewStyleRecord());
            file.File().Close();
            styleState.emplace();
            styles::LoadStyleBox(*styleState, *port);
            styleState->CurrentStyle = 0;
        });
}

TEST_F(FaultSweep, TheProjectWindow) {
    std::string paper = dir.File("paper.pro");
    auto openProject = [this, paper] {
        testing_support::WriteDatabase(paper, {Tagged("p1"), Tagged("p2"), Tagged("p3")});
        project.emplace();
        fake->fileNames.Answer(paper);
        projects::OpenProject(*project, *port);
        clipboard.Record = Tagged("pasted");
    };
    using Item = projects::ProjectMenuItem;
    Sweep(
        "Add to Project", 3, 0, [this] { projects::AddToProject(*project, *port, Tagged("added"), {}); },
        {paper}, openProject);
    for (auto item : {Item::CutReference, Item::PasteReference, Item::PasteAtEnd})
        Sweep(
            "project menu item " + std::to_string(static_cast<int>(item)), 3, 0,
            [this, item] { projects::ProjectMenuCommand(*project, clipboard, *port, item, 1); }, {paper},
            openProject);
    Sweep(
        "Save Project over another project", 3, 0,
        [this] {
            fake->fileNames.Answer(dir.File("other.rdx"));
            projects::SaveProject(*project, *port);
        },
        {paper, dir.File("other.rdx")}, openProject);
}

TEST_F(FaultSweep, TheStyleEditor) {
    auto openStyles = [this] {
        styles::StyleFile file;
        file.Create(styles::kStyleFileName);
        file.AppendStyle(styles::NewStyleRecord());
        file.AppendStyle(styles::NewStyleRecord());
        file.File().Close();
        styleState.emplace();
        styles::LoadStyleBox(*styleState, *port);
    };
    auto editStyle = [this](int style, const char* name) {
        fake->dialogs.Next<styles::StyleEditorDialog>([name](styles::StyleEditorDialog& d) {
            styles::StyleEditorValues v = d.SetUpValues();
            v.StyleName = name;
            d.Save(v);
        });
        styleState->CurrentStyle = style;
        styles::EditStyle(*styleState, *port);
    };
    Sweep(
        "a new style", 1, 0, [&] { editStyle(styles::kNewStyle, "new"); }, {styles::kStyleFileName},
        openStyles);
    Sweep(
        "a changed style", 1, 0, [&] { editStyle(1, "changed"); }, {styles::kStyleFileName}, openStyles);
}

}  // namespace

// The commands on a database with identifiers: whatever call fails, the database and the
// companion beside it hold both their old records or both their new ones.
TEST_F(FaultSweep, TheCompanionOfIdentifiersChangesWithTheDatabase) {
    const std::string companion = record::CompanionOf(Db());
    // Every record of the database `name` gets identifiers, written straight into its companion.
    auto identify = [](const std::string& name) {
        std::string entries;
        long n = 0;
        for (const auto& record : testing_support::ReadDatabase(name)) {
            record::IdentifierRecord entry = record::MakeIdentifierRecord(
                {.Doi = "10.1000/" + std::to_string(n), .Key = "k" + std::to_string(n)}, record);
            entries.append(reinterpret_cast<const char*>(&entry), sizeof entry);
            ++n;
        }
        testing_support::WriteBytes(record::CompanionOf(name), entries);
    };
    struct Case {
        const char* name;
        int shown;
        std::function<void()> run;
        // The other database the command reads, which has identifiers too.
        std::string other = {};
    };
    const Case cases[] = {
        {"Save Item over a record", 1,
         [this] {
             fake->view.boxes[platform::Box::Authors] = "changed";
             core::SaveItem(*state, *port);
         }},
        {"Save Item of a new item with identifiers", 0,
         [this] {
             TypeNewItem();
             state->EditingIds = {.Doi = "10.1000/typed", .Key = "typed"};
             core::SaveItem(*state, *port);
         }},
        {"Paste over a record", 2,
         [this] {
             fake->messages.Answer(platform::Answer::Yes);
             core::PasteRecord(*state, clipboard, *port);
         },
         "rdx.tmp"},
        {"Delete of a record", 1,
         [this] {
             fake->messages.Answer(platform::Answer::Yes);
             core::DeleteRecord(*state, *port);
         }},
        {"Append of a database with identifiers", 0,
         [this] {
             fake->fileNames.Answer(dir.File("other.rdx"));
             core::Append(*state, *port);
         },
         dir.File("other.rdx")},
        {"Import of a download with PubMed numbers", 0,
         [this] {
             std::string text;
             for (int i = 0; i < 5; ++i)
                 text += "PMID- " + std::to_string(1000 + i) + "\nTI  - Title " + std::to_string(i) + "\n\n";
             formats::MemorySource download(text);
             NoQuestions host;
             formats::ImportDownload(formats::kNlmReader, download, state->database, host);
         }},
    };
    for (const auto& c : cases)
        Sweep(
            c.name, 3, c.shown, c.run, {companion},
            [&] {
                identify(Db());
                if (!c.other.empty()) identify(c.other);
                // Opened again, with its companion.
                state->database = record::OpenDatabase(Db());
                core::ShowRecord(*state, *port);
            },
            true);
    std::filesystem::remove(record::CompanionOf("rdx.tmp"));
}

// A merge writes the merged reference and deletes the other in one change of the database
// and its companion: whatever call fails, each holds the pair as it was or merged.
TEST_F(FaultSweep, TheMergeOfAPairOfDuplicates) {
    const std::string companion = record::CompanionOf(Db());
    Sweep(
        "Merge of records 2 and 10", 20, 0,
        [this] {
            fake->dialogs.Next<core::DuplicatesDialog>([](core::DuplicatesDialog& d) { d.Merge(0); });
            fake->dialogs.Next<core::MergeDialog>([](core::MergeDialog& m) {
                m.Choose(core::MergeField::Authors, core::MergeSide::Second);
                m.Merge();
            });
            core::FindDuplicates(*state, *port);
        },
        {companion},
        [this] {
            for (long n : {1L, 9L}) record::WriteIdentifiers(*state->database, n, {.Doi = "10.1000/same"});
        },
        true);
}
