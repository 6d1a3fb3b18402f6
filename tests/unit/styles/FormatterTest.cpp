/*
 * Checks how a reference record and a style's pattern become one line of text, and how a journal
 * name is cut and dotted on the way. In a pattern, capitals such as A, T or J stand for fields,
 * quotes enclose literal text, and a pair of @ signs encloses a section that is left out when the
 * field named by its first letter is blank. The examples sit in tables that go through
 * FormatReference in one loop; JournalName has a table of its own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "StyleFixture.h"
#include "TestFiles.h"
#include "record/FixedText.h"
#include "styles/ReferenceFormatter.h"

using namespace styles;
using style_testing::JournalExample;
using style_testing::MakeStyle;
using style_testing::StyleFields;
using testing_support::MakeRecord;

namespace {

// Takes the record by value, so the caller's copy keeps its issue.
record::ReferenceRecord WithoutIssue(record::ReferenceRecord record) {
    record::SetField(record.Issue, "");
    return record;
}

// For a book, the journal field carries the title of the book that the chapter stands in.
record::ReferenceRecord BookExample() {
    return MakeRecord({.authors = "Smith JM",
                       .title = "Light and Life",
                       .journal = "Textbook of Medicine",
                       .year = "1990",
                       .editor = "Brown C",
                       .publisher = "Wiley",
                       .city = "New York"});
}

// The fields are overwritten after the record is made, so it is still formatted by the book
// pattern when editor, publisher and city are all blank.
record::ReferenceRecord BookWith(const char* editor, const char* publisher, const char* city) {
    record::ReferenceRecord record = BookExample();
    record::SetField(record.Editor, editor);
    record::SetField(record.Publisher, publisher);
    record::SetField(record.City, city);
    return record;
}

struct FormatCase {
    const char* what;
    record::ReferenceRecord record;
    StyleRecord style;
    std::string expected;
};

// The pattern always wins over a descriptor given in fields; the other fields pass through to
// MakeStyle.
StyleRecord Journal(const char* pattern, StyleFields fields = {}) {
    fields.descriptor = pattern;
    return MakeStyle(fields);
}

StyleRecord Book(const char* pattern) { return MakeStyle({.book = pattern}); }

// The E after @ is the condition and is not written itself; the E after the quoted "In: " is the
// editor's name.
const char* kEditorSection = "A. T. @E'In: 'E, ed.@ J. Y.";
// Two sections back to back: @C and @U test city and publisher, and the second C and U write them.
// With both blank, only "1990." is left after the book's title.
const char* kCitySection = "A. T. J. @CC: @@UU, @Y.";

// A hidden section takes its own text with it but not the blanks around it, so the book without an
// editor has two blanks before "Textbook". Without an issue, "V(I)" loses its parentheses too and
// gives "265:1234-9".
std::vector<FormatCase> WorkedExamples() {
    return {
        {"plain", JournalExample(), Journal("A.T J Y;V:P"),
         "Smith JM, Jones AB, Brown C.Effects of light on growth J Biol Chem 1990;265:1234-9"},
        {"dotted with periods", JournalExample(),
         Journal("A. T. J Y;V(I):P.", {.first = 2, .middle = 2, .last = -2, .journal = -1}),
         "Smith J.M., Jones A.B. and Brown C. Effects of light on growth. J. Biol. Chem. "
         "1990;265(3):1234-9."},
        {"no issue", WithoutIssue(JournalExample()),
         Journal("A. T. J Y;V(I):P.", {.first = 2, .middle = 2, .last = -2, .journal = -1}),
         "Smith J.M., Jones A.B. and Brown C. Effects of light on growth. J. Biol. Chem. 1990;265:1234-9."},
        {"year in parentheses, first page", JournalExample(),
         Journal("A Y T. J V:P", {.year = 2, .pages = 1}),
         "Smith JM, Jones AB, Brown C (1990) Effects of light on growth. J Biol Chem 265:1234"},
        {"quoted words", JournalExample(), Journal("A. T. 'In: 'J"),
         "Smith JM, Jones AB, Brown C. Effects of light on growth. In: J Biol Chem"},
        {"book with editor", BookExample(), Book(kEditorSection),
         "Smith JM. Light and Life. In: Brown C, ed. Textbook of Medicine. 1990."},
        {"book without editor", BookWith(" ", "Wiley", "New York"), Book(kEditorSection),
         "Smith JM. Light and Life.  Textbook of Medicine. 1990."},
        {"book with city and publisher", BookExample(), Book(kCitySection),
         "Smith JM. Light and Life. Textbook of Medicine. New York: Wiley, 1990."},
        {"book without city and publisher", BookWith("Brown C", "", ""), Book(kCitySection),
         "Smith JM. Light and Life. Textbook of Medicine. 1990."},
    };
}

// Each case isolates one rule. A pattern's period is dropped when the text already ends in one, so
// "Y..V" gives "1990.265", while a quoted period is always kept. A hidden section does not act on
// the quote marks inside it: in "@E'@T" the T still writes the title.
std::vector<FormatCase> EdgeCases() {
    auto pagesOnly = MakeRecord({.pages = "1234"});
    auto noIssue = WithoutIssue(JournalExample());
    // The name is cut before 1990 but keeps the blank in front of it. With periods added, that
    // blank and the end each get one, giving "J. Biol. Chem. .".
    auto yearInJournal = MakeRecord({.journal = "J Biol Chem 1990 Mar"});
    return {
        {"no capitals", JournalExample(), Journal("a-t-j "), "a-t-j "},
        {"dotted initials take the period", JournalExample(),
         Journal("A.T", {.first = 2, .middle = 2, .last = 2}),
         "Smith J.M., Jones A.B., Brown C.Effects of light on growth"},
        {"one period of two", JournalExample(), Journal("Y..V"), "1990.265"},
        {"quoted period after a period", JournalExample(), Journal("Y.'.'"), "1990.."},
        {"first page without a dash", pagesOnly, Journal("P", {.pages = 1}), "1234"},
        {"journal with a year", yearInJournal, Journal("J"), "J Biol Chem "},
        {"journal with a year and periods", yearInJournal, Journal("J", {.journal = -2}), "J. Biol. Chem. ."},
        {"period after the dotted journal", JournalExample(), Journal("J.", {.journal = -1}),
         "J. Biol. Chem."},
        {"other condition letter is always written", noIssue, Journal("@X(V)@"), "(265)"},
        {"@ at the end", JournalExample(), Journal("V@"), "265"},
        {"@ alone", JournalExample(), Journal("@"), ""},
        {"@ in quotes still opens a section", BookWith(" ", "", ""), Book("'a@Eb@c'"), "ac"},
        {"hidden section does not toggle quotes", BookWith(" ", "", ""), Book("@E'@T"), "Light and Life"},
        {"unbalanced quote quotes the rest", JournalExample(), Journal("V 'A T"), "265 A T"},
        {"capital in a word is a letter", noIssue, Journal("In: V"), "n: 265"},
        {"issue rule drops ( and )", noIssue, Journal("V(I)"), "265"},
        {"issue rule keeps other text", noIssue, Journal("V I;"), "265 ;"},
        {"issue written when present", JournalExample(), Journal("V(I)"), "265(3)"},
        {"editor, city, publisher letters", BookExample(), Book("E;C;U"), "Brown C;New York;Wiley"},
        {"J of a book is its title copy", BookExample(), Book("J"), "Textbook of Medicine"},
        {"empty descriptor", JournalExample(), Journal(""), ""},
        {"year form other than 1", JournalExample(), Journal("Y", {.year = 0}), "(1990)"},
    };
}

void ExpectCases(const std::vector<FormatCase>& cases) {
    // The name in what is printed on a failure, since the loop gives every case the same line.
    for (const auto& c : cases) EXPECT_EQ(FormatReference(c.record, c.style), c.expected) << c.what;
}

}  // namespace

TEST(FormatReference, WorkedExamples) { ExpectCases(WorkedExamples()); }

TEST(FormatReference, EdgeCases) { ExpectCases(EdgeCases()); }

TEST(FormatReference, ABookTitleIsWrittenUpToFortyCharacters) {
    auto record = MakeRecord({.journal = std::string(50, 'b'), .editor = "E"});
    // The cut applies to J in a book; the long journal title in the next tests is not part of the
    // pattern there.
    EXPECT_EQ(FormatReference(record, Book("J")), std::string(40, 'b'));
}

TEST(FormatReference, ReadsFieldsAndPatternsWithoutTheirNul) {
    record::ReferenceRecord record = JournalExample();
    // Fills the field to its last byte, leaving no ending NUL. The reader has to stop at the
    // field's size, or it would run on into the next field.
    std::memset(record.Volume, '9', sizeof record.Volume);
    StyleRecord style = Journal("");
    std::memset(style.Descriptor, 'V', sizeof style.Descriptor);
    std::string expected;
    // The 120 nines are the size of the volume field times the size of the pattern, each V writing
    // the whole field once.
    for (int i = 0; i < 30; ++i) expected += "9999";
    EXPECT_EQ(FormatReference(record, style), expected);
}

TEST(FormatReference, LongReferencesAreNotCut) {
    auto record = MakeRecord({.authors = std::string(300, 'a') /* one author, cut to 40 */,
                              .title = std::string(511, 't'),
                              .journal = std::string(255, 'j'),
                              .abstract = "x"});
    std::string text = FormatReference(record, Journal("T. T. T"));
    // Three titles of 511 characters and two separators of two characters, 1537 in all.
    EXPECT_EQ(text.size(), 3 * 511 + 4u);
}

