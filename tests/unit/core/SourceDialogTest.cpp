#include <gtest/gtest.h>

#include "EditingFixture.h"
#include "core/SourceDialog.h"

using namespace core;
using namespace record;
using platform::Answer;
using platform::Box;
using platform::Buttons;
using testing_support::MakeRecord;

namespace {

const Shown kSaveReference{"Save Reference ?", "New Reference...", Buttons::YesNo};

struct SourceDialogTest : EditingFixture {
    // Runs the dialog; `typed` gets the set-up values and is what the user leaves in the boxes.
    SourceBoxes Run(const std::function<void(SourceBoxes&)>& type, bool ok = true) {
        SourceBoxes setUp;
        fake.dialogs.Next<SourceDialog>([&](SourceDialog& d) {
            setUp = d.SetUpValues();
            SourceBoxes typed = setUp;
            type(typed);
            if (ok) d.Ok(typed);
        });
        RunSourceDialog(state, port);
        return setUp;
    }
    ReferenceRecord StoredRecord(int n) const { return testing_support::ReadDatabase(DbName()).at(n); }
};

const testing_support::RecordFields kArticle{.authors = "Smith J",
                                             .title = "T",
                                             .journal = "J Biol Chem",
                                             .year = "1990",
                                             .volume = "265",
                                             .issue = "3",
                                             .pages = "1234-9"};

}  // namespace

TEST_F(SourceDialogTest, SetUpShowsTheStoredRecordsSource) {
    OpenWith(
        {MakeRecord(kArticle), MakeRecord({.journal = "Textbook", .editor = " ", .publisher = "Wiley"})});
    ShowRecord(state, port);
    SourceBoxes setUp = Run([](SourceBoxes&) {}, false);
    EXPECT_EQ(setUp.JournalOrBook, "J Biol Chem");
    EXPECT_EQ(setUp.Year, "1990");
    EXPECT_EQ(setUp.Volume, "265");
    EXPECT_EQ(setUp.Issue, "3");
    EXPECT_EQ(setUp.Pages, "1234-9");
    EXPECT_FALSE(setUp.BookReference);

    // A book without editor shows the single blank and a checked "Book Reference".
    state.CurrentRecord = 1;
    ShowRecord(state, port);
    setUp = Run([](SourceBoxes&) {}, false);
    EXPECT_EQ(setUp.Editor, " ");
    EXPECT_EQ(setUp.Publisher, "Wiley");
    EXPECT_TRUE(setUp.BookReference);

    // A new item opens with empty boxes, although the record before it had a source.
    ClearItem(state, port);
    setUp = Run([](SourceBoxes&) {}, false);
    EXPECT_EQ(setUp.JournalOrBook, "");
    EXPECT_FALSE(setUp.BookReference);
}

TEST_F(SourceDialogTest, OkOnAStoredRecordChangesTheEditingRecordOnly) {
    OpenWith({MakeRecord(kArticle)});
    ShowRecord(state, port);
    std::string before = testing_support::ReadBytes(DbName());
    Run([](SourceBoxes& b) {
        b.Issue = "";
        b.Volume = "266";
    });
    EXPECT_EQ(fake.view.Box(Box::Source), "J Biol Chem 1990;266:1234-9");
    EXPECT_EQ(FieldText(state.EditingRecord.Volume), "266");
    EXPECT_EQ(FieldText(state.EditingRecord.Issue), "");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(testing_support::ReadBytes(DbName()), before);
    SaveItem(state, port);
    EXPECT_EQ(FieldText(StoredRecord(0).Volume), "266");
}

TEST_F(SourceDialogTest, CancelChangesNothing) {
    OpenWith({MakeRecord(kArticle)});
    ShowRecord(state, port);
    ReferenceRecord before = state.EditingRecord;
    Run([](SourceBoxes& b) { b.Year = "2000"; }, false);
    EXPECT_EQ(std::memcmp(&before, &state.EditingRecord, sizeof before), 0);
    EXPECT_EQ(fake.view.Box(Box::Source), "J Biol Chem 1990;265(3):1234-9");
}

