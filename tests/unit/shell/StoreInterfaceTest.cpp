// Each command run on a database file and on a second store behind the same interface
// (fake::MemoryDatabase) holding the same records: what the user sees and the records
// afterwards are the same, so no command reaches past the interface into the file.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MemoryDatabase.h"
#include "PostgresServer.h"
#include "Session.h"
#include "core/GoToDialog.h"
#include "postgres/LibraryStore.h"
#include "record/FixedText.h"
#include "search/Find.h"
#include "shell/Command.h"

using shell::Command;

namespace {

// What one run of a case left behind, in a form free of the store it ran on. Two runs agree only
// if the records, the trace, the author box and the list lines are all equal.
struct Outcome {
    std::vector<std::string> records;
    std::vector<std::string> trace;
    std::string shown;
    std::vector<std::string> listLines;
    bool operator==(const Outcome&) const = default;
};

// GoogleTest prints both sides of a failed EXPECT_EQ through this operator, which it finds because
// it stands in the same namespace as Outcome.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << "records";
    for (const std::string& r : o.records) out << " [" << r << "]";
    out << "; shown [" << o.shown << "]; trace";
    for (const std::string& t : o.trace) out << " [" << t << "]";
    return out;
}

// Smith J is there twice, at 0 and 3, so that finding smith again has a second record to reach.
const std::vector<std::string> kStored = {"Smith J", "Jones K", "Brown A", "Smith J"};

std::vector<record::ReferenceRecord> StoredRecords() {
    std::vector<record::ReferenceRecord> records;
    for (const std::string& authors : kStored) {
        record::ReferenceRecord r = testing_support::Tagged(authors);
        record::SetField(r.Title, "On " + authors);
        records.push_back(r);
    }
    return records;
}

enum class Store { File, Memory, Library };

testing_support::PostgresServer& Server() { return testing_support::SharedPostgresServer(); }

// What the user does: queued answers, then commands.
using Act = std::function<void(Session& s)>;

// The reply waits for the next message box, so this must come before the command that asks.
void Answer(Session& s, platform::Answer answer) { s.fake.messages.Answer(answer); }

// Names inside the session's own folder are written as DIR/..., and the library's name as
// the file's, so that two sessions compare.
std::string Relative(const Session& s, std::string text, const std::string& databaseName) {
    const std::string fileName = s.dir.File("refs.rdx");
    // The library's name becomes the file's path first, and the loop below then shortens the
    // folder in it, so both stores end with the same DIR name. When the two names are already
    // equal the loop must not run: it would put back the text it had just found and never end.
    for (std::size_t at; databaseName != fileName && (at = text.find(databaseName)) != std::string::npos;)
        text.replace(at, databaseName.size(), fileName);
    const std::string folder = s.dir.Path().string();
    for (std::size_t at; (at = text.find(folder)) != std::string::npos;)
        text.replace(at, folder.size(), "DIR");
    return text;
}

// Fills the library with the given records in one change. Each case alters the library and the
// next one uses the same name, so it is opened with Replace to start again from these records
// alone. The store is registered before the first opening, and RunOn's own opening of the name
// relies on that too.
void StoreInLibrary(const std::string& name, const std::vector<record::ReferenceRecord>& records) {
    postgres::RegisterLibraryStore();
    auto library = record::OpenDatabase(name, record::DatabaseOpening::Replace);
    auto change = library->BeginChange();
    library->AppendBlock(static_cast<long>(records.size()), records.data());
    change->Commit();
}

