// Find Duplicates and the merge of a pair, through the fake port: what is listed, what the
// merged reference holds byte for byte, and what stays when the user or the disk says no.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "EditingFixture.h"
#include "FileFaults.h"
#include "core/DuplicatesDialog.h"
#include "core/MergeDialog.h"
#include "record/FixedText.h"

using namespace core;
using platform::Answer;
using platform::Box;
using platform::Buttons;
using platform::Icon;
using record::Identifiers;
using record::ReferenceRecord;
using testing_support::MakeRecord;
using testing_support::ReadBytes;

namespace {

const Shown kNoDuplicates{"No duplicates found.", "Find Duplicates"};
const Shown kChanged{kChangedSinceListedText, "Find Duplicates", Buttons::Ok, Icon::Exclamation};

// Records 0 and 2 are one paper by author, year and title, 0 and 3 by their DOI; record 1
// is another paper, and record 4 follows the pairs with identifiers of its own.
std::vector<ReferenceRecord> Papers() {
    return {MakeRecord({.authors = "Smith J, Jones K",
                        .title = "Effects of light",
                        .journal = "J Biol Chem",
                        .year = "1990",
                        .volume = "265",
                        .pages = "123-30"}),
            MakeRecord({.authors = "Brown A", .title = "Another paper", .year = "1991"}),
            MakeRecord({.authors = "Smith JM",
                        .title = "Effects of Light.",
                        .journal = "Journal of Biological Chemistry",
                        .year = "1990",
                        .issue = "3",
                        .abstract = "Light affects\r\ncells."}),
            MakeRecord({.authors = "Smith J", .title = "Effects of light on cells", .year = "1990"}),
            MakeRecord({.authors = "Last Z", .title = "After them", .year = "1999"})};
}

struct Duplicates : EditingFixture {
    void OpenPapers(int shown = 1) {
        OpenWith(Papers());
        record::WriteIdentifiers(*state.database, 0,
                                 {"10.1000/light", "", "https://example.org/0", "Smith1990"});
        record::WriteIdentifiers(*state.database, 2, {"", "2345678", "", "Smith1990a"});
        record::WriteIdentifiers(*state.database, 3, {"10.1000/LIGHT", "", "", ""});
        record::WriteIdentifiers(*state.database, 4, {"10.1000/last", "999", "", "Last1999"});
        state.CurrentRecord = shown;
        ShowRecord(state, port);
    }
    std::string Ids() const { return dir.File("db.rdx-ids"); }
    Identifiers IdsOf(long n) const {
        return record::OpenDatabase(DbName(), record::DatabaseOpening::ReadOnly)->ReadIdentifiers(n);
    }
    // Merge... on pair `index`, then `choose` in the merge dialog and Merge.
    void MergePair(std::size_t index, std::function<void(MergeDialog&)> choose = {}) {
        fake.dialogs.Next<DuplicatesDialog>([index](DuplicatesDialog& d) { d.Merge(index); });
        fake.dialogs.Next<MergeDialog>([choose](MergeDialog& m) {
            if (choose) choose(m);
            m.Merge();
        });
        FindDuplicates(state, port);
    }
};

std::string Bytes(const ReferenceRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

}  // namespace

TEST_F(Duplicates, ListsEachPairWithItsLinesAndWhy) {
    OpenPapers();
    std::vector<ListedPair> listed;
    std::string count;
    fake.dialogs.Next<DuplicatesDialog>([&](DuplicatesDialog& d) {
        listed = d.Pairs();
        count = d.CountText();
    });
    FindDuplicates(state, port);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].pair.first, 0);
    EXPECT_EQ(listed[0].pair.second, 2);
    EXPECT_EQ(listed[0].pair.rule, DuplicateRule::AuthorYearTitle);
    EXPECT_EQ(listed[0].firstLine, "Smith J(1990) : Effects of light");
    EXPECT_EQ(listed[0].secondLine, "Smith JM(1990) : Effects of Light.");
    EXPECT_EQ(listed[1].pair.first, 0);
    EXPECT_EQ(listed[1].pair.second, 3);
    EXPECT_EQ(listed[1].pair.rule, DuplicateRule::Doi);
    EXPECT_EQ(count, "2 pairs of duplicates");
    EXPECT_EQ(Messages(), std::vector<Shown>{});
    EXPECT_EQ(fake.cursor.events, (std::vector<std::string>{"wait", "arrow"}));
}

