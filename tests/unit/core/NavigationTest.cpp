#include <gtest/gtest.h>

#include <map>

#include "EditingFixture.h"
#include "core/EditingCommands.h"
#include "core/GoToDialog.h"
#include "core/RecordOperations.h"

using namespace core;
using namespace record;
using platform::Answer;
using platform::Box;
using platform::Buttons;
using platform::Icon;

namespace {

const Shown kAskSaveItem{"Do you want to save?", "Item not saved...", Buttons::YesNoCancel};
const Shown kAskSaveFile{"Do you want to save ?", "File not saved", Buttons::YesNoCancel, Icon::Stop};
const Shown kMustBeOpenBox{"File must be open", "Sorry..."};
const Shown kFileAtEnd{"File at End", "Sorry..."};
const Shown kOutOfBounds{"Out of Bounds!", "Sorry...", Buttons::Ok, Icon::Stop};

using Navigation = EditingFixture;

}  // namespace

TEST_F(Navigation, EveryMoveNeedsADatabase) {
    for (auto command : {PreviousItem, NextItem, FirstItem, LastItem}) command(state, port);
    GoTo(state, port);
    EXPECT_EQ(Messages(), (std::vector<Shown>{kMustBeOpenBox, kMustBeOpenBox, kMustBeOpenBox, kMustBeOpenBox,
                                              Shown{"File must be open", "sorry..."}}));
    EXPECT_EQ(fake.dialogs.runs, 0);
}

TEST_F(Navigation, PreviousAndNextStepThroughUntouchedRecordsWithoutAsking) {
    OpenTagged(3, 1);
    NextItem(state, port);
    EXPECT_EQ(ShownAuthors(), "C");
    EXPECT_EQ(Labels(), "3 of 3");
    PreviousItem(state, port);
    PreviousItem(state, port);
    EXPECT_EQ(ShownAuthors(), "A");
    EXPECT_EQ(Labels(), "1 of 3");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Stored(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(Navigation, NextOnTheLastRecordKeepsTheBoxes) {
    OpenTagged(3, 2);
    TypeNewItem("new");
    state.IsNewItem = false;  // typing over the last stored record
    NextItem(state, port);
    EXPECT_EQ(Messages(), std::vector<Shown>{kFileAtEnd});
    EXPECT_EQ(ShownAuthors(), "new");
}

TEST_F(Navigation, PreviousOnRecordZeroAsksAboutANewItemThenShowsRecordZero) {
    OpenTagged(3, 0);
    TypeNewItem("new");
    fake.messages.Answer(Answer::No);
    PreviousItem(state, port);
    EXPECT_EQ(Messages(), std::vector<Shown>{kAskSaveItem});
    EXPECT_EQ(ShownAuthors(), "A");
    EXPECT_FALSE(state.IsNewItem);
    EXPECT_EQ(Stored().size(), 3u);

    // An untouched new item is dropped unasked: there is nothing in it to lose.
    fake.messages.shown.clear();
    core::ClearItem(state, port);
    PreviousItem(state, port);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ShownAuthors(), "A");
}

TEST_F(Navigation, PreviousFromANewItem) {
    struct Case {
        Answer answer;
        std::vector<std::string> stored;
        std::string shown;
        std::string labels;
    };
    // New Item over record 5 (F) of 10.
    const Case cases[] = {
        {Answer::No, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}, "E", "5 of 10"},
        // Saved at the end, then the record before it: the old last record.
        {Answer::Yes, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "new"}, "J", "10 of 11"},
        // The user stays with the item.
        {Answer::Cancel, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}, "new", "NEW of 10"},
    };
    for (const auto& c : cases) {
        Reset();
        OpenTagged(10, 5);
        TypeNewItem("new");
        fake.messages.shown.clear();
        fake.messages.Answer(c.answer);
        PreviousItem(state, port);
        EXPECT_EQ(Messages(), std::vector<Shown>{kAskSaveItem});
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(ShownAuthors(), c.shown);
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(state.IsNewItem, c.answer == Answer::Cancel);
    }
}

TEST_F(Navigation, NextAfterSavingTheNewItemShowsIt) {
    OpenTagged(10, 5);
    TypeNewItem("new");
    fake.messages.Answer(Answer::Yes);
    NextItem(state, port);
    EXPECT_EQ(Stored().back(), "new");
    EXPECT_EQ(ShownAuthors(), "new");
    EXPECT_EQ(Labels(), "11 of 11");
    EXPECT_EQ(state.CurrentRecord, 10);

    TypeNewItem("dropped");
    state.CurrentRecord = 5;
    fake.messages.Answer(Answer::No);
    NextItem(state, port);
    EXPECT_EQ(ShownAuthors(), "G");
    EXPECT_EQ(Stored().size(), 11u);
}