TEST_F(SourceDialogTest, BookLinesAndTheBookReferenceBox) {
    struct Case {
        std::string editor;
        bool book;
        std::string pages;
        std::string storedEditor;
        std::string line;
    };
    const Case cases[] = {
        {"Smith J", false, "10-20", "Smith J",
         "Smith J, ed. Textbook of Medicine.1990.Wiley,New York. pp. 10-20"},
        {"Smith J", true, "", "Smith J", "Smith J, ed. Textbook of Medicine.1990.Wiley,New York"},
        {"", true, "10-20", " ", " Textbook of Medicine1990.Wiley,New York. pp. 10-20"},
        {"", false, "10-20", "", "Textbook of Medicine 1990;:10-20"},
    };
    for (const auto& c : cases) {
        Reset();
        OpenWith({MakeRecord(kArticle)});
        ShowRecord(state, port);
        Run([&](SourceBoxes& b) {
            b = SourceBoxes{.Year = "1990",
                            .JournalOrBook = "Textbook of Medicine",
                            .Pages = c.pages,
                            .Editor = c.editor,
                            .Publisher = "Wiley",
                            .City = "New York",
                            .BookReference = c.book};
        });
        EXPECT_EQ(fake.view.Box(Box::Source), c.line);
        EXPECT_EQ(FieldText(state.EditingRecord.Editor), c.storedEditor);
        EXPECT_EQ(IsBookReference(state.EditingRecord), !c.storedEditor.empty());
        // Every later display of a book shows its title alone.
        if (IsBookReference(state.EditingRecord)) {
            EXPECT_EQ(ComposeSourceLine(state.EditingRecord), "Textbook of Medicine");
        }
    }
}

TEST_F(SourceDialogTest, OkTakesEveryBoxUpToItsFieldsCapacity) {
    OpenWith({MakeRecord(kArticle)});
    ShowRecord(state, port);
    const std::string journal(255, 'j');
    SourceBoxes typed{.Year = "199012345",
                      .JournalOrBook = journal + "overflow",
                      .Volume = "123456789",
                      .Issue = "123456789",
                      .Pages = std::string(20, 'p'),
                      .Editor = std::string(100, 'e'),
                      .Publisher = std::string(70, 'u'),
                      .City = std::string(59, 'c')};
    Run([&](SourceBoxes& b) { b = typed; });
    const ReferenceRecord& r = state.EditingRecord;
    EXPECT_EQ(FieldText(r.Journal), journal);
    EXPECT_EQ(FieldText(r.JournalCopy), journal.substr(0, 40));
    EXPECT_EQ(FieldText(r.Year), "1990");
    EXPECT_EQ(FieldText(r.Volume), "1234");
    EXPECT_EQ(FieldText(r.Issue), "1234");
    EXPECT_EQ(FieldText(r.Pages), std::string(10, 'p'));
    EXPECT_EQ(FieldText(r.Editor), std::string(80, 'e'));
    EXPECT_EQ(FieldText(r.Publisher), std::string(60, 'u'));
    EXPECT_EQ(FieldText(r.City), std::string(40, 'c'));
    EXPECT_EQ(SourceDialog::kJournalOrBook.maxLength, 255u);
    EXPECT_EQ(SourceDialog::kCity.maxLength, 40u);

    // An imported journal longer than 59 characters survives an OK that changes nothing else.
    OpenWith({MakeRecord({.journal = std::string(200, 'J')})});
    ShowRecord(state, port);
    Run([](SourceBoxes&) {});
    EXPECT_EQ(FieldText(state.EditingRecord.Journal), std::string(200, 'J'));
}

TEST_F(SourceDialogTest, OkOnANewItemOffersToSaveIt) {
    OpenWith({MakeRecord(kArticle)});
    ShowRecord(state, port);
    TypeNewItem("new");
    fake.messages.Answer(Answer::No);
    Run([](SourceBoxes& b) { b.JournalOrBook = "Lancet"; });
    EXPECT_EQ(Messages(), std::vector<Shown>{kSaveReference});
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_TRUE(state.IsNewItem);
    EXPECT_EQ(Labels(), "NEW of 1");

    fake.messages.Answer(Answer::Yes);
    Run([](SourceBoxes& b) { b.JournalOrBook = "Lancet"; });
    EXPECT_EQ(Stored(), (std::vector<std::string>{"Smith J", "new"}));
    EXPECT_EQ(FieldText(StoredRecord(1).Journal), "Lancet");
    EXPECT_EQ(Labels(), "2 of 2");
}

TEST_F(SourceDialogTest, OkOnANewItemWithoutADatabaseCreatesOne) {
    fake.view.boxes[Box::Authors] = "first";
    fake.messages.Answer(Answer::Yes);
    fake.fileNames.Answer(dir.File("created"));
    Run([](SourceBoxes& b) { b.JournalOrBook = "Lancet"; });
    EXPECT_EQ(testing_support::AuthorsOf(dir.File("created.rdx")), std::vector<std::string>{"first"});
    EXPECT_EQ(Labels(), "1 of 1");

    // A cancelled create stores nothing and keeps the "NEW" labels.
    Reset();
    ClearItem(state, port);
    fake.messages.Answer(Answer::Yes);
    fake.fileNames.Cancel();
    Run([](SourceBoxes&) {});
    EXPECT_EQ(Labels(), "NEW of NONE");
    EXPECT_TRUE(state.IsNewItem);
}