TEST_F(Duplicates, SaysSoWhenThereAreNoneOrNoDatabase) {
    FindDuplicates(state, port);
    OpenTagged(3);
    FindDuplicates(state, port);
    EXPECT_EQ(Messages(), (std::vector<Shown>{{"File must be open", "Sorry..."}, kNoDuplicates}));
    EXPECT_EQ(fake.dialogs.runs, 0);
}

// The merge dialog shows the fields either reference has and starts with the first one's
// text, or the second's where only the second has one.
TEST_F(Duplicates, TheMergeDialogStartsWithTheFirstOnesFieldsAndFillsTheGaps) {
    OpenPapers();
    std::vector<MergeField> rows;
    std::vector<MergeSide> chosen;
    std::vector<bool> same;
    std::string headings, abstract;
    fake.dialogs.Next<DuplicatesDialog>([](DuplicatesDialog& d) { d.Merge(0); });
    fake.dialogs.Next<MergeDialog>([&](MergeDialog& m) {
        rows = m.Rows();
        for (MergeField field : rows) chosen.push_back(m.Chosen(field)), same.push_back(m.Same(field));
        headings = m.Heading(MergeSide::First) + " | " + m.Heading(MergeSide::Second);
        abstract = m.ButtonText(MergeField::Abstract, MergeSide::First) + " | " +
                   m.ButtonText(MergeField::Abstract, MergeSide::Second);
    });
    FindDuplicates(state, port);
    using F = MergeField;
    using S = MergeSide;
    EXPECT_EQ(rows, (std::vector<F>{F::Authors, F::Title, F::Journal, F::Year, F::Volume, F::Issue, F::Pages,
                                    F::Abstract, F::Doi, F::Pmid, F::Url, F::Key}));
    EXPECT_EQ(chosen, (std::vector<S>{S::First, S::First, S::First, S::First, S::First, S::Second, S::First,
                                      S::Second, S::First, S::Second, S::First, S::First}));
    EXPECT_EQ(same, (std::vector<bool>{false, false, false, true, false, false, false, false, false, false,
                                       false, false}));
    EXPECT_EQ(headings, "Record 1 | Record 3");
    EXPECT_EQ(abstract, "(empty) | Light affects\r\ncells.");
    // Closed without Merge: nothing changed.
    EXPECT_EQ(Stored().size(), 5u);
}

// The merged reference is each field's bytes from the side chosen, in the first one's
// place with the identifiers chosen; the second is gone and the later ones moved up with
// their identifiers.
TEST_F(Duplicates, AMergeKeepsTheFieldsChosenInTheFirstsPlaceAndDeletesTheOther) {
    OpenPapers();
    std::vector<ReferenceRecord> papers = Papers();
    MergePair(0, [](MergeDialog& m) {
        m.Choose(MergeField::Journal, MergeSide::Second);
        m.Choose(MergeField::Issue, MergeSide::First);
        m.Choose(MergeField::Doi, MergeSide::Second);
        m.Choose(MergeField::Key, MergeSide::Second);
    });

    ReferenceRecord expected = papers[0];
    std::memcpy(expected.Journal, papers[2].Journal, sizeof expected.Journal);
    std::memcpy(expected.JournalCopy, papers[2].JournalCopy, sizeof expected.JournalCopy);
    std::memcpy(expected.Abstract, papers[2].Abstract, sizeof expected.Abstract);
    std::vector<ReferenceRecord> stored = testing_support::ReadDatabase(DbName());
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(Bytes(stored[0]), Bytes(expected));
    EXPECT_EQ(Bytes(stored[1]), Bytes(papers[1]));
    EXPECT_EQ(Bytes(stored[2]), Bytes(papers[3]));
    EXPECT_EQ(Bytes(stored[3]), Bytes(papers[4]));
    // The DOI chosen was none; the PMID the second alone had came by itself.
    EXPECT_EQ(IdsOf(0), (Identifiers{"", "2345678", "https://example.org/0", "Smith1990a"}));
    EXPECT_EQ(IdsOf(2), (Identifiers{"10.1000/LIGHT", "", "", ""}));
    EXPECT_EQ(IdsOf(3), (Identifiers{"10.1000/last", "999", "", "Last1999"}));
    // The window shows the merged reference.
    EXPECT_EQ(ShownAuthors(), "Smith J, Jones K");
    EXPECT_EQ(Labels(), "1 of 4");
    EXPECT_EQ(fake.status.events.front(), "show Find Duplicates|Merging...|5");
    EXPECT_EQ(fake.status.events.back(), "close");
}