TEST_F(Navigation, FirstAndLastAskAboutANewItem) {
    OpenTagged(4, 2);
    TypeNewItem("new");
    fake.messages.Answer(Answer::No);
    LastItem(state, port);
    EXPECT_EQ(ShownAuthors(), "D");
    EXPECT_EQ(Labels(), "4 of 4");
    FirstItem(state, port);
    EXPECT_EQ(ShownAuthors(), "A");
    EXPECT_EQ(Messages(), std::vector<Shown>{kAskSaveItem});
    EXPECT_EQ(Stored().size(), 4u);
}

TEST_F(Navigation, AnEmptyDatabaseShowsABlankNewItem) {
    OpenTagged(0);
    EXPECT_EQ(Labels(), "NEW of 0");
    EXPECT_TRUE(state.IsNewItem);
    FirstItem(state, port);
    LastItem(state, port);
    PreviousItem(state, port);
    EXPECT_EQ(Labels(), "NEW of 0");
    EXPECT_EQ(state.CurrentRecord, 0);
    NextItem(state, port);
    EXPECT_EQ(Messages(), std::vector<Shown>{kFileAtEnd});
}

TEST_F(Navigation, ASaveRefusedByAFullDatabaseKeepsTheNewItem) {
    OpenTagged(2, 0);
    std::filesystem::resize_file(DbName(), static_cast<std::uintmax_t>(kMaxRecords) * kReferenceRecordSize);
    TypeNewItem("new");
    fake.messages.Answer(Answer::Yes);
    NextItem(state, port);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1].caption, "Sorry...");
    EXPECT_EQ(ShownAuthors(), "new");
    EXPECT_TRUE(state.IsNewItem);
    EXPECT_EQ(std::filesystem::file_size(DbName()),
              static_cast<std::uintmax_t>(kMaxRecords) * kReferenceRecordSize);
}

// A file written by another program may hold more records than this one lets a
// database grow to: every record of it is numbered and reached, none is added.
TEST_F(Navigation, AFileBeyond32767RecordsIsNumberedRightThroughout) {
    constexpr long kCount = 40000;
    std::map<long, ReferenceRecord> tagged;
    for (long n : {32766L, 32767L, 32768L, 39996L, 39997L, 39998L, 39999L})
        tagged[n] = testing_support::Tagged(std::to_string(n + 1));
    testing_support::WriteSparseDatabase(DbName(), kCount, tagged);
    state.database = OpenDatabase(DbName());
    ShowRecord(state, port);
    auto goTo = [this](const char* number) {
        fake.dialogs.Next<GoToDialog>([number](GoToDialog& d) { d.ItemNumber(number); });
        GoTo(state, port);
    };
    auto shown = [this] { return ShownAuthors() + " at " + Labels(); };

    LastItem(state, port);
    EXPECT_EQ(shown(), "40000 at 40000 of 40000");
    goTo("32767");
    EXPECT_EQ(shown(), "32767 at 32767 of 40000");
    NextItem(state, port);
    EXPECT_EQ(shown(), "32768 at 32768 of 40000");
    NextItem(state, port);
    EXPECT_EQ(shown(), "32769 at 32769 of 40000");
    PreviousItem(state, port);
    EXPECT_EQ(shown(), "32768 at 32768 of 40000");
    goTo("40000");
    EXPECT_EQ(shown(), "40000 at 40000 of 40000");
    NextItem(state, port);
    EXPECT_EQ(Messages(), std::vector<Shown>{kFileAtEnd});

    // Delete closes the gap behind a record past 32767 and shows the one before it.
    goTo("39998");
    fake.messages.Answer(Answer::Yes);
    DeleteRecord(state, port);
    EXPECT_EQ(shown(), "39997 at 39997 of 39999");
    EXPECT_EQ(FieldText(state.database->ReadRecord(39997).Authors), "39999");

    // Adding stays refused, with the count the file really holds.
    fake.messages.shown.clear();
    TypeNewItem("new");
    EXPECT_EQ(SaveItem(state, port), SaveResult::Refused);
    const Shown refused{
        "The database holds 39999 references; adding 1 would pass 32767, the most a "
        "database may hold.",
        "Sorry...", Buttons::Ok, Icon::Exclamation};
    EXPECT_EQ(Messages(), std::vector<Shown>{refused});
    EXPECT_EQ(state.database->RecordCount(), kCount - 1);
}

TEST_F(Navigation, NewAsksEvenWithoutADatabaseOrItem) {
    fake.messages.Answer(Answer::Cancel);
    New(state, port);
    EXPECT_EQ(Messages(), std::vector<Shown>{kAskSaveFile});
    EXPECT_TRUE(fake.fileNames.requests.empty());

    // Yes creates a one-record database from the blank item, which New then closes.
    fake.messages.Answer(Answer::Yes);
    fake.fileNames.Answer(dir.File("first"));
    New(state, port);
    EXPECT_EQ(testing_support::AuthorsOf(dir.File("first.rdx")), std::vector<std::string>{""});
    EXPECT_FALSE(state.DatabaseOpen());
    EXPECT_EQ(Labels(), "NEW of NONE");
}

