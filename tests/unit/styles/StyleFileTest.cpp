/*
 * Checks the style file and the style box built from it: the byte layout of a record, how a
 * missing, partial or read-only file is opened, and how entries are sorted and chosen. Most tests
 * put a file in the temporary folder, call LoadStyleBox and compare the box, the messages and the
 * bytes on disk. A style is identified by its position in the file, which the entry carries as
 * item data, because sorting moves the entries.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "FileFaults.h"
#include "StyleFixture.h"
#include "record/FixedText.h"
#include "record/IoError.h"
#include "styles/StyleBox.h"
#include "styles/StyleEditor.h"

using namespace styles;
using style_testing::MakeStyle;
using style_testing::StyleFixture;
using style_testing::StyleNames;
using style_testing::WriteStyleFile;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

using Names = std::vector<std::string>;

// Records are written to disk as they lie in memory, so this layout is the file format. A
// reordered field, a changed size or padding between fields would make existing files unreadable.
TEST(StyleRecord, StoresNumbersLittleEndianAtTheirOffsets) {
    StyleRecord style = MakeStyle({.name = "Lancet",
                                   .first = 4,
                                   .middle = -1,
                                   .last = -300,
                                   .journal = -2,
                                   .descriptor = "A.T",
                                   .book = "B",
                                   .inText = "Ae,Y"});
    std::string bytes(reinterpret_cast<const char*>(&style), sizeof style);
    // The fields fill the 139 bytes without gaps: the 41 bytes of the name end where the first
    // form starts, and the 9 bytes of the in-text style start at 130.
    ASSERT_EQ(bytes.size(), 139u);
    // The explicit length keeps the final NUL in the expected string, which would otherwise end
    // before it.
    EXPECT_EQ(bytes.substr(0, 7), std::string("Lancet\0", 7));
    EXPECT_EQ(bytes.substr(41, 2), std::string("\x04\x00", 2));
    EXPECT_EQ(bytes.substr(43, 2), std::string("\xff\xff", 2));
    // In 16 bits -300 is 0xFED4, and the low byte D4 comes first.
    EXPECT_EQ(bytes.substr(45, 2), std::string("\xd4\xfe", 2));  // -300
    EXPECT_EQ(bytes.substr(51, 8), std::string("et. al.\0", 8));
    EXPECT_EQ(bytes.substr(62, 2), std::string("\xfe\xff", 2));
    EXPECT_EQ(bytes.substr(68, 4), std::string("A.T\0", 4));
    EXPECT_EQ(bytes.substr(99, 2), std::string("B\0", 2));
    EXPECT_EQ(bytes.substr(130, 5), std::string("Ae,Y\0", 5));
}

TEST_F(StyleFixture, AMissingStyleFileIsCreatedEmptyAndTheBoxHoldsNewStyleAlone) {
    LoadStyleBox(state, port);
    EXPECT_EQ(fake.MessageLog(), Names{"StyleFile Not Found, creating one|Wait a sec"});
    style_testing::ExpectPlainNotices(fake.messages);
    EXPECT_EQ(std::filesystem::file_size(kStyleFileName), 0u);
    EXPECT_EQ(StyleNames(fake.view.styleBox), Names{"NEW STYLE"});
    EXPECT_EQ(fake.view.styleBox[0].itemData, 999);
    // NEW STYLE is never selected on loading. Without a DEFAULT style nothing is selected, and no
    // style is current.
    EXPECT_EQ(fake.view.styleSelection, -1);
    EXPECT_EQ(state.CurrentStyle, kNoStyle);
}

TEST_F(StyleFixture, AMissingStyleFileIsMadeFromTheStarterStylesWhenThereAreAny) {
    std::filesystem::create_directory("share");
    WriteStyleFile("share/starter.sty",
                   {MakeStyle({.name = "Vancouver", .pages = 2}), MakeStyle({.name = "DEFAULT"})});
    state.starterStyles = "share/starter.sty";
    LoadStyleBox(state, port);
    EXPECT_EQ(fake.MessageLog(), Names{"StyleFile Not Found, creating one|Wait a sec"});
    // The copy is compared byte for byte before the append below changes it.
    EXPECT_EQ(ReadBytes(kStyleFileName), ReadBytes("share/starter.sty"));
    EXPECT_EQ(StyleNames(fake.view.styleBox), (Names{"NEW STYLE", "DEFAULT", "Vancouver"}));
    // DEFAULT is the second record of the starter file, so its number 1 becomes current.
    EXPECT_EQ(state.CurrentStyle, 1);
    // The new file is the user's own: a change leaves the starter styles as installed.
    state.styleFile.AppendStyle(MakeStyle({.name = "Mine"}));
    EXPECT_EQ(style_testing::ReadStyleFile("share/starter.sty").size(), 2u);
}

// Failing to read the starter styles does not stop the start: the file is still created, with no
// bytes in it.
TEST_F(StyleFixture, StarterStylesThatCannotBeReadLeaveTheNewStyleFileEmpty) {
    state.starterStyles = "share/missing.sty";
    LoadStyleBox(state, port);
    EXPECT_EQ(std::filesystem::file_size(kStyleFileName), 0u);
    EXPECT_EQ(StyleNames(fake.view.styleBox), Names{"NEW STYLE"});
}

TEST_F(StyleFixture, TheBoxIsSortedWithNewStyleFirstAndDefaultChosen) {
    UseStyles({MakeStyle({.name = "Lancet"}), MakeStyle({.name = "DEFAULT"}), MakeStyle({.name = "Cell"})});
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(StyleNames(fake.view.styleBox), (Names{"NEW STYLE", "Cell", "DEFAULT", "Lancet"}));
    // Cell was written last and sorts first among the styles, so entry 1 carries number 2.
    EXPECT_EQ(fake.view.styleBox[1].itemData, 2);
    EXPECT_EQ(fake.view.styleBox[2].itemData, 1);
    EXPECT_EQ(fake.view.styleBox[3].itemData, 0);
    EXPECT_EQ(fake.view.styleSelection, 2);
}

// LoadStyleBox is called directly, because UseStyles would overwrite the CurrentStyle that loading
// has chosen.
TEST_F(StyleFixture, OpeningChoosesTheItemDataOfTheSelectedEntry) {
    WriteStyleFile(kStyleFileName, {MakeStyle({.name = "Lancet"}), MakeStyle({.name = "DEFAULT"})});
    LoadStyleBox(state, port);
    EXPECT_EQ(state.CurrentStyle, 1);
}

// Sorting ignores case, and names equal in that sense keep their file order: Alpha with number 1
// comes before alpha with number 4. DEFAULT 2 precedes default style because the digit sorts
// before the letter. The accented name starts with a byte above the ASCII range and comes last.
TEST(StyleBoxEntries, SortLikeASortedComboBox) {
    auto entries =
        StyleBoxEntries({"beta", "Alpha", "default style", "DEFAULT 2", "alpha", "Zeta", "\xc9tude"});
    EXPECT_EQ(StyleNames(entries), (Names{"NEW STYLE", "Alpha", "alpha", "beta", "DEFAULT 2", "default style",
                                          "Zeta", "\xc9tude"}));
    // Equal names both appear, each with its own number, in file order.
    EXPECT_EQ(entries[1].itemData, 1);
    EXPECT_EQ(entries[2].itemData, 4);
    // The first name beginning with "DEFAULT" in the box's order, whatever its case.
    EXPECT_EQ(DefaultSelection(entries), 4);
    // The last name is one letter short of DEFAULT, so nothing matches and the result is -1.
    EXPECT_EQ(DefaultSelection(StyleBoxEntries({"Lancet", "defaul"})), -1);
}

// Of the 1001 names, numbers 0 to 998 get an entry. Numbers 999 and 1000 are left out, since an
// entry with item data 999 could not be told from NEW STYLE.
TEST(StyleBoxEntries, LeaveOutStylesNumberedFromTheNewStyleMarkerOn) {
    std::vector<std::string> names(1001, "s");
    auto entries = StyleBoxEntries(names);
    EXPECT_EQ(entries.size(), 1u + 999u);
    for (const auto& e : entries) EXPECT_TRUE(e.itemData < 999 || e.name == "NEW STYLE");
}

TEST_F(StyleFixture, OnlyWholeRecordsAreStyles) {
    WriteStyleFile(kStyleFileName, {MakeStyle({.name = "A"}), MakeStyle({.name = "B"})});
    // Two records of 139 bytes and 7 more make 285 bytes, which count as two styles with a rest.
    WriteBytes(kStyleFileName, ReadBytes(kStyleFileName) + "partial");
    std::string before = ReadBytes(kStyleFileName);
    LoadStyleBox(state, port);
    EXPECT_EQ(state.styleFile.StyleCount(), 2);
    EXPECT_EQ(StyleNames(fake.view.styleBox), (Names{"NEW STYLE", "A", "B"}));
    // The user is told why the styles may not change, and nothing is written.
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_NE(fake.messages.shown[0].text.find("is not a whole number of records"), std::string::npos);
    // Appending after the rest would place the new record off the 139-byte grid, so later reads by
    // position would miss it.
    EXPECT_THROW(state.styleFile.AppendStyle(MakeStyle({.name = "C"})), record::WriteRefused);
    EXPECT_EQ(ReadBytes(kStyleFileName), before);
}

TEST_F(StyleFixture, ANameWithoutNulShowsItsFortyCharacters) {
    StyleRecord style = MakeStyle({});
    // This fills all 41 bytes, leaving no NUL to end the name. The reader must stop at 40
    // characters by itself.
    std::memset(style.StyleName, 'N', sizeof style.StyleName);
    UseStyles({style});
    EXPECT_EQ(fake.view.styleBox[1].name, std::string(40, 'N'));
}

TEST_F(StyleFixture, ReadStyleAndWriteStyleWorkOnTheFileItself) {
    UseStyles({MakeStyle({.name = "A"})});
    state.styleFile.WriteStyle(0, MakeStyle({.name = "A2", .pages = 1}));
    // Position 1 is just past the only record, so this write extends the file, while the write to
    // position 0 replaced a record in place.
    state.styleFile.WriteStyle(1, MakeStyle({.name = "B"}));
    auto stored = style_testing::ReadStyleFile(kStyleFileName);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(record::FieldText(stored[0].StyleName), "A2");
    EXPECT_EQ(stored[0].PagesForm, 1);
    EXPECT_EQ(record::FieldText(state.styleFile.ReadStyle(1).StyleName), "B");
    // Only positions 0 and 1 exist now, and reading past the end throws instead of returning an
    // empty style.
    EXPECT_THROW(state.styleFile.ReadStyle(2), record::IoError);
}

TEST_F(StyleFixture, AStyleFileTheUserMayOnlyReadShowsItsStylesAndTakesNoChange) {
    WriteStyleFile(kStyleFileName, {MakeStyle({.name = "A"})});
    std::string before = ReadBytes(kStyleFileName);
    {
        // The failure is simulated for the time of the load, so the test does not depend on the
        // rights of the account that runs it. The refused append below then shows that the file
        // stays read-only once it was opened that way.
        testing_support::FailingCall readOnly({record::FileCall::OpenToWrite, 1, EACCES});
        LoadStyleBox(state, port);
    }
    EXPECT_EQ(StyleNames(fake.view.styleBox), (Names{"NEW STYLE", "A"}));
    EXPECT_EQ(
        fake.MessageLog(),
        Names{std::string(kStyleFileName) +
              " may only be read: it is open for reading only, and nothing is written to it.|Read Only"});
    EXPECT_THROW(state.styleFile.AppendStyle(MakeStyle({.name = "B"})), record::WriteRefused);
    EXPECT_EQ(ReadBytes(kStyleFileName), before);
}

// Loading itself does not throw: the user gets the usual notice and a box with NEW STYLE alone.
// The error comes out when the file is used, here by StyleCount.
TEST_F(StyleFixture, AStyleFileThatCannotBeCreatedFailsAtItsNextUse) {
    WriteBytes("plain-file", "");  // not a folder, whoever runs the test
    LoadStyleBox(state, port, "plain-file/refdexg.sty");
    EXPECT_EQ(fake.MessageLog(), Names{"StyleFile Not Found, creating one|Wait a sec"});
    EXPECT_EQ(StyleNames(fake.view.styleBox), Names{"NEW STYLE"});
    EXPECT_THROW(state.styleFile.StyleCount(), record::IoError);
}

TEST_F(StyleFixture, ChoosingAnEntrySetsTheCurrentStyle) {
    UseStyles({MakeStyle({.name = "Lancet"}), MakeStyle({.name = "DEFAULT"})});
    // The box is NEW STYLE, DEFAULT, Lancet, so entry 2 carries style number 0.
    StyleBoxChanged(state, port, 2);  // Lancet
    EXPECT_EQ(state.CurrentStyle, 0);
    StyleBoxChanged(state, port, -1);  // nothing selected: nothing changes
    EXPECT_EQ(state.CurrentStyle, 0);
    // The box has only three entries, so 7 is out of range and is ignored like -1.
    StyleBoxChanged(state, port, 7);
    EXPECT_EQ(state.CurrentStyle, 0);
    EXPECT_EQ(fake.dialogs.runs, 0);
}

TEST_F(StyleFixture, ChoosingNewStyleOpensTheEditorAtOnce) {
    UseStyles({MakeStyle({.name = "DEFAULT"})});
    fake.dialogs.Next<StyleEditorDialog>(
        [](StyleEditorDialog& d) { EXPECT_EQ(d.SetUpValues().StyleName, ""); });  // cancelled
    StyleBoxChanged(state, port, 0);
    EXPECT_EQ(fake.dialogs.runs, 1);
    // Cancelling does not bring back the earlier style: NEW STYLE stays current, and the file
    // still has its one record.
    EXPECT_EQ(state.CurrentStyle, kNewStyle);
    EXPECT_EQ(style_testing::ReadStyleFile(kStyleFileName).size(), 1u);
}
