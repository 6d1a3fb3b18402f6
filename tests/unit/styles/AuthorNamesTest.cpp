/*
 * Checks how a comma-separated author line is split, counted and written out in six name forms.
 * FormatAuthorList is tried on whole lines, and the functions for single names, surnames and
 * initials are tried one at a time on similar text. An asterisk has two meanings here: in front of
 * an author it marks given names that are written whole, and alone it stands for no author or no
 * initial. The expected texts are exact, odd blanks included, so a change in spacing or cutting
 * shows up at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "styles/AuthorNames.h"

using namespace styles;

namespace {

struct ListCase {
    std::string line;
    // The number without its sign picks the form. A negative last puts a conjunction before the
    // final author in place of the comma, and a negative middle turns that "and" into "&": 4, -1,
    // -5 ends in "Jones AB & C Brown". With a positive last, the sign of middle changes nothing.
    int first, middle, last;
    std::string expected;
};

// Without an asterisk, an author is the text before the first blank plus up to three characters
// after it, so "Van DykeJA" gives "Van" and D, y, k. Where there is no blank the surname is empty:
// "WHO" in form 2 becomes an empty surname, a blank and "W.H.O.".
const ListCase kListCases[] = {
    {"Smith JM, Jones AB, Brown C", 1, 1, 1, "Smith JM, Jones AB, Brown C"},
    {"Smith JM, Jones AB, Brown C", 2, 2, 2, "Smith J.M., Jones A.B., Brown C."},
    {"Smith JM, Jones AB, Brown C", 3, 3, 3, "Smith, JM, Jones, AB, Brown, C"},
    {"Smith JM, Jones AB, Brown C", 6, 6, 6, "J.M. Smith, A.B. Jones, C. Brown"},
    {"Smith JM, Jones AB, Brown C", 4, 1, -5, "Smith, J.M., Jones AB and C Brown"},
    {"Smith JM, Jones AB, Brown C", 4, -1, -5, "Smith, J.M., Jones AB & C Brown"},
    {"Smith JM, Jones AB, Brown C", 1, 1, 5, "Smith JM, Jones AB, C Brown"},
    {"Smith JM, Jones AB", 1, 1, -1, "Smith JM and Jones AB"},
    {"Smith JM, Jones AB", 1, -1, 1, "Smith JM, Jones AB"},
    {"A B, C D, E F, G H", 1, -1, -1, "A B, C D, E F & G H"},
    {"Smith JM", 2, 2, 2, "Smith J.M."},
    {"*Smith John, Jones Mary Ann", 1, 1, 1, "Smith John, Jones Mary Ann"},
    {"*Smith John, Jones Mary Ann", 2, 2, 2, "Smith John., Jones Mary Ann."},
    {"*Smith John, Jones Mary Ann", 6, 6, 6, "John. Smith, Mary Ann. Jones"},
    {"Smith JMKL", 1, 1, 1, "Smith JMK"},
    {"Smith J M", 2, 2, 2, "Smith J. .M."},
    {"Van DykeJA", 1, 1, 1, "Van Dyk"},
    {"WHO", 2, 2, 2, " W.H.O."},
    // Edge cases.
    {"", 1, 1, 1, " "},
    {"Smith ", 1, 1, 1, "Smith "},
    {"Smith ", 2, 2, 2, "Smith "},
    {"Smith J,  Jones K", 1, 1, 1, "Smith J,  Jon"},
    {"Smith J, *, Jones K", 1, 1, 1, "Smith J"},
    {"*Smith Bartholomew Xavier", 2, 2, 2, "Smith Bartholomew "},
    {"*Smith Bartholomew", 2, 2, 2, "Smith Bartholomew."},
    {"*Smith", 1, 1, 1, " Smith"},
};

}  // namespace

TEST(FormatAuthorList, WritesEveryAuthorInTheStylesForms) {
    for (const auto& c : kListCases) {
        EXPECT_EQ(FormatAuthorList(c.line, c.first, c.middle, c.last), c.expected)
            << c.line << " " << c.first << "/" << c.middle << "/" << c.last;
    }
}

TEST(FormatAuthorList, AFormOutsideOneToSixGivesAnEmptyNameButKeepsTheSeparators) {
    // The empty names leave ", " and " and " side by side, hence the two blanks.
    EXPECT_EQ(FormatAuthorList("Smith JM, Jones AB, Brown C", 0, 7, -9), ",  and ");
    EXPECT_EQ(FormatAuthorList("Smith JM", -3, 1, 1), "");
}

TEST(FormatAuthorList, OnlyTheFirst255CharactersOfTheLineCount) {
    std::string line;
    for (int i = 0; i < 19; ++i) line += "Abcdefgh IJ, ";  // 247 characters
    line += "Lastname ZZ, Beyond QQ";                      // cut to "Lastname", without its blank
    std::string formatted = FormatAuthorList(line, 1, 1, 1);
    // "Lastname" has no blank, so its surname is empty and its first three letters serve as
    // initials: the separator ", ", then a blank, then "Las".
    EXPECT_EQ(formatted.substr(formatted.size() - 6), ",  Las");
    EXPECT_EQ(CountAuthors(line), 20);
    EXPECT_EQ(CountAuthors(line), CountAuthors(line.substr(0, 255)));
}

TEST(FormatName, BuildsEachOfTheSixForms) {
    const char* expected[] = {"Smith JM", "Smith J.M.", "Smith, JM", "Smith, J.M.", "JM Smith", "J.M. Smith"};
    for (int form = 1; form <= 6; ++form)
        EXPECT_EQ(FormatName("Smith", "J", "M", "*", form), expected[form - 1]);
    EXPECT_EQ(FormatName("Smith", "J", "M", "*", 0), "");
    EXPECT_EQ(FormatName("Smith", "J", "M", "*", 7), "");
    EXPECT_EQ(FormatName("Smith", "*", "*", "*", 4), "Smith, ");
}

TEST(FormatName, CutsTheInitialsTextToTwelveCharacters) {
    EXPECT_EQ(FormatName("S", "Bartholomew", "X", "Y", 2), "S Bartholomew.");   // 12: the X never fits
    EXPECT_EQ(FormatName("S", "Bartholomewz", "*", "*", 2), "S Bartholomewz");  // the period is lost
}

TEST(AuthorAt, SplitsAtCommasAndDropsOneLeadingBlank) {
    EXPECT_EQ(AuthorAt("Smith JM, Jones AB", 1), "Smith JM");
    EXPECT_EQ(AuthorAt("Smith JM, Jones AB", 2), "Jones AB");
    EXPECT_EQ(AuthorAt("Smith JM, Jones AB", 3), "*");
    EXPECT_EQ(AuthorAt("a,  b", 2), " b");
    EXPECT_EQ(AuthorAt("", 1), "");
    // An empty line still holds one author, an empty one; the asterisk means that the number asked
    // for does not exist.
    EXPECT_EQ(AuthorAt("", 2), "*");
    EXPECT_EQ(AuthorAt("*Smith John", 1), "Smith John");
    EXPECT_EQ(AuthorAt("x,", 2), "");
    EXPECT_EQ(AuthorAt("Smith", 0), "*");
}

TEST(AuthorAt, CutsAnAuthorToFortyCharacters) {
    std::string longName = std::string(45, 'x') + " AB";
    EXPECT_EQ(AuthorAt(longName, 1), std::string(40, 'x'));
    // The piece is cut before its leading blank goes, so it keeps 39 characters.
    EXPECT_EQ(AuthorAt("a, " + std::string(50, 'y'), 2), std::string(39, 'y'));
}

// The count follows the dropping of one leading asterisk: "**" leaves a lone asterisk and counts
// 0, while "*" leaves an empty author and counts 1.
TEST(CountAuthors, CountsCommasPlusOneAndStopsAtALoneAsterisk) {
    struct {
        const char* line;
        int count;
    } cases[] = {{"", 1},
                 {"Smith JM", 1},
                 {"Smith JM, Jones AB", 2},
                 {"a, b, c, d", 4},
                 {"a,,b", 3},
                 {"Smith J, *, Jones K", 1},
                 {"*", 1},
                 {"**", 0},
                 {"a, *", 1},
                 {"*Smith John, Jones Mary", 2}};
    for (const auto& c : cases) EXPECT_EQ(CountAuthors(c.line), c.count) << c.line;
}

TEST(Surname, IsTheTextBeforeTheFirstBlank) {
    EXPECT_EQ(Surname("Smith JM"), "Smith");
    EXPECT_EQ(Surname("Van Dyke JA"), "Van");
    EXPECT_EQ(Surname("WHO"), "");
    EXPECT_EQ(Surname(" Jones K"), "");
}

TEST(InitialAt, ReadsAfterTheFirstBlankOrFromTheStart) {
    EXPECT_EQ(InitialAt("Smith JM", 1), "J");
    EXPECT_EQ(InitialAt("Smith JM", 2), "M");
    EXPECT_EQ(InitialAt("Smith JM", 3), "*");
    EXPECT_EQ(InitialAt("WHO", 1), "W");
    EXPECT_EQ(InitialAt("WHO", 3), "O");
    EXPECT_EQ(InitialAt("WHO", 4), "*");
    // Positions count characters, so the blank in "J M" is itself the second initial. The same
    // blank gives "Smith J. .M." in the list cases.
    EXPECT_EQ(InitialAt("Smith J M", 2), " ");
    EXPECT_EQ(InitialAt("Smith ", 1), "*");
    EXPECT_EQ(InitialAt("", 1), "*");
    EXPECT_EQ(InitialAt("Smith JM", 0), "*");
}
