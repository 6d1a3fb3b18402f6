// The CSL styles of the style box: chosen in the dialog, remembered between runs, and
// used by Export to Reference Note and the in-text citations, with the clipboard's
// plain text and HTML.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakeSettings.h"
#include "RunProgram.h"
#include "StyleFixture.h"
#include "core/EditingCommands.h"
#include "csl/CslStyles.h"
#include "styles/CslStyleChoice.h"
#include "styles/CslStylesDialog.h"
#include "styles/ExportCommands.h"
#include "styles/InTextCitation.h"
#include "styles/StyleBox.h"
#include "styles/StyleEditor.h"
#include "styles/StyleMemory.h"

using namespace styles;
using style_testing::MakeStyle;
using style_testing::StyleNames;
using testing_support::MakeRecord;
using testing_support::ReadBytes;

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Stands in for the folder of installed styles, so the tests do not depend on what the machine
// has.
const fs::path kStyles = fs::path(REFDEX_TEST_DATA_DIR) / "csl" / "styles";

// Gives state two style records, two CSL folders and one shown reference. The settings object is
// shared by every StyleState a test makes, so a second state on it behaves like the program's next
// run.
struct CslChoiceFixture : style_testing::StyleFixture {
    void SetUp() override {
        // The first folder is the user's own and does not exist until a test creates it; the
        // second holds the styles that count as installed.
        state.cslFolders = {dir.Path() / "own", kStyles};
        state.settings = &settings;
        UseStyles({MakeStyle({.name = "DEFAULT"}), MakeStyle({.name = "Lancet"})});
        ShowStored(MakeRecord({.authors = "Smith JM, Jones AB",
                               .title = "Effects of light",
                               .journal = "J Biol Chem",
                               .year = "1990",
                               .volume = "265",
                               .issue = "1",
                               .pages = "1234-9"}));
    }
    // Ticks the styles whose title or id holds `search`, one after the other, and presses OK.
    void Choose(const std::vector<std::string>& searches) {
        // The handler has to be queued before ChooseCslStyles runs, because the dialog is answered
        // while that call is under way.
        fake.dialogs.Next<CslStylesDialog>([searches](CslStylesDialog& dialog) {
            for (const std::string& search : searches) {
                dialog.Search(search);
                // Only a search with a single match makes front() the style that was meant. A
                // failed ASSERT leaves just this lambda, so Ok is then not pressed and the test
                // itself goes on.
                ASSERT_EQ(dialog.Shown().size(), 1u) << search;
                dialog.SetChosen(*dialog.Shown().front(), true);
            }
            dialog.Ok();
        });
        ChooseCslStyles(state, port);
    }
    // Finds an entry by its exact name, so "Lancet" and "The Lancet" stay apart, and gives -1 when
    // there is none. It looks in the box of state: an index passed on to another run fits only
    // while both boxes list the same entries.
    int EntryNamed(const std::string& name) {
        for (std::size_t n = 0; n < state.styleBox.size(); ++n)
            if (state.styleBox[n].name == name) return static_cast<int>(n);
        return -1;
    }
    // The style box of the program's next run, on the same settings.
    void NextRun(StyleState& next) {
        // Only the folders and the settings are handed over. Whatever else the next run knows it
        // must have read from the settings, which is what the tests want to prove.
        next.cslFolders = state.cslFolders;
        next.settings = &settings;
    }
    // Reads the choice back through a fresh state, so a value held only in the memory of state
    // cannot pass for a remembered one.
    StyleChoiceMemory Remembered() {
        StyleState next;
        NextRun(next);
        return RecallStyleChoice(next);
    }
    fake::Settings settings;
};