// The identifiers typed in the dialog are stored with the record by Save Item, and shown
// again with it.
TEST_F(SourceDialogTest, TheIdentifiersAreEditedAndStoredWithTheRecord) {
    OpenWith({MakeRecord(kArticle), MakeRecord({.authors = "Jones K", .title = "Other"})});
    ShowRecord(state, port);
    Run([](SourceBoxes& b) {
        b.Doi = "https://doi.org/10.1000/ABC";
        b.Pmid = " 123 ";
        b.Url = "https://example.org/a";
        b.Key = "Smith1990";
    });
    // Not stored yet: the window's item has changes.
    EXPECT_TRUE(HasUnsavedChanges(state, port.view));
    EXPECT_EQ(SaveItem(state, port), SaveResult::Stored);
    const Identifiers stored{"10.1000/ABC", "123", "https://example.org/a", "Smith1990"};
    EXPECT_EQ(state.database->ReadIdentifiers(0), stored);
    state.CurrentRecord = 1;
    ShowRecord(state, port);
    EXPECT_EQ(Run([](SourceBoxes&) {}, false).Doi, "");
    state.CurrentRecord = 0;
    ShowRecord(state, port);
    SourceBoxes setUp = Run([](SourceBoxes&) {}, false);
    EXPECT_EQ(Identifiers({setUp.Doi, setUp.Pmid, setUp.Url, setUp.Key}), stored);
    EXPECT_FALSE(HasUnsavedChanges(state, port.view));
}

// What the reference may not take is refused with the reason, and the dialog stays open.
TEST_F(SourceDialogTest, IdentifiersTheReferenceMayNotTakeAreRefused) {
    OpenWith({MakeRecord(kArticle), MakeRecord({.authors = "Jones K", .title = "Other"})});
    WriteIdentifiers(*state.database, 0, {"", "", "", "Smith1990"});
    state.CurrentRecord = 1;
    ShowRecord(state, port);
    const struct {
        const char* name;
        std::function<void(SourceBoxes&)> type;
        std::string reason;
    } cases[] = {
        {"a key another reference holds", [](SourceBoxes& b) { b.Key = "SMITH1990"; },
         "Not stored: the key SMITH1990 is record 1's: a key names one reference."},
        {"a key with a blank", [](SourceBoxes& b) { b.Key = "Jones 2001"; },
         "A key may hold no blank and none of , { } % # \" \\: BibTeX could not read it."},
        {"a PMID with letters", [](SourceBoxes& b) { b.Pmid = "PMC123"; },
         "The PMID is a PubMed number: digits only."},
    };
    for (const auto& c : cases) {
        fake.messages.shown.clear();
        bool closed = true;
        fake.dialogs.Next<SourceDialog>([&](SourceDialog& d) {
            SourceBoxes typed = d.SetUpValues();
            c.type(typed);
            d.Ok(typed);
            closed = d.Closed();
        });
        RunSourceDialog(state, port);
        EXPECT_FALSE(closed) << c.name;
        EXPECT_EQ(
            Messages(),
            (std::vector<Shown>{{c.reason, "Citation Source", Buttons::Ok, platform::Icon::Exclamation}}))
            << c.name;
        EXPECT_EQ(state.EditingIds, Identifiers{}) << c.name;
    }
}

// Open DOI and Open URL hand the page to the desktop's browser; only a web address is.
TEST_F(SourceDialogTest, OpensTheDoiOrTheAddressInTheBrowser) {
    OpenWith({MakeRecord(kArticle)});
    ShowRecord(state, port);
    fake.dialogs.Next<SourceDialog>([&](SourceDialog& d) {
        d.OpenDoi("doi:10.1000/x y");
        d.OpenUrl("HTTPS://example.org/\xE9t\xE9");
        d.OpenUrl("file:///etc/passwd");
        d.OpenDoi("");
    });
    RunSourceDialog(state, port);
    EXPECT_EQ(fake.dialogs.addresses, (std::vector<std::string>{"https://doi.org/10.1000/x y",
                                                                "HTTPS://example.org/\xC3\xA9t\xC3\xA9"}));
    EXPECT_EQ(Messages(),
              (std::vector<Shown>{{"Only a web address (http:// or https://) is opened from here.",
                                   "Citation Source", Buttons::Ok, platform::Icon::Exclamation}}));
    EXPECT_EQ(fake.messages.beeps, 1);
}
