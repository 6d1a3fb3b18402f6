/*
 * Checks the author and year citation text that a style's in-text pattern produces, first by
 * calling the formatter directly and then through the menu commands that put the text on the
 * clipboard. The direct tests build a record and a style in memory and compare the returned
 * optional string, where nullopt means the pattern could not be used. The command tests need a
 * style file and an open database, so their fixture writes both before each test. They also check
 * what stays untouched: messages, status events and the clipboard after a refusal.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "StyleFixture.h"
#include "styles/InTextCitation.h"

using namespace styles;
using style_testing::MakeStyle;
using testing_support::MakeRecord;

using Names = std::vector<std::string>;

namespace {

// Filled by position, so the order of the members matters to each braced row below. The last two
// are the expected results; tests that state their own expectation pass them as empty strings.
struct CitationCase {
    std::string authors;
    std::string pattern;
    std::string etAlText;
    std::string mode1;
    std::string mode2;
};

// The year is fixed at 1987 for every row. Blanks in the pattern after the first author are copied
// as they stand: "A e Y" with one author drops the e and keeps both blanks, giving "Smith  1987".
// In "xyz A,Y" the unknown letters and the blank before A leave nothing behind.
const CitationCase kWorkedExamples[] = {
    {"Smith JM", "Ae,Y", "et. al.", "(Smith,1987) ", "Smith(1987)"},
    {"Smith JM", "Ae, Y", "et. al.", "(Smith, 1987) ", "Smith (1987)"},
    {"Smith JM, Jones AB", "Ae, Y", "et. al.", "(Smith and Jones, 1987) ", "Smith and Jones (1987)"},
    {"Smith JM, Jones AB, Brown C", "Ae,Y", "et. al.", "(Smithet. al.,1987) ", "Smithet. al.(1987)"},
    {"Smith JM, Jones AB, Brown C", "A e, Y", "et. al.", "(Smith et. al., 1987) ", "Smith et. al. (1987)"},
    {"Smith JM, Jones AB, Brown C", "Ae, Y", " et al.", "(Smith et al., 1987) ", "Smith et al. (1987)"},
    {"*Smith John", "Ae, Y", "et. al.", "(Smith, 1987) ", "Smith (1987)"},
    // Edge cases.
    {"Smith JM", "A e Y", "et. al.", "(Smith  1987) ", "Smith  (1987)"},
    {"Smith JM", "Y", "et. al.", "(1987) ", "(1987)"},
    {"Smith JM", "xyz A,Y", "et. al.", "(Smith,1987) ", "Smith(1987)"},
    {"WHO", "A, Y", "et. al.", "(, 1987) ", " (1987)"},
    {"", "A,Y", "et. al.", "(,1987) ", "(1987)"},
};

// An empty optional is passed on unchanged, so a caller can tell a pattern error from an empty
// citation.
std::optional<std::string> Cite(const CitationCase& c, InTextModes mode) {
    return FormatInTextCitation(MakeRecord({.authors = c.authors, .year = "1987"}),
                                MakeStyle({.etAlText = c.etAlText, .inText = c.pattern}), mode);
}

}  // namespace

TEST(FormatInTextCitation, WorkedExamplesInBothModes) {
    for (const auto& c : kWorkedExamples) {
        EXPECT_EQ(Cite(c, kParenthesisedCitation), c.mode1) << c.authors << " / " << c.pattern;
        EXPECT_EQ(Cite(c, kYearInParentheses), c.mode2) << c.authors << " / " << c.pattern;
    }
}

TEST(FormatInTextCitation, ModeZeroKeepsCommasAndLeavesOutTheYear) {
    EXPECT_EQ(Cite({"Smith JM", "Ae, Y", "et. al.", "", ""}, kBareCitation), "Smith, ");
}

TEST(FormatInTextCitation, AnEtAlBeforeAnyAuthorIsAnError) {
    EXPECT_EQ(Cite({"Smith JM", "eA", "et. al.", "", ""}, kParenthesisedCitation), std::nullopt);
    EXPECT_EQ(Cite({"Smith J, *", "Ae", "", "", ""}, kYearInParentheses), "Smith");
    // A lone "*" as the first author counts no author at all.
    EXPECT_EQ(Cite({"**", "Ae", "", "", ""}, kYearInParentheses), std::nullopt);
}

// The memset also fills the last byte, which normally holds the NUL. Eight years are expected
// rather than nine, so reading must stop at the eight characters the field can hold.
TEST(FormatInTextCitation, ThePatternIsReadWithoutItsNul) {
    StyleRecord style = MakeStyle({});
    std::memset(style.InTextStyle, 'Y', sizeof style.InTextStyle);
    auto record = MakeRecord({.year = "1987"});
    std::string years;
    for (int i = 0; i < 8; ++i) years += "1987";
    EXPECT_EQ(FormatInTextCitation(record, style, kParenthesisedCitation), "(" + years + ") ");
}

namespace {

// Style numbers are positions in this list: 0 can be cited with, 1 has an empty in-text pattern
// and 2 has a pattern that puts the e before any author. The refusal test depends on this order.
struct CitationFixture : style_testing::StyleFixture {
    void SetUp() override {
        UseStyles({MakeStyle({.name = "DEFAULT"}), MakeStyle({.name = "No in-text", .inText = ""}),
                   MakeStyle({.name = "Broken", .inText = "eA"})});
        ShowStored(MakeRecord({.authors = "Smith JM, Jones AB", .year = "1987"}));
    }
};

}  // namespace

TEST_F(CitationFixture, TheTwoMenuCommandsSetTheModeAndCite) {
    InTextAuthorYear(state, editing, port);
    EXPECT_EQ(state.InTextMode, 1);
    EXPECT_EQ(fake.clipboard.text, "(Smith and Jones,1987) ");
    InTextAuthorThenYear(state, editing, port);
    EXPECT_EQ(state.InTextMode, 2);
    EXPECT_EQ(fake.clipboard.text, "Smith and Jones(1987)");
    // Command 802 cites in the mode last set.
    fake.clipboard.text.clear();
    InTextCitation(state, editing, port);
    EXPECT_EQ(fake.clipboard.text, "Smith and Jones(1987)");
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_TRUE(fake.status.events.empty());
    EXPECT_EQ(state.LastFormattedText, "");
}

TEST_F(CitationFixture, ANewItemIsCitedFromWhatTheEditingRecordHolds) {
    editing.IsNewItem = true;
    InTextAuthorYear(state, editing, port);
    EXPECT_EQ(fake.clipboard.text, "(Smith and Jones,1987) ");
}

// The rows also fix the order of the checks. Style 1 with no database open still reports the
// unsupported style, so the pattern is looked at before the database; only style 0 gets as far as
// "File must be open".
TEST_F(CitationFixture, EveryRefusalLeavesTheClipboardAlone) {
    struct {
        int style;
        bool databaseOpen;
        const char* message;
    } cases[] = {
        {kNoStyle, true, "Please choose a style first!|EXPORT"},
        {kNewStyle, true, "Please choose a style first!|EXPORT"},
        {1, false, "This Journal does not support this style|Sorry..."},
        {1, true, "This Journal does not support this style|Sorry..."},
        {0, false, "File must be open|Sorry..."},
        {2, true, "Error in In Text Style|???"},
    };
    for (const auto& c : cases) {
        fake.messages.shown.clear();
        state.CurrentStyle = c.style;
        // An earlier row may have closed the database, so rows that need one open it afresh.
        if (!c.databaseOpen)
            editing.database.reset();
        else
            ShowStored(MakeRecord({.authors = "Smith JM", .year = "1987"}));
        InTextAuthorYear(state, editing, port);
        EXPECT_EQ(fake.MessageLog(), Names{c.message}) << c.style;
        style_testing::ExpectPlainNotices(fake.messages);
    }
    // Counts clipboard writes over all the rows, so even writing an empty text would be noticed.
    EXPECT_EQ(fake.clipboard.sets, 0);
}
