/*
 * Checks the text lines that stand for records in a list: how one record becomes a line, how a
 * whole database becomes a sorted list, and how typed text finds its place in such a list.
 * ListViewLine makes the text, SortedListLines pairs each text with its record number and sorts
 * them, and FirstLineStartingWith searches lines of that kind. The sorting tests write a real
 * database file and read it back, so reading in blocks is tested as well. Texts hold single-byte
 * accented letters as stored in the records.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "core/ListViewLine.h"
#include "projects/ListViewLines.h"
#include "record/RecordFile.h"
#include "record/ReferenceDatabase.h"

using testing_support::MakeRecord;
using Lines = std::vector<std::string>;

namespace {

// One record and the line it should give. `name` becomes part of the test's name, so it may hold
// only letters and digits.
struct LineCase {
    const char* name;
    testing_support::RecordFields fields;
    std::string line;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Has to stand before kLineCases, which reads it during its own initialisation; objects in one
// source file are initialised in the order they are defined.
const std::string k300(300, 'A');

// A line is at most 255 characters long. "Smith(1990) : " takes 14 of them, which leaves 241 for
// the title. When 255 author characters hold no comma, they fill the line alone and neither year
// nor title fits. Missing fields leave their brackets and colon in place.
const LineCase kLineCases[] = {
    {"FirstAuthorYearTitle",
     {.authors = "Smith JM, Jones AB", .title = "Effects of light", .year = "1990"},
     "Smith JM(1990) : Effects of light"},
    {"NoCommaTakesAllAuthors", {.authors = "Smith JM", .title = "T", .year = "1990"}, "Smith JM(1990) : T"},
    {"EmptyYear", {.authors = "Smith JM", .title = "T"}, "Smith JM() : T"},
    {"ShortYear", {.authors = "Smith JM", .title = "T", .year = "87"}, "Smith JM(87) : T"},
    {"StarredAuthorsKeepTheStar", {.authors = "*Anon, B", .title = "T", .year = "1990"}, "*Anon(1990) : T"},
    {"BlanksAreKept", {.authors = " Smith , B", .title = " T ", .year = "1990"}, " Smith (1990) :  T "},
    {"EmptyRecord", {}, "() : "},
    {"AnsiLettersAsStored",
     {.authors = "\xC5ngstr\xF6m A", .title = "\xC9t\xE9", .year = "1990"},
     "\xC5ngstr\xF6m A(1990) : \xC9t\xE9"},
    // Only the first 255 characters of the authors are looked at for the comma.
    {"CommaPastTheLookedAtAuthors",
     {.authors = k300 + ", B", .title = "T", .year = "1990"},
     k300.substr(0, 255)},
    {"LongTitleIsCut",
     {.authors = "Smith", .title = std::string(500, 't'), .year = "1990"},
     "Smith(1990) : " + std::string(255 - 14, 't')},
};

class ListViewLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ListViewLineTest, MakesTheLine) {
    EXPECT_EQ(core::ListViewLine(MakeRecord(GetParam().fields)), GetParam().line);
}

// Names each test after its case instead of numbering it.
INSTANTIATE_TEST_SUITE_P(Lines, ListViewLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& param) { return std::string(param.param.name); });

class SortedLines : public ::testing::Test {
protected:
    // The lines of a database whose records have these authors (and year 1990, title T).
    Lines SortedOf(const Lines& authors) {
        std::vector<record::ReferenceRecord> records;
        for (const std::string& a : authors)
            records.push_back(MakeRecord({.authors = a, .title = "T", .year = "1990"}));
        return Sorted(records);
    }
    // Writes the records to a file, opens it read-only and returns each line as "number|text". The
    // number is the record's place in the file, counted from 0, so a test sees both the order and
    // which record each line belongs to.
    Lines Sorted(const std::vector<record::ReferenceRecord>& records) {
        // The same file name is used for every call, so a test may call this repeatedly and each
        // call replaces the records of the one before.
        testing_support::WriteDatabase(dir.File("list.rdx"), records);
        auto database = record::OpenDatabase(dir.File("list.rdx"), record::DatabaseOpening::ReadOnly);
        Lines result;
        for (const platform::ListLine& line : projects::SortedListLines(*database))
            result.push_back(std::to_string(line.record) + "|" + line.text);
        return result;
    }
    testing_support::TempDir dir;
};

TEST_F(SortedLines, LettersCompareWithoutCaseThenAsStored) {
    // The three spellings of Smith are equal when case is ignored, so the stored bytes decide.
    // "SMITH" and "Smith" first differ at M and m, and the capital has the lower code, which gives
    // the record order 2, 1, 0.
    EXPECT_EQ(SortedOf({"smith", "Smith", "SMITH", "Adams", "jones"}),
              (Lines{"3|Adams(1990) : T", "4|jones(1990) : T", "2|SMITH(1990) : T", "1|Smith(1990) : T",
                     "0|smith(1990) : T"}));
}

TEST_F(SortedLines, OneFirstAuthorStandsTogether) {
    // The year follows the author text without a blank, so a longer name with a
    // blank comes first, and a name that goes on comes after.
    EXPECT_EQ(
        SortedOf({"Smithers A, B", "Smith, B", "Smith JM, B", "smith, C"}),
        (Lines{"2|Smith JM(1990) : T", "1|Smith(1990) : T", "3|smith(1990) : T", "0|Smithers A(1990) : T"}));
}

// The letters in the order of ICU's root collation: an accented letter with its base
// letter, a ligature as its letters, signs and blanks before letters; then the text as
// stored (capitals first), then the record number.
TEST_F(SortedLines, LettersInTheOrderAReaderExpects) {
    struct Case {
        const char* name;
        Lines authors;  // records 0, 1, ... in the file
        Lines order;    // the authors of the sorted lines
    };
    // Some literals are split because a hex escape takes in every hex digit that follows:
    // "\xC1bel" in one piece would read b and e as part of the number.
    const Case cases[] = {
        {"accented first letters with their base letter",
         {"Zhang", "\xC9mile",
          "\xC1"
          "bel",
          "Emile", "Abel"},
         {"Abel",
          "\xC1"
          "bel",
          "Emile", "\xC9mile", "Zhang"}},
        {"case aside, then capitals first as stored",
         {"\xE9mile", "\xC9mile", "emile", "Emile"},
         {"Emile", "emile", "\xC9mile", "\xE9mile"}},
        {"the letters of the code page's upper half",
         {"Zola", "\x8Eiga", "\x9Fves", "Yves", "Sz", "\x9Aimek", "Simek"},
         {"Simek", "\x9Aimek", "Sz", "Yves", "\x9Fves", "\x8Eiga", "Zola"}},
        {"ligatures as their letters",
         {"Azur", "\xC6sop", "Adams", "Aesop",
          "Stra\xDF"
          "er",
          "Strasser", "Strat"},
         {"Adams", "Aesop", "\xC6sop", "Azur", "Strasser",
          "Stra\xDF"
          "er",
          "Strat"}},
        {"letters of their own",
         {"\xDEorn", "Zola", "Ostrom", "\xD8sterberg", "Olsen"},
         {"Olsen", "\xD8sterberg", "Ostrom", "Zola", "\xDEorn"}},
        {"signs and blanks before letters",
         {"Vance", "van Dyck", "Van Dyck", "Obrecht", "O'Brien"},
         {"O'Brien", "Obrecht", "Van Dyck", "van Dyck", "Vance"}},
    };
    for (const Case& c : cases) {
        Lines sorted;
        // Cuts off the record number and its bar, leaving the text alone to be compared.
        for (const std::string& line : SortedOf(c.authors)) sorted.push_back(line.substr(line.find('|') + 1));
        Lines expected;
        for (const std::string& a : c.order) expected.push_back(a + "(1990) : T");
        EXPECT_EQ(sorted, expected) << c.name;
    }
}

// Equal texts are ordered by record number, so the A lines come out as 1, 3 and the B lines as 0,
// 2, 4.
TEST_F(SortedLines, EqualLinesKeepTheirRecordOrder) {
    EXPECT_EQ(SortedOf({"B", "A", "B", "A", "B"}),
              (Lines{"1|A(1990) : T", "3|A(1990) : T", "0|B(1990) : T", "2|B(1990) : T", "4|B(1990) : T"}));
}

TEST_F(SortedLines, EveryRecordAcrossLargeReadsKeepsItsNumber) {
    std::vector<record::ReferenceRecord> records;
    const int count = 600;  // more than two blocks of reading
    for (int i = 0; i < count; ++i) {
        char tag[8];
        // Tags run backwards through the file: record 0 is R599 and record 599 is R000. Sorting
        // therefore reverses the file, and a number lost or shifted between two reads would show.
        std::snprintf(tag, sizeof tag, "R%03d", count - 1 - i);
        records.push_back(MakeRecord({.authors = tag, .year = "2000"}));
    }
    Lines lines = Sorted(records);
    // The loop below indexes by `count`, so a wrong size has to stop the test first.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%d|R%03d(2000) : ", count - 1 - i, i);
        EXPECT_EQ(lines[static_cast<std::size_t>(i)], expected);
    }
}

TEST_F(SortedLines, AnEmptyDatabaseHasNoLines) { EXPECT_EQ(Sorted({}), Lines{}); }

}  // namespace

namespace {

TEST(FirstLineStartingWith, FindsTheFirstLineBeginningWithTheTextInAnyCase) {
    // No record number here equals its line's index, so a search returning the record number
    // instead of the index would fail.
    const std::vector<platform::ListLine> lines = {{"adams C(1990) : T", 4},
                                                   {"Jonas K(1990) : T", 3},
                                                   {"jones A(1990) : T", 0},
                                                   {"\xC9mile(1990) : T", 1}};
    struct Case {
        std::string typed;
        std::optional<std::size_t> line;
    };
    // "JONE" passes over "Jonas", which differs at the fourth letter, and stops at index 2.
    // Accented letters match without case too. Empty text matches the first line, and text longer
    // than the line it begins with matches nothing.
    const Case cases[] = {{"j", 1},
                          {"JONE", 2},
                          {"jones a(", 2},
                          {"\xE9", 3},
                          {"", 0},
                          {"x", std::nullopt},
                          {"adams C(1990) : T and more", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(projects::FirstLineStartingWith(lines, c.typed), c.line) << c.typed;
}

}  // namespace