TEST_F(Navigation, NewClosesTheDatabaseAndTheListWindow) {
    struct Case {
        Answer answer;
        std::vector<std::string> stored;
    };
    const Case cases[] = {{Answer::No, {"A", "B"}}, {Answer::Yes, {"A", "typed"}}};
    for (const auto& c : cases) {
        Reset();
        OpenTagged(2, 1);
        fake.view.caption = "Refdexor   db.rdx";
        fake.view.boxes[Box::Authors] = "typed";
        fake.messages.Answer(c.answer);
        New(state, port);
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_FALSE(state.DatabaseOpen());
        EXPECT_TRUE(state.IsNewItem);
        EXPECT_EQ(ShownAuthors(), "");
        EXPECT_EQ(Labels(), "NEW of NONE");
        EXPECT_EQ(fake.listWindow.closes, 1);
        EXPECT_EQ(fake.view.caption, "Refdexor   db.rdx");  // keeps the last name
        fake.listWindow.closes = 0;
    }
}

TEST_F(Navigation, NewWithACancelledCreateDialogStillCloses) {
    fake.messages.Answer(Answer::Yes);
    fake.fileNames.Cancel();
    New(state, port);
    EXPECT_FALSE(state.DatabaseOpen());
    EXPECT_EQ(Labels(), "NEW of NONE");
}

TEST_F(Navigation, CanCloseSavesTheNewItemOnYesAndKeepsTheWindowOnCancel) {
    OpenTagged(1);
    EXPECT_TRUE(CanClose(state, port));
    EXPECT_TRUE(Messages().empty());
    struct Case {
        const char* what;
        bool database;
        std::vector<std::optional<std::string>> fileNames;
        Answer answer;
        bool closes;
        std::vector<std::string> stored;  // in db.rdx (with a database) or made.rdx
    } cases[] = {
        {"Yes stores and closes", true, {}, Answer::Yes, true, {"A", "new"}},
        {"No drops and closes", true, {}, Answer::No, true, {"A"}},
        {"Cancel keeps the window", true, {}, Answer::Cancel, false, {"A"}},
        {"Yes creates a database", false, {"made"}, Answer::Yes, true, {"new"}},
        {"a cancelled create keeps the window", false, {std::nullopt}, Answer::Yes, false, {}},
    };
    for (const Case& c : cases) {
        Reset();
        std::filesystem::remove(dir.File("made.rdx"));
        if (c.database) OpenTagged(1);
        TypeNewItem("new");
        fake.messages.Answer(c.answer);
        for (const auto& name : c.fileNames)
            fake.fileNames.Answer(name ? std::optional(dir.File(*name)) : name);
        EXPECT_EQ(CanClose(state, port), c.closes) << c.what;
        const Shown ask{"Do you want to save?", "File has Changed", Buttons::YesNoCancel, Icon::Question};
        EXPECT_EQ(Messages(), std::vector<Shown>{ask}) << c.what;
        std::string file = c.database ? DbName() : dir.File("made.rdx");
        EXPECT_EQ(
            std::filesystem::exists(file) ? testing_support::AuthorsOf(file) : std::vector<std::string>{},
            c.stored)
            << c.what;
        EXPECT_EQ(state.IsNewItem, !c.closes || c.answer == Answer::No) << c.what;
    }
}

