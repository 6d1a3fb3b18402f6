#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "FakePort.h"
#include "TestFiles.h"
#include "core/EditingCommands.h"
#include "core/EditingState.h"
#include "search/Find.h"

using platform::Box;
using search::FindDialog;
using search::FindState;
using testing_support::MakeRecord;
using testing_support::Tagged;
using testing_support::TempDir;

namespace {

const std::string kNotFound = "Sorry, Not found|Find";

struct FindFixture : ::testing::Test {
    TempDir dir;
    fake::Port fake;
    platform::Port port = fake.Get();
    core::EditingState state;
    FindState find;

    void OpenWith(const std::vector<record::ReferenceRecord>& records, const std::string& name = "db.rdx") {
        testing_support::OpenDatabaseWith(state, dir.File(name), records);
        state.CurrentRecord = 0;
        core::ShowRecord(state, port);
    }

    // The user opens the dialog, types the expression, sets the options and presses Find.
    void FindWith(const std::string& expression, bool caseSensitive = false, bool searchAbstract = false) {
        fake.dialogs.Next<FindDialog>([=](FindDialog& d) {
            d.Find({expression, caseSensitive, searchAbstract});
        });
        search::RunFind(find, state, port);
    }

    // The record shown after a search, or nothing when it said "Sorry, Not found".
    std::optional<long> ShownAfter(const std::string& expression, bool caseSensitive = false,
                                   bool searchAbstract = false) {
        std::size_t before = fake.messages.shown.size();
        FindWith(expression, caseSensitive, searchAbstract);
        if (fake.messages.shown.size() > before) {
            EXPECT_EQ(fake.MessageLog().back(), kNotFound);
            return std::nullopt;
        }
        return state.CurrentRecord;
    }
};

}  // namespace

TEST_F(FindFixture, WithoutADatabaseItRefusesAndShowsNoDialog) {
    search::RunFind(find, state, port);
    EXPECT_EQ(fake.MessageLog(), std::vector<std::string>{"Sorry, No File Open|ERROR"});
    EXPECT_EQ(fake.dialogs.runs, 0);
    EXPECT_TRUE(fake.cursor.events.empty());
}

TEST_F(FindFixture, TheDialogOpensWithTheLastExpressionAndOptions) {
    OpenWith({Tagged("A")});
    fake.dialogs.Next<FindDialog>([](FindDialog& d) {
        EXPECT_EQ(d.SetUpValues().Expression, "");
        EXPECT_FALSE(d.SelectsOnOpen());
        EXPECT_FALSE(d.SetUpValues().CaseSensitive);
        EXPECT_FALSE(d.SetUpValues().SearchAbstract);
    });
    search::RunFind(find, state, port);

    find = {.LastExpression = "heart",
            .RepeatFlag = false,
            .LastFoundRecord = 3,
            .CaseSensitive = true,
            .SearchAbstract = true};
    fake.dialogs.Next<FindDialog>([](FindDialog& d) {
        EXPECT_EQ(d.SetUpValues().Expression, "heart");
        EXPECT_TRUE(d.SelectsOnOpen());
        EXPECT_TRUE(d.SetUpValues().CaseSensitive);
        EXPECT_TRUE(d.SetUpValues().SearchAbstract);
    });
    search::RunFind(find, state, port);
    EXPECT_EQ(fake.dialogs.runs, 2);
}