// Runs one case on a fresh session whose open database holds the stored records, then gathers the
// outcome. Only the way the database is made differs by store; the caption, the first record shown
// and the files at hand are the same, so a difference in outcome comes from the store.
Outcome RunOn(Store store, const Act& act) {
    Session s;
    std::string name = s.dir.File("refs.rdx");
    if (store == Store::File) {
        testing_support::WriteDatabase(name, StoredRecords());
        s.program.editing.database = record::OpenDatabase(name);
    } else if (store == Store::Memory) {
        // The memory store takes the path the file would have, so captions and messages that name
        // the database need no translation beyond the folder.
        s.program.editing.database = std::make_unique<fake::MemoryDatabase>(name, StoredRecords());
    } else {
        name = Server().LibraryName("refs");
        StoreInLibrary(name, StoredRecords());
        s.program.editing.database = record::OpenDatabase(name);
    }
    // The database was put in place directly, not by a command, so the caption and the shown
    // record are set here, as Session::OpenDatabase does.
    core::SetMainCaption(s.program.editing, s.port.view, name);
    core::ShowRecord(s.program.editing, s.port);
    s.fake.view.labels.clear();
    // The append and import cases pick these two files by name, so they must exist before the act
    // runs. Every session gets them, whether its act uses them or not.
    testing_support::WriteDatabase(s.dir.File("other.rdx"),
                                   {testing_support::Tagged("Other A"), testing_support::Tagged("Other B")});
    testing_support::WriteBytes(s.dir.File("download.nlm"), "AU  - Imported I\nTI  - Fetched\n\n");
    act(s);

    Outcome outcome;
    // Reads whichever database is open after the act, which need not be the one opened above. With
    // none open the records stay empty.
    if (s.program.editing.database)
        record::ForEachRecord(*s.program.editing.database, [&](long, const record::ReferenceRecord& r) {
            // Authors and title are joined, so an untouched first record reads "Smith J|On Smith
            // J".
            outcome.records.push_back(std::string(record::FieldText(r.Authors)) + "|" +
                                      std::string(record::FieldText(r.Title)));
        });
    for (const std::string& line : s.Trace()) outcome.trace.push_back(Relative(s, line, name));
    outcome.trace.push_back("caption " + Relative(s, s.fake.view.caption, name));
    outcome.shown = s.fake.view.Box(platform::Box::Authors);
    outcome.listLines = s.fake.listWindow.Lines();
    return outcome;
}

void Perform(Session& s, Command command) { s.program.Perform(command); }

// Queues one answer to the Find dialog, so it is called again before each Find. The expression is
// captured by value because the dialog runs after this function has returned.
void FindTyped(Session& s, const std::string& expression) {
    s.fake.dialogs.Next<search::FindDialog>([expression](search::FindDialog& d) {
        d.Find({expression, false, false});
    });
}

struct CommandCase {
    const char* name;
    Act act;
};

// What the user does, one case a row: each is run on each store.
const std::vector<CommandCase>& CommandCases() {
    static const std::vector<CommandCase> cases = {
        {"next, last and previous",
         [](Session& s) {
             Perform(s, Command::NextItem);
             Perform(s, Command::ButtonLast);
             Perform(s, Command::PreviousItem);
         }},
        {"go to a number",
         [](Session& s) {
             s.fake.dialogs.Next<core::GoToDialog>([](core::GoToDialog& d) { d.ItemNumber("3"); });
             Perform(s, Command::GoTo);
         }},
        {"save item over the shown record",
         [](Session& s) {
             // Setting the box stands for typing: the store learns of it only through the Save
             // Item that follows.
             s.fake.view.boxes[platform::Box::Authors] = "Edited E";
             Perform(s, Command::SaveItem);
         }},
        {"new item saved",
         [](Session& s) {
             Perform(s, Command::NewItem);
             s.fake.view.boxes[platform::Box::Authors] = "New N";
             Perform(s, Command::SaveItem);
         }},
        {"delete record",
         [](Session& s) {
             Perform(s, Command::NextItem);
             Answer(s, platform::Answer::Yes);
             Perform(s, Command::DeleteRecord);
         }},
        {"copy and paste record as a new item",
         [](Session& s) {
             // Moves on first, so the record copied is Jones K and not the one shown at the start.
             Perform(s, Command::NextItem);
             Perform(s, Command::CopyRecord);
             Perform(s, Command::NewItem);
             Answer(s, platform::Answer::Yes);
             Perform(s, Command::PasteRecord);
         }},
        {"append a database",
         [](Session& s) {
             s.fake.fileNames.Answer(s.dir.File("other.rdx"));
             Perform(s, Command::Append);
         }},
        {"find, then find again",
         [](Session& s) {
             FindTyped(s, "smith");
             Perform(s, Command::Find);
             FindTyped(s, "smith");
             Perform(s, Command::Find);
         }},
        {"find nothing",
         [](Session& s) {
             // No stored author or title holds this word, so the search runs through without a
             // match.
             FindTyped(s, "nobody");
             Perform(s, Command::Find);
         }},
        {"refdex view lists every record", [](Session& s) { Perform(s, Command::RefdexView); }},
        {"import a download",
         [](Session& s) {
             s.fake.fileNames.Answer(s.dir.File("download.nlm"));
             Perform(s, Command::ImportNlm);
         }},
        {"save as a file",
         [](Session& s) {
             s.fake.fileNames.Answer(s.dir.File("copy.rdx"));
             Perform(s, Command::SaveAs);
             // Moving after the save shows that the window still works with the database it has
             // open by then.
             Perform(s, Command::ButtonLast);
         }},
    };
    return cases;
}

}  // namespace