// Merge of the last pair ends the dialog; another pair stays listed, its numbers as the
// database has them now, and the list window is filled again after each merge.
TEST_F(Duplicates, TheListFollowsEachMergeAndEndsWithTheLastPair) {
    OpenPapers();
    int refills = 0;
    std::vector<std::string> listedAfter;
    bool closedAfterLast = false;
    fake.dialogs.Next<DuplicatesDialog>([&](DuplicatesDialog& d) {
        d.Merge(1);
        for (const ListedPair& p : d.Pairs())
            listedAfter.push_back(std::to_string(p.pair.first) + "," + std::to_string(p.pair.second));
        d.Merge(0);
        closedAfterLast = d.Closed();
    });
    fake.dialogs.Next<MergeDialog>([](MergeDialog& m) { m.Merge(); });
    fake.dialogs.Next<MergeDialog>([](MergeDialog& m) { m.Merge(); });
    FindDuplicates(state, port, [&refills] { ++refills; });
    EXPECT_EQ(listedAfter, std::vector<std::string>{"0,2"});
    EXPECT_TRUE(closedAfterLast);
    EXPECT_EQ(refills, 2);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"Smith J, Jones K", "Brown A", "Last Z"}));
}

// Cancel in the merge dialog, or Cancel when asked about the unsaved item, changes no file
// and leaves the window as it was.
TEST_F(Duplicates, CancelChangesNothing) {
    OpenPapers();
    const std::string records = ReadBytes(DbName()), ids = ReadBytes(Ids());
    fake.dialogs.Next<DuplicatesDialog>([](DuplicatesDialog& d) { d.Merge(0); });
    fake.dialogs.Next<MergeDialog>([](MergeDialog& m) { m.Choose(MergeField::Title, MergeSide::Second); });
    FindDuplicates(state, port);
    fake.view.boxes[Box::Title] = "typed, not saved";
    fake.messages.Answer(Answer::Cancel);
    MergePair(0);
    EXPECT_EQ(ReadBytes(DbName()), records);
    EXPECT_EQ(ReadBytes(Ids()), ids);
    EXPECT_EQ(Messages(), (std::vector<Shown>{{"Do you want to save the changes to this reference?",
                                               "Item not saved...", Buttons::YesNoCancel}}));
    EXPECT_EQ(fake.view.Box(Box::Title), "typed, not saved");
    EXPECT_EQ(Labels(), "2 of 5");
}

// A new item typed in the window is saved first when the user says Yes, as Go To does.
TEST_F(Duplicates, AnUnsavedNewItemIsSavedBeforeTheMerge) {
    OpenPapers();
    TypeNewItem("Typed N");
    fake.messages.Answer(Answer::Yes);
    MergePair(1);
    EXPECT_EQ(Messages(),
              (std::vector<Shown>{{"Do you want to save?", "Item not saved...", Buttons::YesNoCancel}}));
    EXPECT_EQ(Stored(),
              (std::vector<std::string>{"Smith J, Jones K", "Brown A", "Smith JM", "Last Z", "Typed N"}));
    EXPECT_EQ(ShownAuthors(), "Smith J, Jones K");
}