// A year here is four digits that are not part of a longer number: the 19 in "Covid-19" and the
// 2019 in "12019" stay, but "J1995" is cut although a letter stands before it. Everything from the
// year on goes, so "Lancet 2003 Jan" leaves "Lancet ".
TEST(JournalName, CutsBeforeAYearStandingInTheName) {
    struct {
        const char* journal;
        bool periods;
        const char* expected;
    } cases[] = {
        {"Biochem J 1990", false, "Biochem J "},
        {"Lancet 2003 Jan", false, "Lancet "},
        {"Covid-19 Research", false, "Covid-19 Research"},
        {"Covid-19 Research 2021", false, "Covid-19 Research "},
        {"Acta 19 Med", false, "Acta 19 Med"},
        {"Ann 12019 Rev", false, "Ann 12019 Rev"},
        {"J1995", false, "J"},
        {"Cell", true, "Cell."},
        {"J Biol Chem", true, "J. Biol. Chem."},
        {"Proc Natl Acad Sci USA", true, "Proc. Natl. Acad. Sci. USA."},
        {"", false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(JournalName(c.journal, c.periods), c.expected) << c.journal;
}

TEST(JournalName, TakesTheFirstSixtyCharacters) {
    EXPECT_EQ(JournalName(std::string(59, 'x') + "ab", false), std::string(59, 'x') + "a");
    // A year beyond character 60 is not seen.
    EXPECT_EQ(JournalName(std::string(58, 'x') + " 1990", false), std::string(58, 'x') + " 1");
}