TEST_F(CslChoiceFixture, TheDialogListsEveryStyleByTitleAndSearchesAsTheUserTypes) {
    fs::create_directories(dir.Path() / "own");
    testing_support::WriteBytes(dir.File("own/mine.csl"),
                                "<style xmlns=\"http://purl.org/net/xbiblio/csl\"><info><title>My "
                                "Journal</title></info></style>");
    CslStylesDialog dialog(state);
    // The style just written to the own folder and ten from kStyles.
    EXPECT_EQ(dialog.StyleCount(), 11u);
    EXPECT_EQ(dialog.CountText(), "11 of 11 styles");
    // The capitals show that case does not matter in a search; the matches below are compared by
    // id.
    dialog.Search("VANCOUVER");
    Names shown;
    for (const csl::StyleInfo* style : dialog.Shown()) shown.push_back(style->id);
    EXPECT_EQ(shown, (Names{"springer-vancouver-brackets", "vancouver"}));
    EXPECT_EQ(dialog.CountText(), "2 of 11 styles");
    dialog.Search("my journal");
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(dialog.Shown().front()->id, "mine");
    // An empty search takes the filter away again and does not mean "no match".
    dialog.Search("");
    EXPECT_EQ(dialog.Shown().size(), 11u);
}

TEST_F(CslChoiceFixture, TheChosenStylesFollowTheStyleRecordsAndAreRememberedBetweenRuns) {
    // The two are ticked against the alphabet. They appear in the box in that same order, so the
    // box follows the choice and does not sort it.
    Choose({"the lancet", "heilberufe"});
    EXPECT_EQ(StyleNames(fake.view.styleBox),
              (Names{"NEW STYLE", "DEFAULT", "Lancet", "The Lancet", "HeilberufeScience (Deutsch)"}));
    // The three parts are the chosen CSL ids, the selected CSL style and the selected style
    // record. At most one of the last two is filled: here DEFAULT is still selected, and after The
    // Lancet is picked the record name is empty.
    EXPECT_EQ(Remembered(), (StyleChoiceMemory{{"the-lancet", "heilberufescience"}, "", "DEFAULT"}));

    StyleBoxChanged(state, port, EntryNamed("The Lancet"));
    EXPECT_TRUE(IsCslStyle(state.CurrentStyle));
    EXPECT_EQ(Remembered(), (StyleChoiceMemory{{"the-lancet", "heilberufescience"}, "the-lancet", ""}));

    // The next run offers them again, with the one selected last selected.
    StyleState next;
    NextRun(next);
    LoadStyleBox(next, port);
    EXPECT_EQ(StyleNames(fake.view.styleBox),
              (Names{"NEW STYLE", "DEFAULT", "Lancet", "The Lancet", "HeilberufeScience (Deutsch)"}));
    // The box index counts every entry: NEW STYLE is 0, the records DEFAULT and Lancet are 1 and
    // 2, and the first CSL style is 3.
    EXPECT_EQ(next.styleBoxSelection, 3);
    ASSERT_TRUE(next.currentCsl);
    EXPECT_EQ(next.currentCsl->style.id, "the-lancet");

    // A style record chosen in the box is not a CSL style remembered.
    StyleBoxChanged(next, port, EntryNamed("Lancet"));
    EXPECT_FALSE(next.currentCsl);
    EXPECT_EQ(Remembered(), (StyleChoiceMemory{{"the-lancet", "heilberufescience"}, "", "Lancet"}));
}

TEST_F(CslChoiceFixture, TheStyleRecordSelectedLastIsSelectedInTheNextRun) {
    StyleBoxChanged(state, port, EntryNamed("Lancet"));
    StyleState next;
    NextRun(next);
    LoadStyleBox(next, port);
    EXPECT_EQ(next.styleBox[next.styleBoxSelection].name, "Lancet");
    EXPECT_EQ(fake.view.styleSelection, next.styleBoxSelection);
    // CurrentStyle counts style records only, without NEW STYLE, so Lancet is 1 here although its
    // place in the box is 2.
    EXPECT_EQ(next.CurrentStyle, 1);

    // A style since renamed or removed leaves DEFAULT chosen, as in a first run.
    settings.values["styles/selectedStyle"] = {"Gone Away"};
    // A third state is needed because next has already loaded its box and holds Lancet as its
    // selection.
    StyleState after;
    NextRun(after);
    LoadStyleBox(after, port);
    EXPECT_EQ(after.styleBox[after.styleBoxSelection].name, "DEFAULT");
}