TEST(ParseItemNumber, ReadsAWholeNumberAfterLeadingBlanks) {
    struct Case {
        const char* text;
        long number;
    };
    const Case cases[] = {{"3", 3},   {" 3", 3},         {"  12", 12}, {"0", 0},        {"abc", 0},
                          {"12x", 0}, {"", 0},           {"   ", 0},   {"3 ", 0},       {"-2", -2},
                          {"+4", 4},  {"123456", 12345}, {"1e3", 0},   {"32767", 32767}};
    for (const auto& c : cases) EXPECT_EQ(ParseItemNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST_F(Navigation, EscapeNeverAnswersNoToASaveQuestion) {
    struct Case {
        const char* what;
        void (*command)(EditingState&, platform::Port&);
        std::vector<Answer> afterEscape;  // what the user presses once Escape did nothing
        int refused;
        std::vector<std::string> stored;
        bool stillOpen;
    } cases[] = {
        // Every save question has Cancel: Escape is Cancel, nothing is closed or lost.
        {"Previous", PreviousItem, {}, 0, {"A", "B"}, true},
        {"New", New, {}, 0, {"A", "B"}, true},
        {"close", [](EditingState& s, platform::Port& p) { CanClose(s, p); }, {}, 0, {"A", "B"}, true},
    };
    for (const Case& c : cases) {
        Reset();
        OpenTagged(2, 1);
        TypeNewItem("new");
        fake.messages.Dismiss();
        for (Answer answer : c.afterEscape) fake.messages.Answer(answer);
        c.command(state, port);
        EXPECT_EQ(fake.messages.refusedDismissals, c.refused) << c.what;
        EXPECT_EQ(Stored(), c.stored) << c.what;
        EXPECT_EQ(state.DatabaseOpen(), c.stillOpen) << c.what;
        if (c.afterEscape.empty()) {
            EXPECT_EQ(fake.view.Box(Box::Authors), "new") << c.what;
        }
    }
}

TEST_F(Navigation, GoToTakesAsManyDigitsAsTheCountHas) {
    for (long count : {5L, 99999L, 123456L}) {
        Reset();
        testing_support::WriteSparseDatabase(DbName(), count, {{count - 1, testing_support::Tagged("last")}});
        state.database = OpenDatabase(DbName());
        ShowRecord(state, port);
        std::string number = std::to_string(count);
        std::size_t length = 0;
        fake.dialogs.Next<GoToDialog>([&](GoToDialog& d) {
            length = d.NumberLength();
            d.ItemNumber(number);
        });
        GoTo(state, port);
        EXPECT_EQ(length, std::max<std::size_t>(5, number.size()));
        EXPECT_EQ(ShownAuthors() + " at " + Labels(), "last at " + number + " of " + number);
    }
}

TEST_F(Navigation, GoToShowsTheCountAndMovesToTheChosenRecord) {
    OpenTagged(5, 0);
    std::string countText;
    fake.dialogs.Next<GoToDialog>([&](GoToDialog& d) {
        countText = d.CountText();
        d.ItemNumber(" 3");
    });
    GoTo(state, port);
    EXPECT_EQ(countText, "5");
    EXPECT_EQ(ShownAuthors(), "C");
    EXPECT_EQ(Labels(), "3 of 5");

    fake.dialogs.Next<GoToDialog>([](GoToDialog& d) { d.LastItem(); });
    GoTo(state, port);
    EXPECT_EQ(ShownAuthors(), "E");
    fake.dialogs.Next<GoToDialog>([](GoToDialog& d) { d.FirstItem(); });
    GoTo(state, port);
    EXPECT_EQ(ShownAuthors(), "A");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Navigation, GoToOutOfBoundsKeepsTheDialogOpen) {
    OpenTagged(5, 1);
    bool stillOpen = true;
    fake.dialogs.Next<GoToDialog>([&](GoToDialog& d) {
        for (const char* text : {"0", "abc", "12x", "6", "-1", ""}) d.ItemNumber(text);
        stillOpen = !d.Closed();
        d.ItemNumber("5");
    });
    GoTo(state, port);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Messages(), std::vector<Shown>(6, kOutOfBounds));
    EXPECT_EQ(ShownAuthors(), "E");
}

TEST_F(Navigation, GoToCancelChangesNothing) {
    OpenTagged(5, 1);
    TypeNewItem("new");
    fake.dialogs.Next<GoToDialog>([](GoToDialog& d) { d.Cancel(); });
    GoTo(state, port);
    EXPECT_EQ(ShownAuthors(), "new");
    EXPECT_TRUE(state.IsNewItem);
    EXPECT_EQ(state.CurrentRecord, 1);
}

TEST_F(Navigation, GoToAsksAboutANewItem) {
    // Last Item counts after the save, so the saved item is the one shown.
    OpenTagged(3, 0);
    TypeNewItem("new");
    fake.messages.Answer(Answer::Yes);
    fake.dialogs.Next<GoToDialog>([](GoToDialog& d) { d.LastItem(); });
    GoTo(state, port);
    EXPECT_EQ(Messages(), std::vector<Shown>{kAskSaveItem});
    EXPECT_EQ(ShownAuthors(), "new");
    EXPECT_EQ(Labels(), "4 of 4");

    // The item number is checked against the count before the save: 4 of 4 is out of
    // bounds while the new item is not stored.
    TypeNewItem("second");
    fake.messages.shown.clear();
    fake.messages.Answer(Answer::No);
    fake.dialogs.Next<GoToDialog>([](GoToDialog& d) {
        d.ItemNumber("5");
        d.ItemNumber("2");
    });
    GoTo(state, port);
    EXPECT_EQ(Messages(), (std::vector<Shown>{kOutOfBounds, kAskSaveItem}));
    EXPECT_EQ(ShownAuthors(), "B");
    EXPECT_EQ(Stored().size(), 4u);
}
