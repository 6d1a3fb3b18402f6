/*
 * Drives the style editor through a fake port and checks what reaches the style file, the style
 * box and the state. A test queues a script for the next StyleEditorDialog, then calls EditStyle
 * or StyleBoxChanged, and the script plays the user by taking SetUpValues, changing the copy and
 * calling Save or Cancel. The script must be queued before the call that opens the dialog. Results
 * are read back from the file on disk, so a save that changed memory alone would fail.
 * NumberBoxValue is tested directly, without the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "StyleFixture.h"
#include "record/FixedText.h"
#include "styles/StyleBox.h"
#include "styles/StyleEditor.h"

using namespace styles;
using record::FieldText;
using style_testing::MakeStyle;
using style_testing::ReadStyleFile;
using style_testing::StyleNames;

using Names = std::vector<std::string>;

namespace {

// Starts a test with three styles in file order: Lancet is 0, DEFAULT is 1 and Cell is 2. The box
// sorts them after NEW STYLE, so Lancet sits at entry 3 and keeps style number 0. Entry positions
// and style numbers must not be mixed up in the tests.
struct EditorFixture : style_testing::StyleFixture {
    void SetUp() override {
        // UseStyles leaves CurrentStyle at 0, which is Lancet, although loading selects DEFAULT in
        // the box.
        UseStyles(
            {MakeStyle({.name = "Lancet"}), MakeStyle({.name = "DEFAULT"}), MakeStyle({.name = "Cell"})});
        // Dropping what was shown while loading lets a test compare the whole message log with its
        // own messages.
        fake.messages.shown.clear();
    }
    // Entry 0 is NEW STYLE, and choosing it opens the editor at once, so a dialog script has to be
    // queued first.
    void ChooseNewStyle() { StyleBoxChanged(state, port, 0); }
    // Reads the file afresh at each call, past the open styleFile in the state.
    std::vector<StyleRecord> Stored() const { return ReadStyleFile(kStyleFileName); }
};

}  // namespace

TEST_F(EditorFixture, WithNoStyleChosenTheEditorIsRefused) {
    state.CurrentStyle = kNoStyle;
    EditStyle(state, port);
    EXPECT_EQ(fake.MessageLog(), Names{"Must Choose a Style First!|Sorry..."});
    style_testing::ExpectPlainNotices(fake.messages);
    // The refusal comes before a dialog is opened, so no script is queued here.
    EXPECT_EQ(fake.dialogs.runs, 0);
}

// The expectations sit inside the script and run only when the dialog opens. The count of runs at
// the end is what proves that they were reached.
TEST_F(EditorFixture, ANewStyleStartsFromTheInitialControls) {
    fake.dialogs.Next<StyleEditorDialog>([](StyleEditorDialog& d) {
        styles::StyleEditorValues v = d.SetUpValues();
        EXPECT_EQ(v.StyleName, "");
        // A form of 0 means that no button of the group is checked, which differs from the stored
        // form 1.
        EXPECT_EQ(v.FirstAuthorForm, 0);
        EXPECT_EQ(v.MiddleAuthorForm, 0);
        EXPECT_EQ(v.LastAuthorForm, 0);
        EXPECT_EQ(v.LastAuthorJoiner, Joiner::None);
        // The number boxes hold text, so the initial 3 is compared as a string and becomes a
        // number only on saving.
        EXPECT_EQ(v.EtAlAfter, "3");
        EXPECT_EQ(v.EtAlText, "et. al.");
        EXPECT_EQ(v.EtAlIfMoreThan, "3");
        EXPECT_EQ(v.Journal, Pick::None);
        EXPECT_EQ(v.Year, Pick::None);
        EXPECT_EQ(v.Pages, Pick::None);
        EXPECT_FALSE(v.Periods);
        EXPECT_EQ(v.Descriptor, "A.T J Y;V:P");
        EXPECT_EQ(v.BookDescriptor, "");
        EXPECT_EQ(v.InTextStyle, "Ae,Y");
    });
    ChooseNewStyle();
    EXPECT_EQ(fake.dialogs.runs, 1);
}

TEST_F(EditorFixture, SavingANewStyleAppendsItAndSortsItIntoTheBox) {
    fake.dialogs.Next<StyleEditorDialog>([](StyleEditorDialog& d) {
        styles::StyleEditorValues v = d.SetUpValues();
        v.StyleName = "Lancet 2";
        v.FirstAuthorForm = v.MiddleAuthorForm = v.LastAuthorForm = 1;
        // The joiner has no field of its own in the record and is kept in the signs of the author
        // forms. Ampersand makes both the middle and the last form negative, so button 1 is stored
        // as -1 in each.
        v.LastAuthorJoiner = Joiner::Ampersand;
        v.Journal = Pick::Second;
        // Periods is stored as the sign of JournalForm and the pick as its size, so Second with
        // periods becomes -2.
        v.Periods = true;
        v.Year = Pick::First;
        v.Pages = Pick::First;
        d.Save(v);
    });
    ChooseNewStyle();
    auto stored = Stored();
    // The test stops here if the count is wrong, because stored[3] below would lie outside the
    // vector.
    ASSERT_EQ(stored.size(), 4u);
    const StyleRecord& s = stored[3];
    EXPECT_EQ(FieldText(s.StyleName), "Lancet 2");
    EXPECT_EQ(s.FirstAuthorForm, 1);
    EXPECT_EQ(s.MiddleAuthorForm, -1);
    EXPECT_EQ(s.LastAuthorForm, -1);
    EXPECT_EQ(s.EtAlAfter, 3);
    EXPECT_EQ(s.EtAlIfMoreThan, 3);
    EXPECT_EQ(FieldText(s.EtAlText), "et. al.");
    EXPECT_EQ(s.JournalForm, -2);
    EXPECT_EQ(s.YearForm, 1);
    EXPECT_EQ(s.PagesForm, 1);
    // The descriptor box holds the default pattern alone, without trailing blanks.
    EXPECT_EQ(FieldText(s.Descriptor), "A.T J Y;V:P");
    EXPECT_EQ(FieldText(s.BookDescriptor), "");
    EXPECT_EQ(FieldText(s.InTextStyle), "Ae,Y");

    // The parentheses around Names keep the commas in its braces from being read as separate macro
    // arguments.
    EXPECT_EQ(StyleNames(fake.view.styleBox), (Names{"NEW STYLE", "Cell", "DEFAULT", "Lancet", "Lancet 2"}));
    EXPECT_EQ(fake.view.styleSelection, 4);
    // The new style is number 3 because three styles were stored before it. It also sorts last,
    // after Lancet, so it stands at entry 4 with item data 3.
    EXPECT_EQ(fake.view.styleBox[4].itemData, 3);
    EXPECT_EQ(state.CurrentStyle, 3);
}

// The values go back as SetUpValues gave them, apart from the name, so the author groups are still
// 0 and the picks still None. Saving has to turn these into forms that can be stored.
TEST_F(EditorFixture, ANewStyleSavedWithoutCheckedButtonsStoresFormOne) {
    fake.dialogs.Next<StyleEditorDialog>([](StyleEditorDialog& d) {
        styles::StyleEditorValues v = d.SetUpValues();
        v.StyleName = "Bare";
        d.Save(v);
    });
    ChooseNewStyle();
    const StyleRecord s = Stored().back();
    EXPECT_EQ(s.FirstAuthorForm, 1);
    EXPECT_EQ(s.MiddleAuthorForm, 1);
    EXPECT_EQ(s.LastAuthorForm, 1);  // no joiner button: no joiner
    // The table's rules for unchecked pairs: the second button's value.
    EXPECT_EQ(s.JournalForm, 2);
    EXPECT_EQ(s.YearForm, 2);
    EXPECT_EQ(s.PagesForm, 2);
}

// Names need not be unique. A save makes the new style current, and choosing NEW STYLE again must
// start another record instead of overwriting the first Twin.
TEST_F(EditorFixture, SavingNewStyleTwiceAppendsTwoStyles) {
    for (int i = 0; i < 2; ++i) {
        // One script is queued for one opening of the dialog, so the queueing belongs inside the
        // loop.
        fake.dialogs.Next<StyleEditorDialog>([](StyleEditorDialog& d) {
            styles::StyleEditorValues v = d.SetUpValues();
            v.StyleName = "Twin";
            d.Save(v);
        });
        ChooseNewStyle();
    }
    ASSERT_EQ(Stored().size(), 5u);
    EXPECT_EQ(StyleNames(fake.view.styleBox),
              (Names{"NEW STYLE", "Cell", "DEFAULT", "Lancet", "Twin", "Twin"}));
    // Equal names keep file order, so Twin number 3 comes before Twin number 4 and the selection
    // ends on the later one at entry 5.
    EXPECT_EQ(fake.view.styleBox[4].itemData, 3);
    EXPECT_EQ(fake.view.styleBox[5].itemData, 4);
    EXPECT_EQ(fake.view.styleSelection, 5);
}

TEST_F(EditorFixture, TheSetUpShowsTheChosenStyle) {
    // The file is replaced after the box was loaded, so the editor can show these values only by
    // reading the record when it opens. Almost every field differs from the defaults of MakeStyle,
    // which keeps a default from passing for a value that was read.
    style_testing::WriteStyleFile(kStyleFileName, {MakeStyle({.name = "Lancet",
                                                              .first = 4,
                                                              .middle = 6,
                                                              .last = -5,
                                                              .etAlAfter = -4,
                                                              .etAlIfMoreThan = 12,
                                                              .etAlText = "et al",
                                                              .journal = -1,
                                                              .year = 2,
                                                              .pages = 1,
                                                              .descriptor = "A T",
                                                              .book = "A. T. J",
                                                              .inText = "A,Y"})});
    state.CurrentStyle = 0;
    fake.dialogs.Next<StyleEditorDialog>([](StyleEditorDialog& d) {
        styles::StyleEditorValues v = d.SetUpValues();
        EXPECT_EQ(v.StyleName, "Lancet");
        EXPECT_EQ(v.FirstAuthorForm, 4);
        EXPECT_EQ(v.MiddleAuthorForm, 6);
        // The stored last form -5 splits into button 5 and a joiner. The joiner is And because the
        // middle form 6 is positive; with Ampersand the middle form would be negative too.
        EXPECT_EQ(v.LastAuthorForm, 5);
        EXPECT_EQ(v.LastAuthorJoiner, Joiner::And);
        EXPECT_EQ(v.EtAlAfter, "-4");  // shown signed
        EXPECT_EQ(v.EtAlIfMoreThan, "12");
        EXPECT_EQ(v.EtAlText, "et al");
        // The stored -1 splits the same way, into the first pick and checked periods.
        EXPECT_EQ(v.Journal, Pick::First);
        EXPECT_TRUE(v.Periods);
        EXPECT_EQ(v.Year, Pick::Second);
        EXPECT_EQ(v.Pages, Pick::First);
        EXPECT_EQ(v.Descriptor, "A T");
        EXPECT_EQ(v.BookDescriptor, "A. T. J");
        EXPECT_EQ(v.InTextStyle, "A,Y");
    });
    EditStyle(state, port);
    EXPECT_EQ(fake.dialogs.runs, 1);
}

// A rename changes the text of the entry but does not sort the box again. Annals would sort before
// Cell, yet it stays at entry 3, so the selection and the item data remain valid.
TEST_F(EditorFixture, SavingAChosenStyleOverwritesItAndRenamesItsEntryInPlace) {
    StyleBoxChanged(state, port, 3);  // Lancet, style 0
    fake.dialogs.Next<StyleEditorDialog>([](StyleEditorDialog& d) {
        styles::StyleEditorValues v = d.SetUpValues();
        v.StyleName = "Annals";
        d.Save(v);
    });
    EditStyle(state, port);
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(FieldText(stored[0].StyleName), "Annals");
    EXPECT_EQ(StyleNames(fake.view.styleBox), (Names{"NEW STYLE", "Cell", "DEFAULT", "Annals"}));
    EXPECT_EQ(fake.view.styleSelection, 3);
    EXPECT_EQ(fake.view.styleBox[3].itemData, 0);
    EXPECT_EQ(state.CurrentStyle, 0);
}

// Showing a style and saving it untouched must be lossless. The negative forms exercise the split
// into button and sign and the joining of the two again, here with Ampersand, since middle and
// last are both negative.
TEST_F(EditorFixture, SavingUnchangedKeepsEveryField) {
    StyleRecord original = MakeStyle({.name = "Lancet",
                                      .first = 3,
                                      .middle = -2,
                                      .last = -6,
                                      .etAlAfter = -4,
                                      .journal = -2,
                                      .year = 1,
                                      .pages = 1,
                                      .book = "B"});
    style_testing::WriteStyleFile(kStyleFileName, {original});
    state.CurrentStyle = 0;
    // The second round starts from what the first one wrote, so a value that changes a little at
    // each save would also be caught.
    for (int i = 0; i < 2; ++i) {
        fake.dialogs.Next<StyleEditorDialog>([](StyleEditorDialog& d) { d.Save(d.SetUpValues()); });
        EditStyle(state, port);
    }
    const StyleRecord s = Stored()[0];
    // Comparing raw bytes also covers those after the end of each text, which FieldText would not
    // show.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&s), sizeof s),
              std::string(reinterpret_cast<const char*>(&original), sizeof original));
}

// An existing style may hold a form that no button stands for. It is shown as 0, and saving with 0
// keeps the stored form, whereas a new style saved with 0 gets form 1. For the last author, -9
// shows no button but still shows And, and comes back as -9.
TEST_F(EditorFixture, AFormOutsideTheButtonsKeepsItsValueAndTheJoinerItsSign) {
    style_testing::WriteStyleFile(kStyleFileName,
                                  {MakeStyle({.name = "Odd", .first = 0, .middle = 9, .last = -9})});
    state.CurrentStyle = 0;
    fake.dialogs.Next<StyleEditorDialog>([](StyleEditorDialog& d) {
        styles::StyleEditorValues v = d.SetUpValues();
        EXPECT_EQ(v.FirstAuthorForm, 0);
        EXPECT_EQ(v.LastAuthorForm, 0);
        EXPECT_EQ(v.LastAuthorJoiner, Joiner::And);
        d.Save(v);
    });
    EditStyle(state, port);
    const StyleRecord s = Stored()[0];
    EXPECT_EQ(s.FirstAuthorForm, 0);
    EXPECT_EQ(s.MiddleAuthorForm, 9);
    EXPECT_EQ(s.LastAuthorForm, -9);
}

// Texts longer than their fields are cut on saving and not refused. The limits are 40 characters
// for the name, 10 for the et al. text, 30 for each descriptor and 8 for the in-text style.
TEST_F(EditorFixture, SaveTakesOnlyWhatTheFieldsHold) {
    fake.dialogs.Next<StyleEditorDialog>([](StyleEditorDialog& d) {
        styles::StyleEditorValues v = d.SetUpValues();
        v.StyleName = std::string(60, 'n');
        v.EtAlText = "et alii and more";
        v.EtAlAfter = "  7";
        // Only three characters count in a number box, so 1234 is read as 123.
        v.EtAlIfMoreThan = "1234";
        v.Descriptor = std::string(40, 'd');
        // One character over the limit of 30 tests the exact edge.
        v.BookDescriptor = std::string(31, 'b');
        v.InTextStyle = "Ae, Y and more";
        d.Save(v);
    });
    ChooseNewStyle();
    const StyleRecord s = Stored().back();
    EXPECT_EQ(FieldText(s.StyleName), std::string(40, 'n'));
    EXPECT_EQ(FieldText(s.EtAlText), "et alii an");
    EXPECT_EQ(s.EtAlAfter, 7);
    EXPECT_EQ(s.EtAlIfMoreThan, 123);
    EXPECT_EQ(FieldText(s.Descriptor), std::string(30, 'd'));
    EXPECT_EQ(FieldText(s.BookDescriptor), std::string(30, 'b'));
    EXPECT_EQ(FieldText(s.InTextStyle), "Ae, Y an");
}

// Leading blanks count towards the three characters, so three blanks and a 5 give 0, while a blank
// and 12 give 12. Reading stops at the first character that is not a digit, so 12x gives 12, and
// text without a number gives 0.
TEST(NumberBoxValue, ReadsTheNumberInTheFirstThreeCharacters) {
    struct {
        const char* text;
        int value;
    } cases[] = {{"3", 3},   {" 12", 12},  {"   5", 0}, {"abc", 0},    {"", 0},
                 {"-4", -4}, {"999", 999}, {"12x", 12}, {"1234", 123}, {"+7", 7}};
    // The text is added to the failure message because the loop would otherwise not tell which
    // case failed.
    for (const auto& c : cases) EXPECT_EQ(NumberBoxValue(c.text), c.value) << c.text;
}

TEST_F(EditorFixture, CancelWritesNothing) {
    StyleBoxChanged(state, port, 3);
    // This is a copy, so it keeps the names as they were before the dialog ran.
    auto before = fake.view.styleBox;
    fake.dialogs.Next<StyleEditorDialog>([](StyleEditorDialog& d) {
        styles::StyleEditorValues v = d.SetUpValues();
        // The changed values are a local copy and reach the record only through Save.
        v.StyleName = "Changed";
        d.Cancel();
    });
    EditStyle(state, port);
    EXPECT_EQ(FieldText(Stored()[0].StyleName), "Lancet");
    EXPECT_EQ(StyleNames(fake.view.styleBox), StyleNames(before));
}

// Style numbers run from 0 to 998, because 999 is the item data of NEW STYLE. A file of 999 styles
// has used them all, so a new style is refused before the editor opens.
TEST_F(EditorFixture, AFullStyleFileRefusesANewStyle) {
    std::vector<StyleRecord> full(999, MakeStyle({.name = "s"}));
    style_testing::WriteStyleFile(kStyleFileName, full);
    state.CurrentStyle = kNewStyle;
    EditStyle(state, port);
    EXPECT_EQ(fake.MessageLog(),
              Names{"The style file is full: it holds 999 styles, the most it may hold.|Sorry..."});
    EXPECT_EQ(fake.dialogs.runs, 0);
    EXPECT_EQ(Stored().size(), 999u);
    // Changing a style of a full file still works.
    state.CurrentStyle = 998;
    fake.dialogs.Next<StyleEditorDialog>([](StyleEditorDialog& d) {
        styles::StyleEditorValues v = d.SetUpValues();
        v.StyleName = "last";
        d.Save(v);
    });
    EditStyle(state, port);
    EXPECT_EQ(FieldText(Stored()[998].StyleName), "last");
}

// The room for a new style is checked again on saving, since the check at opening can be out of
// date by then. The script fills the file while the dialog is open, then saves.
TEST_F(EditorFixture, AFileFilledWhileTheEditorWasOpenRefusesTheSave) {
    state.CurrentStyle = kNewStyle;
    fake.dialogs.Next<StyleEditorDialog>([](StyleEditorDialog& d) {
        std::vector<StyleRecord> full(999, MakeStyle({.name = "s"}));
        style_testing::WriteStyleFile(kStyleFileName, full);
        d.Save(d.SetUpValues());
    });
    EditStyle(state, port);
    EXPECT_EQ(Stored().size(), 999u);
    EXPECT_EQ(fake.messages.shown.size(), 1u);
    // After the refusal the state still stands for a new style, and the file gained no record.
    EXPECT_EQ(state.CurrentStyle, kNewStyle);
}
