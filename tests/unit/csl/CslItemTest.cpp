/*
 * Checks the path from a stored record to the JSON a citation processor reads. Author lines become
 * lists of names, a record becomes an item with a type and the fields that apply to it, and items
 * become a JSON array. The three stages are tested apart, each with its own input, so a failure
 * points at one stage. Author lines are taken as ANSI, and names come out as UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "csl/CslItem.h"

namespace {

using csl::CslItem;
using csl::CslName;
using testing_support::MakeRecord;
using testing_support::RecordFields;

struct NamesCase {
    const char* line;  // ANSI, as stored
    std::vector<CslName> names;
};

TEST(CslItemTest, NamesOfAnAuthorLine) {
    // A line is split at commas, and empty parts are skipped. A last word of capitals is read as
    // initials and spelt with periods, so JM becomes J. M.; without one the part is kept whole as
    // a literal name. A leading star means full names: the first word is the family name and the
    // rest is given, so Jones Anne Beth gives Jones and Anne Beth.
    const NamesCase cases[] = {
        {"Smith JM, Jones AB",
         {{.family = "Smith", .given = "J. M."}, {.family = "Jones", .given = "A. B."}}},
        {"Smith J", {{.family = "Smith", .given = "J."}}},
        // The initials are the last word; the family name keeps its prefix.
        {"von Hippel E", {{.family = "von Hippel", .given = "E."}}},
        {"*Smith John, Jones Anne Beth",
         {{.family = "Smith", .given = "John"}, {.family = "Jones", .given = "Anne Beth"}}},
        // A body's name has no initials and stays whole.
        {"World Health Organization", {{.literal = "World Health Organization"}}},
        {"Smith JM, Medical Research Council",
         {{.family = "Smith", .given = "J. M."}, {.literal = "Medical Research Council"}}},
        {"Smith", {{.literal = "Smith"}}},
        // ANSI in, UTF-8 out.
        {"M\xFCller K, Lef\xE8vre J",
         {{.family = "M\xC3\xBCller", .given = "K."}, {.family = "Lef\xC3\xA8vre", .given = "J."}}},
        {"  Smith JM ,, Jones AB  ",
         {{.family = "Smith", .given = "J. M."}, {.family = "Jones", .given = "A. B."}}},
        {"", {}},
        {" ", {}},
    };
    for (const NamesCase& c : cases) EXPECT_EQ(csl::NamesFromLine(c.line), c.names) << c.line;
}

struct ItemCase {
    const char* what;
    RecordFields record;
    // Compared as a whole, so a field not set here must be empty in the result.
    CslItem item;
};

TEST(CslItemTest, ARecordAsAnItem) {
    // A non-empty editor makes a book, and a lone blank does so without adding an editor. A book
    // whose Journal and Title differ is a chapter in that Journal; when they are equal, or one is
    // missing, it is a whole book and the text becomes its title. The chapter's volume is not
    // passed on, and the line break in an abstract becomes one blank.
    const ItemCase cases[] = {
        {"a journal article",
         {.authors = "Smith JM",
          .title = "Effects of light",
          .journal = "J Biol Chem",
          .year = "1990",
          .volume = "265",
          .issue = "1",
          .pages = "1234-9",
          .abstract = "Light\r\nmatters."},
         {.id = "r1",
          .type = "article-journal",
          .title = "Effects of light",
          .containerTitle = "J Biol Chem",
          .authors = {{.family = "Smith", .given = "J. M."}},
          .volume = "265",
          .issue = "1",
          .page = "1234-9",
          .year = "1990",
          .abstract = "Light matters."}},
        {"a chapter: a book with a Journal and a Title",
         {.authors = "Smith JM",
          .title = "Light and life",
          .journal = "Textbook of medicine",
          .year = "1987",
          .volume = "2",
          .pages = "93-113",
          .editor = "Brown C, White D",
          .publisher = "Wiley",
          .city = "New York"},
         {.id = "r1",
          .type = "chapter",
          .title = "Light and life",
          .containerTitle = "Textbook of medicine",
          .authors = {{.family = "Smith", .given = "J. M."}},
          .editors = {{.family = "Brown", .given = "C."}, {.family = "White", .given = "D."}},
          .page = "93-113",
          .year = "1987",
          .publisher = "Wiley",
          .publisherPlace = "New York"}},
        {"a book without a Journal, without editor",
         {.authors = "Murray PR",
          .title = "Medical microbiology",
          .year = "2002",
          .editor = " ",
          .publisher = "Mosby",
          .city = "St. Louis"},
         {.id = "r1",
          .type = "book",
          .title = "Medical microbiology",
          .authors = {{.family = "Murray", .given = "P. R."}},
          .year = "2002",
          .publisher = "Mosby",
          .publisherPlace = "St. Louis"}},
        {"a whole book typed with its title as Journal too",
         {.authors = "Murray PR",
          .title = "Medical microbiology",
          .journal = "Medical microbiology",
          .editor = " "},
         {.id = "r1",
          .type = "book",
          .title = "Medical microbiology",
          .authors = {{.family = "Murray", .given = "P. R."}}}},
        {"a book with only its Journal",
         {.authors = "Murray PR", .journal = "Medical microbiology", .editor = "Brown C"},
         {.id = "r1",
          .type = "book",
          .title = "Medical microbiology",
          .authors = {{.family = "Murray", .given = "P. R."}},
          .editors = {{.family = "Brown", .given = "C."}}}},
        {"a year that is not a number is kept as written",
         {.authors = "Smith JM", .title = "T", .journal = "J", .year = "n.d."},
         {.id = "r1",
          .type = "article-journal",
          .title = "T",
          .containerTitle = "J",
          .authors = {{.family = "Smith", .given = "J. M."}},
          .year = "n.d."}},
    };
    for (const ItemCase& c : cases)
        EXPECT_EQ(csl::ItemFromRecord(MakeRecord(c.record), "r1"), c.item) << c.what;
}

TEST(CslItemTest, JsonLeavesOutWhatIsAbsentAndEscapesText) {
    CslItem item{.id = "r7",
                 .type = "article-journal",
                 .title = "A \"quoted\" back\\slash\x01",
                 .authors = {{.family = "Smith", .given = "J."}, {.literal = "WHO"}},
                 .year = "0990"};
    EXPECT_EQ(
        csl::CslJson({item}),
        "[{\"id\":\"r7\",\"type\":\"article-journal\",\"title\":\"A \\\"quoted\\\" back\\\\slash\\u0001\","
        "\"author\":[{\"family\":\"Smith\",\"given\":\"J.\"},{\"literal\":\"WHO\"}],"
        "\"issued\":{\"date-parts\":[[990]]}}]");
    item.year = "n.d.";
    item.authors.clear();
    // A year that is not a number goes out as literal text instead of date-parts, and an item
    // without authors drops the author key. Items are separated by a comma and a line break.
    EXPECT_EQ(
        csl::CslJson({item, item}),
        "[{\"id\":\"r7\",\"type\":\"article-journal\",\"title\":\"A \\\"quoted\\\" back\\\\slash\\u0001\","
        "\"issued\":{\"literal\":\"n.d.\"}},\n"
        "{\"id\":\"r7\",\"type\":\"article-journal\",\"title\":\"A \\\"quoted\\\" back\\\\slash\\u0001\","
        "\"issued\":{\"literal\":\"n.d.\"}}]");
    EXPECT_EQ(csl::CslJson({}), "[]");
}

// A style that capitalises titles keeps "de", "van" and "von" in lower case but not the
// article after them: that one is marked, whatever case the rest of the title is in.
TEST(CslItemTest, JsonKeepsTheArticleAfterAParticleAsTyped) {
    struct Case {
        std::string title;
        // Already escaped as it stands in the output, since the quotes of the span are part of a
        // JSON string.
        std::string json;
    };
    // In the first title la follows de and is wrapped; in the third, the leading la has no
    // particle before it and lager merely starts with la, so nothing is marked. A capital La is
    // left alone too.
    const Case cases[] = {
        {"Cr\xC3\xA8me de la cr\xC3\xA8me",
         "Cr\xC3\xA8me de <span class=\\\"nocase\\\">la</span> cr\xC3\xA8me"},
        {"Ludwig van der Rohe and von dem Bach",
         "Ludwig van <span class=\\\"nocase\\\">der</span> Rohe and von <span "
         "class=\\\"nocase\\\">dem</span> Bach"},
        // Only after the particle, and only the article itself.
        {"la de Ladder de lager", "la de Ladder de lager"},
        {"A de La b", "A de La b"},
    };
    for (const Case& c : cases) {
        // Id and type are left empty and so are missing from the JSON. The same text goes in both
        // fields, as the marking applies to the container title too.
        CslItem item{.title = c.title, .containerTitle = c.title};
        EXPECT_EQ(csl::CslJson({item}),
                  "[{\"title\":\"" + c.json + "\",\"container-title\":\"" + c.json + "\"}]")
            << c.title;
    }
}

}  // namespace