TEST_F(FindFixture, WhatASearchLooksAt) {
    struct Case {
        const char* what;
        record::ReferenceRecord record;
        std::string expression;
        bool caseSensitive;
        bool searchAbstract;
        bool found;
        // Kept beside the record.
        record::Identifiers ids{};
    } cases[] = {
        {"case ignored", MakeRecord({.title = "Heart failure"}), "heart", false, false, true},
        {"case kept", MakeRecord({.title = "Heart failure"}), "heart", true, false, false},
        {"case kept, same case", MakeRecord({.title = "Heart failure"}), "Heart", true, false, true},
        {"abstract left out", MakeRecord({.abstract = "cardiology"}), "cardiology", false, false, false},
        {"abstract searched", MakeRecord({.abstract = "cardiology"}), "cardiology", false, true, true},
        // The fields are joined by a line break, which no term holds: a term is found
        // inside one field, never across the border of two.
        {"fields kept apart", MakeRecord({.authors = "Smith J", .title = "A study"}), "ja", false, false,
         false},
        {"no term across fields", MakeRecord({.title = "A study of nucleic ACID", .journal = "Nature"}),
         "(nature | science) & !dna", false, false, true},
        {"a pasted line break is a blank", MakeRecord({.authors = "Smith J", .title = "A study"}),
         "j\na study", false, false, false},
        {"nor is a pasted CR LF", MakeRecord({.journal = "Heart", .abstract = "failure"}), "heart\r\nfailure",
         false, true, false},
        {"the abstract apart too", MakeRecord({.journal = "Heart", .abstract = "failure"}), "heartfailure",
         false, true, false},
        {"journal searched", MakeRecord({.journal = "Lancet"}), "lancet", false, false, true},
        {"other fields not searched", MakeRecord({.year = "1990", .publisher = "Wiley"}), "wiley", false,
         true, false},
        {"accents keep their case", MakeRecord({.title = "\xE9tude"}), "\xC9TUDE", false, false, false},
        {"accents found as typed", MakeRecord({.title = "\xE9tude"}), "\xE9TUDE", false, false, true},
        {"the end of a full abstract",
         MakeRecord({.authors = std::string(350, 'a'),
                     .title = std::string(511, 'b'),
                     .journal = std::string(255, 'c'),
                     .abstract = std::string(3066, 'd') + "needle"}),
         "needle", false, true, true},
        // The identifiers are searched as ordinary text, each a field of its own.
        {"a DOI as typed",
         MakeRecord({.title = "T"}),
         "10.1093/bioinformatics/btk021",
         false,
         false,
         true,
         {.Doi = "10.1093/bioinformatics/btk021"}},
        {"a PubMed number", MakeRecord({.title = "T"}), "16377612", false, false, true, {.Pmid = "16377612"}},
        {"a key, case ignored",
         MakeRecord({.title = "T"}),
         "smith1990",
         false,
         false,
         true,
         {.Key = "Smith1990"}},
        {"an identifier apart from the title",
         MakeRecord({.title = "A study"}),
         "study10",
         false,
         false,
         false,
         {.Doi = "10.1/x"}},
    };
    for (const auto& c : cases) {
        OpenWith({Tagged("other"), c.record});
        if (!c.ids.Empty()) record::WriteIdentifiers(*state.database, 1, c.ids);
        find = {};
        EXPECT_EQ(ShownAfter(c.expression, c.caseSensitive, c.searchAbstract),
                  c.found ? std::optional(1) : std::nullopt)
            << c.what;
    }
}

TEST_F(FindFixture, AHitBecomesTheShownRecord) {
    auto hit = MakeRecord({.authors = "Jones B",
                           .title = "Kidney",
                           .journal = "BMJ",
                           .year = "1991",
                           .volume = "2",
                           .pages = "3",
                           .abstract = "text"});
    OpenWith({Tagged("A"), Tagged("B"), hit, Tagged("D")});
    FindWith("kidney");
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(state.CurrentRecord, 2);
    EXPECT_EQ(find.LastFoundRecord, 2);
    EXPECT_FALSE(state.IsNewItem);
    EXPECT_EQ(std::memcmp(&state.EditingRecord, &hit, sizeof hit), 0);
    EXPECT_EQ(fake.view.Box(Box::Authors), "Jones B");
    EXPECT_EQ(fake.view.Box(Box::Title), "Kidney");
    EXPECT_EQ(fake.view.Box(Box::Source), "BMJ 1991;2:3");
    EXPECT_EQ(fake.view.Box(Box::Abstract), "text");
    EXPECT_EQ(fake.view.Number(), "3");
    EXPECT_EQ(fake.view.Count(), "4");
    EXPECT_EQ(fake.cursor.events, (std::vector<std::string>{"wait", "arrow"}));
    EXPECT_EQ(find.LastExpression, "kidney");  // as typed, not upper-cased
}

TEST_F(FindFixture, TheSameTextGoesOnAfterTheLastHitWithoutWrappingAround) {
    OpenWith({Tagged("heart 1"), Tagged("other"), Tagged("heart 2"), Tagged("other")});
    state.CurrentRecord = 3;  // the scan does not start at the shown record
    core::ShowRecord(state, port);
    EXPECT_EQ(ShownAfter("heart"), 0);
    EXPECT_FALSE(find.RepeatFlag);
    EXPECT_EQ(ShownAfter("heart"), 2);
    EXPECT_TRUE(find.RepeatFlag);
    EXPECT_EQ(ShownAfter("heart"), std::nullopt);
    EXPECT_EQ(ShownAfter("heart"), std::nullopt);
    EXPECT_EQ(find.LastFoundRecord, 2);
    EXPECT_EQ(state.CurrentRecord, 2);
    // Pressing Find without touching the refilled text repeats too.
    fake.dialogs.Next<FindDialog>([](FindDialog& d) { d.Find(d.SetUpValues()); });
    search::RunFind(find, state, port);
    EXPECT_EQ(fake.MessageLog().back(), kNotFound);
    EXPECT_EQ(fake.messages.shown.size(), 3u);
}