// Another program changed the database after the pairs were listed: a pair whose records
// are no longer those listed, or were changed while the merge dialog was up, is not merged;
// the user is told and the pairs are listed again as the database holds them.
TEST_F(Duplicates, ADatabaseChangedByAnotherProgramIsNotMergedOver) {
    struct Case {
        const char* name;
        bool inMergeDialog;
        std::function<void(record::ReferenceDatabase&)> change;
        std::vector<std::string> listedAgain;
    };
    const Case cases[] = {
        {"a record removed before the pair", false, [](auto& db) { db.Remove(1); }, {"0,1", "0,2"}},
        {"the second one's title changed",
         false,
         [](auto& db) {
             ReferenceRecord r = db.ReadRecord(2);
             record::SetField(r.Title, "Quite another paper");
             db.WriteRecord(2, r);
         },
         {"0,3"}},
        {"its abstract changed while the fields were chosen",
         true,
         [](auto& db) {
             ReferenceRecord r = db.ReadRecord(2);
             record::SetField(r.Abstract, "Rewritten elsewhere");
             db.WriteRecord(2, r);
         },
         {"0,2", "0,3"}},
        {"its identifiers changed meanwhile",
         true,
         [](auto& db) {
             record::WriteIdentifiers(db, 0, {"10.1000/light", "", "", "Renamed"});
         },
         {"0,2", "0,3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        OpenPapers();
        auto other = [&] {
            auto db = record::OpenDatabase(DbName());
            c.change(*db);
            db->Finish();
        };
        std::string records, ids;
        std::vector<std::string> listed;
        fake.dialogs.Next<DuplicatesDialog>([&](DuplicatesDialog& d) {
            if (!c.inMergeDialog) other();
            records = ReadBytes(DbName());
            ids = ReadBytes(Ids());
            d.Merge(0);
            for (const ListedPair& p : d.Pairs())
                listed.push_back(std::to_string(p.pair.first) + "," + std::to_string(p.pair.second));
        });
        // A record moved by a removal elsewhere may still be read as it was until the merge
        // begins: the merge dialog may then come, and Merge finds the change.
        fake.dialogs.Next<MergeDialog>([&](MergeDialog& m) {
            if (c.inMergeDialog) {
                other();
                records = ReadBytes(DbName());
                ids = ReadBytes(Ids());
            }
            m.Merge();
        });
        FindDuplicates(state, port);
        EXPECT_EQ(Messages(), std::vector<Shown>{kChanged});
        EXPECT_EQ(ReadBytes(DbName()), records);
        EXPECT_EQ(ReadBytes(Ids()), ids);
        EXPECT_EQ(listed, c.listedAgain);
    }
}

TEST_F(Duplicates, ADatabaseThatMayOnlyBeReadIsListedButNotMerged) {
    OpenPapers();
    {
        testing_support::FailingCall readOnly({record::FileCall::OpenToWrite, 1, EACCES});
        state.database = record::OpenDatabase(DbName());
    }
    ASSERT_FALSE(state.database->ReadOnlyReason().empty());
    const std::string records = ReadBytes(DbName());
    bool open = false;
    fake.dialogs.Next<DuplicatesDialog>([&](DuplicatesDialog& d) {
        d.Merge(0);
        open = !d.Closed();
    });
    FindDuplicates(state, port);
    EXPECT_TRUE(open);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, state.database->ReadOnlyReason());
    EXPECT_EQ(ReadBytes(DbName()), records);
}

// The merged reference is made of whole fields: a field's bytes after its end come with it,
// and the journal's copy goes with the journal.
TEST(MergedReference, TakesEachChosenFieldWholeFromItsSide) {
    StoredReference first{MakeRecord({.authors = "A", .journal = "First journal", .year = "1990"}),
                          {"d1", "", "u1", "k1"}};
    StoredReference second{MakeRecord({.authors = "B", .journal = "Second", .year = "1991"}),
                           {"", "77", "", "k2"}};
    std::memset(second.record.Year, 'x', sizeof second.record.Year);  // no NUL: read to the field's end
    MergeChoice choice{};
    choice[static_cast<std::size_t>(MergeField::Journal)] = MergeSide::Second;
    choice[static_cast<std::size_t>(MergeField::Year)] = MergeSide::Second;
    choice[static_cast<std::size_t>(MergeField::Pmid)] = MergeSide::Second;
    StoredReference merged = MergedReference(first, second, choice);
    ReferenceRecord expected = first.record;
    std::memcpy(expected.Journal, second.record.Journal, sizeof expected.Journal);
    std::memcpy(expected.JournalCopy, second.record.JournalCopy, sizeof expected.JournalCopy);
    std::memcpy(expected.Year, second.record.Year, sizeof expected.Year);
    EXPECT_EQ(Bytes(merged.record), Bytes(expected));
    EXPECT_EQ(merged.ids, (Identifiers{"d1", "77", "u1", "k1"}));
    EXPECT_EQ(MergeFieldText(merged, MergeField::Year), "xxxx");
}
