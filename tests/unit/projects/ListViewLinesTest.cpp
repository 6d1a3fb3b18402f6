#include <gtest/gtest.h>

#include "TestFiles.h"
#include "core/RecordFile.h"
#include "core/ReferenceDatabase.h"
#include "projects/ListViewLines.h"

using testing_support::MakeRecord;
using Lines = std::vector<std::string>;

namespace {

struct LineCase {
    const char* name;
    testing_support::RecordFields fields;
    std::string line;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

const std::string k300(300, 'A');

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
    EXPECT_EQ(projects::ListViewLine(MakeRecord(GetParam().fields)), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Lines, ListViewLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& param) { return std::string(param.param.name); });

class SortedLines : public ::testing::Test {
protected:
    // The lines of a database whose records have these authors (and year 1990, title T).
    Lines SortedOf(const Lines& authors) {
        std::vector<core::ReferenceRecord> records;
        for (const std::string& a : authors)
            records.push_back(MakeRecord({.authors = a, .title = "T", .year = "1990"}));
        return Sorted(records);
    }
    Lines Sorted(const std::vector<core::ReferenceRecord>& records) {
        testing_support::WriteDatabase(dir.File("list.rdx"), records);
        auto database = core::ReferenceDatabase::Open(dir.File("list.rdx"), core::Access::ReadOnly);
        Lines result;
        for (const platform::ListLine& line : projects::SortedListLines(database->File()))
            result.push_back(std::to_string(line.record) + "|" + line.text);
        return result;
    }
    testing_support::TempDir dir;
};

TEST_F(SortedLines, LettersCompareWithoutCaseThenAsStored) {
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

TEST_F(SortedLines, AnsiLettersFoldLikeTheirCapitals) {
    // e acute and E acute are one letter, after z; y diaeresis (0xFF) is its capital
    // (0x9F), so "ves" comes before "von" whatever the case of the y.
    EXPECT_EQ(SortedOf({"\xE9mile", "Zola", "\xC9mile", "\xFFves", "\x9Fvon"}),
              (Lines{"1|Zola(1990) : T", "3|\xFFves(1990) : T", "4|\x9Fvon(1990) : T", "2|\xC9mile(1990) : T",
                     "0|\xE9mile(1990) : T"}));
}

TEST_F(SortedLines, LowerCaseFoldsUpSoSignsBetweenTheCasesComeAfterLetters) {
    // "_" lies between the capitals and the small letters: folded upwards it sorts
    // after every letter, as a case-insensitive sort of the lines in a text file does.
    EXPECT_EQ(SortedOf({"A_b", "Aab", "A^b", "AZb"}),
              (Lines{"1|Aab(1990) : T", "3|AZb(1990) : T", "2|A^b(1990) : T", "0|A_b(1990) : T"}));
}

TEST_F(SortedLines, EqualLinesKeepTheirRecordOrder) {
    EXPECT_EQ(SortedOf({"B", "A", "B", "A", "B"}),
              (Lines{"1|A(1990) : T", "3|A(1990) : T", "0|B(1990) : T", "2|B(1990) : T", "4|B(1990) : T"}));
}

TEST_F(SortedLines, EveryRecordAcrossLargeReadsKeepsItsNumber) {
    std::vector<core::ReferenceRecord> records;
    const int count = 600;  // more than two blocks of reading
    for (int i = 0; i < count; ++i) {
        char tag[8];
        std::snprintf(tag, sizeof tag, "R%03d", count - 1 - i);
        records.push_back(MakeRecord({.authors = tag, .year = "2000"}));
    }
    Lines lines = Sorted(records);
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
    const std::vector<platform::ListLine> lines = {{"adams C(1990) : T", 4},
                                                   {"Jonas K(1990) : T", 3},
                                                   {"jones A(1990) : T", 0},
                                                   {"\xC9mile(1990) : T", 1}};
    struct Case {
        std::string typed;
        std::optional<std::size_t> line;
    };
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