TEST(StoreInterface, EveryCommandDoesOnASecondStoreWhatItDoesOnTheFile) {
    for (const auto& c : CommandCases()) {
        // The file's run is the expected side. Each run has its own session, so nothing the first
        // one changed reaches the second.
        Outcome onFile = RunOn(Store::File, c.act);
        Outcome onMemory = RunOn(Store::Memory, c.act);
        EXPECT_EQ(onMemory, onFile) << c.name;
    }
}

TEST(StoreInterface, EveryCommandDoesOnASharedLibraryWhatItDoesOnTheFile) {
    if (!Server().WhyNotRunning().empty()) GTEST_SKIP() << Server().WhyNotRunning();
    for (const auto& c : CommandCases()) {
        Outcome onFile = RunOn(Store::File, c.act);
        Outcome onLibrary = RunOn(Store::Library, c.act);
        EXPECT_EQ(onLibrary, onFile) << c.name;
    }
}

// The export of a store's records is the export of the same records in a file.
TEST(StoreInterface, ExportWritesTheSecondStoresRecords) {
    // Returns the exported text by reading the file inside the act, while the session and its
    // folder still exist; RunOn hands back only the outcome.
    auto exported = [](Store store) {
        std::string text;
        RunOn(store, [&text](Session& s) {
            s.fake.fileNames.Answer(s.dir.File("out.ris"));
            Perform(s, Command::ExportDatabaseRis);
            text = testing_support::ReadBytes(s.dir.File("out.ris"));
        });
        return text;
    };
    std::string fromFile = exported(Store::File);
    // Without this check two empty exports would compare equal and the test would pass.
    EXPECT_NE(fromFile.find("Jones K"), std::string::npos);
    EXPECT_EQ(exported(Store::Memory), fromFile);
}

// Append and import are each one change of the store, so a refusal half-way leaves it as
// it was; on a store the user may only read, nothing is written and the user is told.
TEST(StoreInterface, SeveralWritesAreOneChangeOfTheStore) {
    Session s;
    auto database = std::make_unique<fake::MemoryDatabase>(s.dir.File("refs.rdx"), StoredRecords());
    // Taken before the move, which leaves the pointer null. It lets the test read the store's
    // counters while the program owns the store, and holds as long as the program keeps this
    // database open.
    fake::MemoryDatabase& memory = *database;
    s.program.editing.database = std::move(database);
    testing_support::WriteDatabase(s.dir.File("other.rdx"),
                                   {testing_support::Tagged("Other A"), testing_support::Tagged("Other B")});
    s.fake.fileNames.Answer(s.dir.File("other.rdx"));
    Perform(s, Command::Append);
    // Both records of the other file went in under one change: 4 stored and 2 appended make 6.
    EXPECT_EQ(memory.changesBegun, 1);
    EXPECT_EQ(memory.RecordCount(), 6);

    memory.MakeReadOnly("refs.rdx may only be read.");
    s.fake.fileNames.Answer(s.dir.File("other.rdx"));
    Perform(s, Command::Append);
    // A second append would have made 8; the count shows that the refused one wrote neither
    // record.
    EXPECT_EQ(memory.RecordCount(), 6);
    ASSERT_FALSE(s.fake.messages.shown.empty());
    // The user sees the store's own words, exactly as given to MakeReadOnly.
    EXPECT_EQ(s.fake.messages.shown.back().text, "refs.rdx may only be read.");
}