TEST_F(CslChoiceFixture, AStyleSavedInTheEditorUnderANewNameIsSelectedInTheNextRun) {
    struct Case {
        const char* what;
        std::string entry;  // chosen in the box before the editor opens
        std::string savedAs;
    } cases[] = {
        {"renamed", "Lancet", "Annals"},
        {"new", "NEW STYLE", "Mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes the two records anew for each case, since the first round renames Lancet.
        UseStyles({MakeStyle({.name = "DEFAULT"}), MakeStyle({.name = "Lancet"})});
        // Queued before the box changes, because choosing NEW STYLE runs the editor within that
        // very call.
        fake.dialogs.Next<StyleEditorDialog>([&c](StyleEditorDialog& dialog) {
            // Starts from the values the editor opened with, so the name is the only thing that
            // differs.
            StyleEditorValues values = dialog.SetUpValues();
            values.StyleName = c.savedAs;
            dialog.Save(values);
        });
        // NEW STYLE opens the editor by itself.
        StyleBoxChanged(state, port, EntryNamed(c.entry));
        // A record opens no editor when it is chosen, so it needs this call. For NEW STYLE it
        // would open a second editor with no handler queued for it.
        if (c.entry != kNewStyleEntry) EditStyle(state, port);
        EXPECT_EQ(Remembered().selectedStyle, c.savedAs);
        StyleState next;
        NextRun(next);
        LoadStyleBox(next, port);
        EXPECT_EQ(next.styleBox[next.styleBoxSelection].name, c.savedAs);
    }
}

TEST_F(CslChoiceFixture, TheChoiceOfTheEarlierFileIsTakenOnceIntoTheSettings) {
    state.oldCslSettingsFile = dir.File("csl-styles");
    // The mixed line ends are intended: the ids must come out the same from "\r\n" and "\n" lines.
    testing_support::WriteBytes(state.oldCslSettingsFile,
                                "chosen the-lancet\r\nchosen nature\nselected nature\n");
    LoadStyleBox(state, port);
    EXPECT_EQ(StyleNames(fake.view.styleBox),
              (Names{"NEW STYLE", "DEFAULT", "Lancet", "The Lancet", "Nature"}));
    EXPECT_EQ(state.styleBox[state.styleBoxSelection].name, "Nature");
    EXPECT_EQ(settings.values["styles/chosenCsl"], (Names{"the-lancet", "nature"}));

    // From then on the settings decide, even with nothing chosen.
    SetChosenCslStyles(state, port, {});
    StyleState next;
    NextRun(next);
    // The next run is given the old file's path as well, so the empty choice is tested against it.
    next.oldCslSettingsFile = state.oldCslSettingsFile;
    LoadStyleBox(next, port);
    EXPECT_EQ(StyleNames(fake.view.styleBox), (Names{"NEW STYLE", "DEFAULT", "Lancet"}));
}

TEST_F(CslChoiceFixture, SettingsThatCannotBeWrittenAreToldOnceAndTheChoiceHolds) {
    settings.writable = false;
    Choose({"the lancet"});
    StyleBoxChanged(state, port, EntryNamed("The Lancet"));
    StyleBoxChanged(state, port, EntryNamed("Lancet"));
    // Three changes were made, one in the dialog and two in the box, and each had something to
    // remember, yet only one message appears.
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_NE(fake.messages.shown[0].text.find("cannot be remembered"), std::string::npos);
    EXPECT_EQ(StyleNames(fake.view.styleBox), (Names{"NEW STYLE", "DEFAULT", "Lancet", "The Lancet"}));
    // The failed writes do not undo the choice in the running program: Lancet, record 1, is
    // selected.
    EXPECT_EQ(state.CurrentStyle, 1);
}

TEST_F(CslChoiceFixture, AStyleNoLongerChosenOrInstalledIsNoLongerOffered) {
    Choose({"the lancet"});
    StyleBoxChanged(state, port, EntryNamed("The Lancet"));
    // Unticked in the dialog: the box has no style chosen.
    fake.dialogs.Next<CslStylesDialog>([](CslStylesDialog& dialog) {
        dialog.Search("lancet");
        // Takes away the very style that is selected, so the box cannot simply keep its selection.
        dialog.SetChosen(*dialog.Shown().front(), false);
        dialog.Ok();
    });
    ChooseCslStyles(state, port);
    EXPECT_EQ(StyleNames(fake.view.styleBox), (Names{"NEW STYLE", "DEFAULT", "Lancet"}));
    // The selection does not move to a neighbour or back to DEFAULT. With no style, commands that
    // need one are refused until the user picks again.
    EXPECT_EQ(state.CurrentStyle, kNoStyle);
    EXPECT_TRUE(RefuseWithoutStyle(state, port.messages));

    // Written straight into the settings, as if the style had been removed between runs. The
    // unknown id is passed over and Nature after it is still offered; the lost selection falls
    // back to DEFAULT, unlike the unticking above.
    settings.values["styles/chosenCsl"] = {"gone-away", "nature"};
    settings.values["styles/selectedCsl"] = {"gone-away"};
    LoadStyleBox(state, port);
    EXPECT_EQ(StyleNames(fake.view.styleBox), (Names{"NEW STYLE", "DEFAULT", "Lancet", "Nature"}));
    EXPECT_EQ(state.styleBox[state.styleBoxSelection].name, "DEFAULT");
}

TEST_F(CslChoiceFixture, AMachineWithoutStylesSaysWhereTheyComeFrom) {
    // The own folder was never created in this test, so with this one missing too there is no
    // style at all. The message then takes the place of the dialog.
    state.cslFolders.installed = dir.Path() / "none";
    ChooseCslStyles(state, port);
    EXPECT_EQ(fake.dialogs.runs, 0);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_NE(fake.messages.shown[0].text.find("Debian package citation-style-language-styles"),
              std::string::npos);
}

TEST_F(CslChoiceFixture, ExportAndCitationsWriteInTheChosenStyleWithTheClipboardsHtml) {
    if (!testing_support::OnPath("pandoc"))
        GTEST_SKIP() << "pandoc is not installed (./build.sh installs it)";
    Choose({"American Psychological"});
    StyleBoxChanged(state, port, EntryNamed("American Psychological Association 7th edition"));
    ASSERT_TRUE(ExportReferenceNote(state, editing, port));
    // ANSI: the en dash is 0x96.
    const std::string apa =
        "Smith, J. M., & Jones, A. B. (1990). Effects of light. J Biol Chem, 265(1), 1234\x96"
        "1239.";
    // The stored pages "1234-9" come out as a full range, 1234 to 1239, and the initials are
    // spaced and dotted as the style wants them.
    EXPECT_EQ(state.LastFormattedText, apa);
    EXPECT_EQ(fake.clipboard.text, apa);
    // The HTML escapes the ampersand and marks the italics, but keeps the dash as the same single
    // byte. The literal is broken after \x96 because a hex escape would otherwise take in the
    // digits that follow it.
    EXPECT_EQ(
        fake.clipboard.html,
        "Smith, J. M., &amp; Jones, A. B. (1990). Effects of light. <em>J Biol Chem</em>, <em>265</em>(1), "
        "1234\x96"
        "1239.");

    // The same style gives two citation forms: all of it in parentheses, or the authors in the
    // sentence with only the year in parentheses.
    InTextAuthorYear(state, editing, port);
    EXPECT_EQ(fake.clipboard.text, "(Smith & Jones, 1990)");
    InTextAuthorThenYear(state, editing, port);
    EXPECT_EQ(fake.clipboard.text, "Smith & Jones (1990)");
    EXPECT_TRUE(fake.messages.shown.empty());
}

// A numbered style numbers the reference in the window by its place in the database,
// as it numbers the whole database.
TEST_F(CslChoiceFixture, ANumberedStyleNumbersTheShownRecordByItsPlace) {
    if (!testing_support::OnPath("pandoc"))
        GTEST_SKIP() << "pandoc is not installed (./build.sh installs it)";
    testing_support::OpenDatabaseWith(
        editing, dir.File("three.rdx"),
        {MakeRecord({.authors = "Adams A"}), MakeRecord({.authors = "Brown B"}),
         MakeRecord({.authors = "Clark C", .title = "Third", .journal = "Lancet", .year = "2001"})});
    // Records are counted from 0, so this is the third one, which the style numbers 3. ShowRecord
    // then makes it the record that the commands read.
    editing.CurrentRecord = 2;
    core::ShowRecord(editing, port);
    UseCslStyle("vancouver");
    ASSERT_TRUE(ExportReferenceNote(state, editing, port));
    // The record has no volume and no pages; the semicolon after the year is still written.
    EXPECT_EQ(fake.clipboard.text, "3. Clark C. Third. Lancet. 2001;");
    InTextAuthorYear(state, editing, port);
    EXPECT_EQ(fake.clipboard.text, "(3)");
    // A new item is numbered where it will be stored.
    core::ClearItem(editing, port);
    fake.view.boxes[platform::Box::Authors] = "Typed T";
    // Text in a box is not part of the record until this call, and the citation is made from the
    // record.
    core::TakeBoxesIntoRecord(editing, port.view);
    InTextAuthorYear(state, editing, port);
    // Three records are stored, so the new one would become the fourth.
    EXPECT_EQ(fake.clipboard.text, "(4)");
    EXPECT_TRUE(fake.messages.shown.empty());
}

// A style that raises its citations: the word processor gets the raised number, a plain
// editor the number marked with a caret, so that "growth^1" does not read "growth1".
TEST_F(CslChoiceFixture, ARaisedCitationIsRaisedInTheHtmlAndMarkedInThePlainText) {
    if (!testing_support::OnPath("pandoc"))
        GTEST_SKIP() << "pandoc is not installed (./build.sh installs it)";
    for (const char* style : {"nature", "american-medical-association"}) {
        UseCslStyle(style);
        InTextAuthorYear(state, editing, port);
        // The fixture shows a single stored record, so its number is 1.
        EXPECT_EQ(fake.clipboard.text, "^1") << style;
        EXPECT_EQ(fake.clipboard.html, "<sup>1</sup>") << style;
    }
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(CslChoiceFixture, AStyleThatBrokeSinceItWasChosenIsToldAndWritesNothing) {
    if (!testing_support::OnPath("pandoc"))
        GTEST_SKIP() << "pandoc is not installed (./build.sh installs it)";
    fs::create_directories(dir.Path() / "own");
    testing_support::WriteBytes(
        dir.File("own/half.csl"),
        ReadBytes((fs::path(REFDEX_TEST_DATA_DIR) / "csl/broken/half-a-style.csl").string()));
    // The file is whole enough to be listed by its title, so it can be chosen. The fault comes to
    // light only when a reference is formatted.
    Choose({"half a style"});
    StyleBoxChanged(state, port, EntryNamed("Half a style"));
    EXPECT_FALSE(ExportReferenceNote(state, editing, port));
    EXPECT_EQ(fake.clipboard.sets, 0);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    // rfind with position 0 asks whether the text starts with "half: ", the id taken from the file
    // name, so the user learns which style failed.
    EXPECT_EQ(fake.messages.shown[0].text.rfind("half: ", 0), 0u) << fake.messages.shown[0].text;
}

}  // namespace