// A file written by another program may hold more records than this one lets a
// database grow to; hits past 32767 are shown and gone on from.
TEST_F(FindFixture, GoesOnAfterHitsBeyond32767Records) {
    constexpr long kCount = 40000;
    testing_support::WriteSparseDatabase(dir.File("large.rdx"), kCount,
                                         {{32767, Tagged("heart")}, {39998, Tagged("heart")}});
    state.database = record::OpenDatabase(dir.File("large.rdx"));
    EXPECT_EQ(ShownAfter("heart"), 32767);
    EXPECT_EQ(fake.view.Number() + " of " + fake.view.Count(), "32768 of 40000");
    EXPECT_EQ(ShownAfter("heart"), 39998);
    EXPECT_EQ(fake.view.Number() + " of " + fake.view.Count(), "39999 of 40000");
    EXPECT_EQ(ShownAfter("heart"), std::nullopt);
}

TEST_F(FindFixture, AnyOtherTextStartsAgainAtTheFirstRecord) {
    OpenWith({Tagged("heart"), Tagged("heart"), Tagged("kidney"), Tagged("heart")});
    EXPECT_EQ(ShownAfter("heart"), 0);
    EXPECT_EQ(ShownAfter("heart"), 1);
    EXPECT_EQ(ShownAfter("kidney"), 2);
    EXPECT_EQ(ShownAfter("heart"), 0);  // only the last expression counts as a repeat
    EXPECT_EQ(ShownAfter("heart"), 1);
    EXPECT_EQ(ShownAfter("Heart"), 0);  // letter case differs
    EXPECT_EQ(ShownAfter("Heart"), 1);
    EXPECT_EQ(ShownAfter("Heart "), 0);  // one added blank
}

TEST_F(FindFixture, TheLastHitCarriesOverToAnotherDatabase) {
    std::vector<record::ReferenceRecord> records;
    for (int i = 0; i < 12; ++i) records.push_back(Tagged(i == 7 ? "heart" : "other"));
    OpenWith(records, "first.rdx");
    EXPECT_EQ(ShownAfter("heart"), 7);

    std::vector<record::ReferenceRecord> second(12, Tagged("heart"));
    OpenWith(second, "second.rdx");
    EXPECT_EQ(ShownAfter("heart"), 8);

    OpenWith({Tagged("heart"), Tagged("heart")}, "small.rdx");
    EXPECT_EQ(ShownAfter("heart"), std::nullopt);  // record 9 is beyond its end
}

TEST_F(FindFixture, NotFoundChangesOnlyTheExpressionAndOptions) {
    OpenWith({Tagged("A"), Tagged("B")});
    find.LastFoundRecord = 1;
    core::ClearItem(state, port);
    fake.view.boxes[Box::Authors] = "typed but not saved";
    auto before = fake.view.boxes;
    FindWith("kidney", true, true);
    EXPECT_EQ(fake.MessageLog(), std::vector<std::string>{kNotFound});
    EXPECT_EQ(fake.cursor.events, (std::vector<std::string>{"wait", "arrow"}));
    EXPECT_TRUE(state.IsNewItem);
    EXPECT_EQ(state.CurrentRecord, 0);
    EXPECT_EQ(fake.view.boxes, before);
    EXPECT_EQ(find.LastExpression, "kidney");
    EXPECT_TRUE(find.CaseSensitive);
    EXPECT_TRUE(find.SearchAbstract);
    EXPECT_EQ(find.LastFoundRecord, 1);
    // The dialog's end refreshes the labels: "NEW" gives way to the current record.
    EXPECT_EQ(fake.view.Number(), "1");
    EXPECT_EQ(fake.view.Count(), "2");
}

TEST_F(FindFixture, CancelChangesNothingButThePositionLabels) {
    OpenWith({Tagged("heart"), Tagged("B")});
    find = {.LastExpression = "old",
            .RepeatFlag = true,
            .LastFoundRecord = 0,
            .CaseSensitive = false,
            .SearchAbstract = false};
    state.CurrentRecord = 1;
    core::ClearItem(state, port);
    fake.dialogs.Next<FindDialog>([](FindDialog& d) { d.Cancel(); });
    search::RunFind(find, state, port);
    EXPECT_EQ(find.LastExpression, "old");
    EXPECT_TRUE(find.RepeatFlag);
    EXPECT_FALSE(find.CaseSensitive);
    EXPECT_FALSE(find.SearchAbstract);
    EXPECT_TRUE(state.IsNewItem);
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_TRUE(fake.cursor.events.empty());
    EXPECT_EQ(fake.view.Number(), "2");
}

