/*
 * Runs the download imports and database exports against a fake platform port and real files in a
 * temporary directory. A test queues the answers to the file and message dialogs first, in the
 * order the command will ask, then runs the command and checks what the fake recorded, what the
 * window shows and what the files hold. The editing state carries the open database from one
 * command to the next, so loops whose cases must start without one reset it together with the
 * fake.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "FakePort.h"
#include "ImportTesting.h"
#include "TestFiles.h"
#include "core/EditingState.h"
#include "formats/ImportCommands.h"
#include "record/FixedText.h"

using namespace formats;
using platform::Box;
using platform::FileMode;
using record::FieldText;
using testing_support::AuthorsOf;
using testing_support::MakeRecord;
using testing_support::ReadBytes;
using testing_support::Tagged;
using testing_support::TempDir;

namespace {

// The Import menu's commands of three formats, as the menu runs them.
void ImportNlm(core::EditingState& state, platform::Port& port) {
    // FormatForVerb is dereferenced without a check, so the verb must be one it knows. The three
    // wrappers share one signature, which lets the tests below hold them in lists of function
    // pointers.
    RunDownloadImport(*FormatForVerb("nlm"), state, port);
}
void ImportPsycLit(core::EditingState& state, platform::Port& port) {
    RunDownloadImport(*FormatForVerb("psyclit"), state, port);
}
void ImportBrs(core::EditingState& state, platform::Port& port) {
    RunDownloadImport(*FormatForVerb("brs"), state, port);
}

// Two records in CR LF lines, divided by an empty line. The first has two AU lines and continues
// its title and abstract on indented lines, so a test sees authors joined, continuations folded in
// and three AU lines in all. The second has no issue and no abstract.
constexpr std::string_view kNlmExample =
    "UI  - 101\r\nAU  - Smith J\r\nAU  - Jones KL\r\nTI  - Effects of light on\r\n      growth of cells.\r\n"
    "SO  - J Biol Chem 1990 Jan 5;265(1):123-30\r\nAB  - A short abstract\r\n      in two lines.\r\n\r\n"
    "UI  - 102\r\nAU  - Brown A\r\nTI  - Second paper.\r\nSO  - Lancet 1989;2:55-7\r\n";

struct ImportCommandFixture : ::testing::Test {
    TempDir dir;
    fake::Port fake;
    // Taken once, after fake is built, as members are initialised in the order they are declared.
    // Tests reset with fake = {} and go on using this port, so it must refer to fake itself and
    // not to a copy.
    platform::Port port = fake.Get();
    core::EditingState state;

    // Every call writes the same file, so a later download replaces the earlier one. The returned
    // path is meant to be queued as the answer to the open dialog.
    std::string Download(std::string_view bytes) {
        std::string name = dir.File("download.lit");
        testing_support::WriteBytes(name, std::string(bytes));
        return name;
    }
    void OpenWith(const std::vector<record::ReferenceRecord>& records) {
        testing_support::OpenDatabaseWith(state, dir.File("db.rdx"), records);
    }
    std::vector<std::string> FileRequests() const {
        std::vector<std::string> requests;
        // Each request is reduced to its mode and the text the dialog starts with, so one
        // comparison checks how many dialogs came, in which order and with which pattern.
        for (const auto& r : fake.fileNames.requests)
            requests.push_back((r.mode == FileMode::Open ? "open " : "save ") + r.initialText);
        return requests;
    }
};

}  // namespace

TEST_F(ImportCommandFixture, CancelledDownloadDialogChangesNothingButTheCursor) {
    state.EditingRecord = Tagged("shown");
    fake.fileNames.Cancel();
    ImportNlm(state, port);
    EXPECT_EQ(FileRequests(), std::vector<std::string>{"open *.lit;*.txt;*.nbib"});
    // The arrow is set even though no hourglass came before it: the command restores the cursor on
    // the cancelled path too.
    EXPECT_EQ(fake.cursor.events, std::vector<std::string>{"arrow"});
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(FieldText(state.EditingRecord.Authors), "shown");
}

TEST_F(ImportCommandFixture, ADownloadThatCannotBeOpenedIsReported) {
    for (auto command : {ImportNlm, ImportPsycLit, ImportBrs}) {
        // The reset drops the last command's messages and cursor events, so the exact comparisons
        // below see one command only. The state needs none, as a failed open leaves no database
        // behind, which the last check of the loop proves.
        fake = {};
        fake.fileNames.Answer(dir.File("missing.lit"));
        command(state, port);
        EXPECT_EQ(fake.MessageLog(),
                  std::vector<std::string>{"File Not Found\n" + dir.File("missing.lit") + "|...Sorry"});
        EXPECT_EQ(fake.messages.shown[0].buttons, platform::Buttons::Ok);
        EXPECT_EQ(fake.cursor.events, std::vector<std::string>{"arrow"});
        EXPECT_FALSE(state.DatabaseOpen());
    }
}

TEST_F(ImportCommandFixture, NlmWithNoDatabaseCreatesOneAndNamesItInTheCaption) {
    fake.fileNames.Answer(Download(kNlmExample));
    // Answers the second dialog, which the import opens when it has a record to store and no
    // database is open. The name has no extension; the file and the caption get .rdx.
    fake.fileNames.Answer(dir.File("refs"));
    ImportNlm(state, port);
    EXPECT_EQ(FileRequests(), (std::vector<std::string>{"open *.lit;*.txt;*.nbib", "save *.*"}));
    // The dialog says what the name is for: it is no Save of the window's item.
    EXPECT_EQ(fake.fileNames.requests[1].title, "Database to Import Into");
    EXPECT_EQ(fake.view.caption, "Refdexor   " + dir.File("refs.rdx"));
    auto records = testing_support::ReadDatabase(dir.File("refs.rdx"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(FieldText(records[0].Authors), "Smith J, Jones KL");
    EXPECT_EQ(FieldText(records[1].Authors), "Brown A");
    // The window shows record 1 of the database.
    EXPECT_EQ(state.CurrentRecord, 0);
    EXPECT_FALSE(state.IsNewItem);
    EXPECT_EQ(fake.view.Box(Box::Authors), "Smith J, Jones KL");
    EXPECT_EQ(fake.view.Box(Box::Title), "Effects of light on growth of cells.");
    // The month and day of the SO line do not reach the box: 1990 Jan 5;265(1):123-30 is shown as
    // 1990;265(1):123-30.
    EXPECT_EQ(fake.view.Box(Box::Source), "J Biol Chem 1990;265(1):123-30");
    EXPECT_EQ(fake.view.Box(Box::Abstract), "A short abstract in two lines.");
    EXPECT_EQ(fake.view.Number(), "1");
    EXPECT_EQ(fake.view.Count(), "2");
    // The hourglass at each AU line, the arrow at the end.
    EXPECT_EQ(fake.cursor.events, (std::vector<std::string>{"wait", "wait", "wait", "arrow"}));
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(ImportCommandFixture, ADatabaseCreatedByAnImportIsNamedInTheCaption) {
    // Whatever line begins the first record, the records go to the new database, so
    // the caption must stop naming the one that was open before.
    struct Case {
        void (*command)(core::EditingState&, platform::Port&);
        const char* download;
    } cases[] = {
        {ImportNlm, "TI  - no authors\r\nSO  - J 1990;1:2\r\n"},
        {ImportBrs, "AU Smith-J.\r\nTI T\r\n"},
        {ImportPsycLit, "AU: Smith, J.\r\nTI: T\r\nJN: J\r\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A name of its own for each case, refs1 to refs3, keeps a case from meeting the database
        // the one before created.
        std::string name = dir.File("refs" + std::to_string(++n));
        state = {};
        fake = {};
        fake.view.caption = "Refdexor   old.rdx";
        fake.fileNames.Answer(Download(c.download));
        fake.fileNames.Answer(name);
        c.command(state, port);
        EXPECT_EQ(fake.view.caption, "Refdexor   " + name + ".rdx") << c.download;
        EXPECT_EQ(testing_support::ReadDatabase(name + ".rdx").size(), 1u) << c.download;
    }
}

TEST_F(ImportCommandFixture, WithADatabaseOpenAppendsAndShowsItsFirstRecord) {
    const auto old1 =
        MakeRecord({.authors = "old 1", .title = "Old title", .journal = "Old J", .year = "1980"});
    const auto old2 = Tagged("old 2");
    OpenWith({old1, old2});
    // The bytes are kept to show that the import only adds at the end: the two old records must be
    // the unchanged prefix of the new file.
    std::string before = ReadBytes(dir.File("db.rdx"));
    // An unsaved new item is overwritten without a question.
    state.IsNewItem = true;
    state.CurrentRecord = 1;
    state.EditingRecord = Tagged("unsaved");
    fake.fileNames.Answer(
        Download("TI: A study\nAU: Smith,-John\nJN: J-A; 1990 Vol 9(1) 3-15\n"
                 "TI: Second\nAU: Brown,-Ann\nJN: J-B; 2004 Vol 1(2) 5\n"));
    ImportPsycLit(state, port);
    std::string after = ReadBytes(dir.File("db.rdx"));
    // Two old and two imported records make four. The exact size holds because the file is nothing
    // but fixed-size records, with no header or trailer.
    ASSERT_EQ(after.size(), 4 * record::kReferenceRecordSize);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(AuthorsOf(dir.File("db.rdx")),
              (std::vector<std::string>{"old 1", "old 2", "Smith J", "Brown A"}));
    EXPECT_EQ(state.CurrentRecord, 0);
    EXPECT_FALSE(state.IsNewItem);
    EXPECT_EQ(FieldText(state.EditingRecord.Authors), "old 1");
    EXPECT_EQ(fake.view.Box(Box::Title), "Old title");
    EXPECT_EQ(fake.view.Number(), "1");
    EXPECT_EQ(fake.view.Count(), "4");
    EXPECT_EQ(FileRequests(), std::vector<std::string>{"open *.lit;*.txt;*.nbib"});
    // PsycLit sets the hourglass when a pending record was stored (at the second TI:).
    EXPECT_EQ(fake.cursor.events, (std::vector<std::string>{"wait", "arrow"}));
}

TEST_F(ImportCommandFixture, AnEmptyDownloadWithADatabaseOpenStillShowsRecordOne) {
    OpenWith({Tagged("old 1"), Tagged("old 2")});
    // Starts at the second record, so that showing record one is a visible change and not what was
    // there already.
    state.CurrentRecord = 1;
    fake.fileNames.Answer(Download(""));
    ImportNlm(state, port);
    EXPECT_EQ(AuthorsOf(dir.File("db.rdx")), (std::vector<std::string>{"old 1", "old 2"}));
    EXPECT_EQ(fake.view.Box(Box::Authors), "old 1");
    EXPECT_EQ(fake.view.Number(), "1");
    EXPECT_EQ(fake.view.Count(), "2");
}

TEST_F(ImportCommandFixture, DecliningEverySaveDialogStoresAndShowsNothing) {
    fake.view.boxes[Box::Authors] = "in the window";
    state.EditingRecord = MakeRecord({.authors = "in the window", .journal = "J W"});
    // The typed item is not to be saved first; still nothing takes its place.
    fake.messages.Answer(platform::Answer::No);
    fake.fileNames.Answer(Download(kNlmExample));
    // One refusal for each of the two records. Declining drops only the record in hand, and the
    // next one asks again, hence two save requests.
    fake.fileNames.Cancel();
    fake.fileNames.Cancel();
    ImportNlm(state, port);
    EXPECT_EQ(FileRequests(), (std::vector<std::string>{"open *.lit;*.txt;*.nbib", "save *.*", "save *.*"}));
    EXPECT_FALSE(state.DatabaseOpen());
    EXPECT_EQ(fake.view.Box(Box::Authors), "in the window");
    EXPECT_EQ(FieldText(state.EditingRecord.Journal), "J W");
    EXPECT_EQ(fake.view.caption, "REFDEXOR");
    EXPECT_EQ(fake.cursor.events.back(), "arrow");
}

TEST_F(ImportCommandFixture, AFullDatabaseIsReportedOnce) {
    OpenWith({});
    // Extending the file to its greatest size fills the database without writing the records one
    // by one. It relies on RecordCount following the file's present size, as the check below
    // confirms.
    std::filesystem::resize_file(dir.File("db.rdx"), record::kMaxRecords * record::kReferenceRecordSize);
    fake.fileNames.Answer(Download("AU Smith-J.\nTI T\nAU Jones-K.\nTI T2\n"));
    ImportBrs(state, port);
    // Two records are refused but only one message appears, so the import must not report each
    // refusal by itself.
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].caption, core::kSorryCaption);
    EXPECT_EQ(state.database->RecordCount(), record::kMaxRecords);
    EXPECT_EQ(fake.status.events, std::vector<std::string>{"show Import|0 records imported|2"});
}

TEST_F(ImportCommandFixture, TheStatusPopupTellsHowManyRecordsWereStored) {
    struct Case {
        const char* what;
        bool databaseOpen;
        std::vector<std::optional<std::string>> databaseNames;  // answers to the save dialogs
        std::vector<std::string> popups;
    } cases[] = {
        {"two into a new database", false, {"new"}, {"show Import|2 records imported|2"}},
        {"two appended", true, {}, {"show Import|2 records imported|2"}},
        // The first record went when its save dialog was declined.
        {"one of two stored", false, {std::nullopt, "new"}, {"show Import|1 record imported|2"}},
        {"every save dialog declined", false, {std::nullopt, std::nullopt}, {}},
    };
    for (const Case& c : cases) {
        state = {};
        fake = {};
        // Cases one and three both create new.rdx; removing it lets each begin without a file left
        // by the other.
        std::filesystem::remove(dir.File("new.rdx"));
        if (c.databaseOpen) OpenWith({Tagged("old")});
        fake.fileNames.Answer(Download(kNlmExample));
        // An empty optional is queued as a cancelled dialog, a name as the chosen path. The order
        // matters: the first answer goes to the first record's save dialog.
        for (const auto& name : c.databaseNames)
            fake.fileNames.Answer(name ? std::optional(dir.File(*name)) : name);
        ImportNlm(state, port);
        EXPECT_EQ(fake.status.events, c.popups) << c.what;
    }
}

// The report names the entries skipped; a download without a record says so in a
// message, with a database open or none (then no name is asked for).
TEST_F(ImportCommandFixture, TellsWhatWasSkippedAndADownloadWithoutARecord) {
    // An entry whose only field is note gives nothing to store, so the import counts it as skipped
    // without fields.
    const std::string noFields = "@misc{a, note = {x}}\n";
    const struct {
        const char* what;
        bool databaseOpen;
        std::string download;
        std::vector<std::string> popups;
        std::vector<std::string> messages;
    } cases[] = {
        {"one kept, one skipped",
         true,
         noFields + "@article{b, title = {Kept}}\n",
         {"show Import|1 record imported, 1 entry skipped (1 without fields)|2"},
         {}},
        {"only a skipped entry",
         true,
         noFields,
         {},
         {"No reference found in the download: 0 records imported, 1 entry skipped (1 without "
          "fields)|Import"}},
        {"prose, no database open",
         false,
         "Dear colleague,\nhere they are.\n",
         {},
         {"No reference found in the download: 0 records imported|Import"}},
    };
    for (const auto& c : cases) {
        state = {};
        fake = {};
        if (c.databaseOpen) OpenWith({Tagged("old")});
        fake.fileNames.Answer(Download(c.download));
        RunDownloadImport(*FormatForVerb("bibtex"), state, port);
        EXPECT_EQ(fake.status.events, c.popups) << c.what;
        EXPECT_EQ(fake.MessageLog(), c.messages) << c.what;
        EXPECT_EQ(FileRequests().size(), 1u) << c.what;
    }
}

namespace {

struct ExportCase {
    const char* verb;
    const char* request;  // the save dialog's pattern
    const char* written;  // the name the chosen "refs" becomes
    const char* golden;
};
constexpr ExportCase kExportCases[] = {{"ris", "save *.ris", "refs.ris", "expected.ris"},
                                       {"bibtex", "save *.bib", "refs.bib", "expected.bib"}};

}  // namespace

TEST_F(ImportCommandFixture, ExportDatabaseWritesTheGoldenExportUnderTheChosenName) {
    // The golden exports are of the records the BibTeX import case gives.
    const std::string data = REFDEX_TEST_DATA_DIR;
    OpenWith(import_testing::ImportIntoNewDatabase(formats::kBibtexReader,
                                                   ReadBytes(data + "/import/bibtex-rules/download.bib")));
    for (const ExportCase& c : kExportCases) {
        SCOPED_TRACE(c.written);
        fake = {};
        // The database stays open through the loop; only the fake is renewed. The chosen name
        // lacks an extension, and the format adds its own, .ris or .bib.
        fake.fileNames.Answer(dir.File("refs"));
        ExportDatabaseAs(*FormatForVerb(c.verb), state, port);
        EXPECT_EQ(FileRequests(), std::vector<std::string>{c.request});
        EXPECT_EQ(ReadBytes(dir.File(c.written)), ReadBytes(data + "/export/bibtex-rules/" + c.golden));
        EXPECT_EQ(fake.cursor.events, (std::vector<std::string>{"wait", "arrow"}));
        EXPECT_TRUE(fake.messages.shown.empty());
    }
}

TEST_F(ImportCommandFixture, ExportDatabaseWritesNothingWhenRefusedOrCancelled) {
    // No database: refused before any dialog.
    for (const ExportCase& c : kExportCases) {
        fake = {};
        ExportDatabaseAs(*FormatForVerb(c.verb), state, port);
        EXPECT_EQ(fake.MessageLog(), std::vector<std::string>{"File must be open|Sorry..."});
        EXPECT_TRUE(fake.fileNames.requests.empty());
    }
    OpenWith({Tagged("one")});
    testing_support::WriteBytes(dir.File("refs.ris"), "kept");
    // Cancelled at once; then a name whose added extension names a file kept on No, and cancelled.
    fake = {};
    // This first cancel is used up by the BibTeX export. The RIS export then takes the name refs,
    // which becomes the existing refs.ris, the No to replacing it, and the cancel of the dialog
    // that opens again.
    fake.fileNames.Cancel();
    fake.fileNames.Answer(dir.File("refs"));
    fake.messages.Answer(platform::Answer::No);
    fake.fileNames.Cancel();
    ExportDatabaseAs(*FormatForVerb("bibtex"), state, port);
    ExportDatabaseAs(*FormatForVerb("ris"), state, port);
    EXPECT_EQ(FileRequests(), (std::vector<std::string>{"save *.bib", "save *.ris", "save *.ris"}));
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].caption, "Save File");
    EXPECT_EQ(ReadBytes(dir.File("refs.ris")), "kept");
    EXPECT_FALSE(std::filesystem::exists(dir.File("refs.bib")));
    // The hourglass comes only once a name is settled, so neither export touches the cursor.
    EXPECT_TRUE(fake.cursor.events.empty());
}