TEST_F(FindFixture, AHitAsksAboutAnUnsavedNewItemAndSaveItemOverwritesTheFoundRecord) {
    OpenWith({Tagged("A"), Tagged("heart"), Tagged("C")});
    core::ClearItem(state, port);
    fake.view.boxes[Box::Authors] = "new, unsaved";
    // Cancel keeps the item, and the same Find later finds the same hit.
    fake.messages.Answer(platform::Answer::Cancel);
    FindWith("heart");
    EXPECT_EQ(fake.view.Box(Box::Authors), "new, unsaved");
    EXPECT_TRUE(state.IsNewItem);
    fake.messages.Answer(platform::Answer::No);
    FindWith("heart");
    EXPECT_EQ(state.CurrentRecord, 1);
    EXPECT_EQ(fake.MessageLog(), (std::vector<std::string>(2, "Do you want to save?|Item not saved...")));
    EXPECT_EQ(fake.view.Box(Box::Authors), "heart");
    fake.view.boxes[Box::Authors] = "edited";
    core::SaveItem(state, port);
    EXPECT_EQ(testing_support::AuthorsOf(dir.File("db.rdx")), (std::vector<std::string>{"A", "edited", "C"}));
}

TEST_F(FindFixture, UnbalancedParenthesesBeepOnceForTheWholeScan) {
    std::vector<record::ReferenceRecord> records(500, Tagged("heart"));
    OpenWith(records);
    EXPECT_EQ(ShownAfter("(heart"), std::nullopt);
    EXPECT_EQ(fake.messages.beeps, 1);
    EXPECT_EQ(ShownAfter("heart)"), std::nullopt);
    EXPECT_EQ(fake.messages.beeps, 2);
}

TEST_F(FindFixture, ExpressionsThatFindNothing) {
    OpenWith({Tagged("heart")});
    EXPECT_EQ(ShownAfter(""), std::nullopt);
    EXPECT_EQ(ShownAfter("()"), std::nullopt);
    EXPECT_EQ(fake.messages.beeps, 0);

    OpenWith({}, "empty.rdx");
    EXPECT_EQ(ShownAfter("(heart"), std::nullopt);
    EXPECT_EQ(fake.messages.beeps, 0);  // no record examined
    // The labels after the dialog name no stored record: there is none.
    EXPECT_EQ(fake.view.Number(), "NEW");
    EXPECT_EQ(fake.view.Count(), "0");
}

TEST_F(FindFixture, TheExpressionBoxDeliversAtMost89Characters) {
    std::string term(89, 'x');
    OpenWith({Tagged(term)});
    EXPECT_EQ(ShownAfter(term + "yyyy"), 0);
    EXPECT_EQ(find.LastExpression, term);
    EXPECT_EQ(ShownAfter(term), std::nullopt);  // the same text as delivered: a repeat
}

namespace {

// Notes which cursor calls had been made when each message box came up.
class CursorWatchingMessages : public fake::Messages {
public:
    explicit CursorWatchingMessages(const fake::Cursor& cursor) : cursor_(cursor) {}
    platform::Answer Show(std::string_view text, std::string_view caption, platform::Buttons buttons,
                          platform::Icon icon, std::optional<platform::Answer> defaultAnswer) override {
        cursorAtShow.push_back(cursor_.events);
        return fake::Messages::Show(text, caption, buttons, icon, defaultAnswer);
    }
    std::vector<std::vector<std::string>> cursorAtShow;

private:
    const fake::Cursor& cursor_;
};

}  // namespace

TEST_F(FindFixture, SorryNotFoundComesUpWhileTheHourglassIsShown) {
    OpenWith({Tagged("A")});
    CursorWatchingMessages messages(fake.cursor);
    platform::Port watched = fake.Get().With(messages);
    fake.dialogs.Next<FindDialog>([](FindDialog& d) { d.Find({.Expression = "kidney"}); });
    search::RunFind(find, state, watched);
    EXPECT_EQ(messages.cursorAtShow, std::vector<std::vector<std::string>>{{"wait"}});
    EXPECT_EQ(fake.cursor.events, (std::vector<std::string>{"wait", "arrow"}));
}
