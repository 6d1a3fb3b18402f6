/*
 * Checks the PsycLit import at two levels. Tables of inputs go straight to the author and source
 * converters, and whole downloads then run through the reader, with the stored record's fields
 * read back by FieldText. The second level shows what the converters alone can't: fields cut to
 * their size, lines counted up to a limit, and values kept apart between records.
 */
#include <gtest/gtest.h>

#include <string>

#include "ImportTesting.h"
#include "formats/psyclit/PsycLitImport.h"
#include "record/FixedText.h"

using namespace formats;
using import_testing::ExpectParts;
using import_testing::ImportFixture;
using import_testing::SourceCase;
using record::FieldText;

// An initial is the letter after a hyphen that follows the comma, so "Smith,-John-A." gives "JA",
// while "Smith, John" has no hyphen and keeps only the surname and a blank. A name without a comma
// yields nothing.
TEST(ConvertPsycLitAuthors, KeepsSurnamesAndTheFirstLetterOfEachGivenName) {
    const struct {
        const char *value, *authors;
    } cases[] = {
        {"Smith,-John-A.; Jones,-Kate", "Smith JA, Jones K"},
        {"Brown,-Ann", "Brown A"},
        {"Smith, John", "Smith "},
        {"American Psychiatric Association", ""},
        // A value ending in ";" or "-" ends the walk without reading past it.
        {"Smith,-J;", "Smith J, "},
        {"Smith,-", "Smith "},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertPsycLitAuthors(c.value), c.authors) << c.value;
    EXPECT_EQ(ConvertPsycLitAuthors(std::string(300, ',')).size(), 255u);
}

// Each row holds the source, then journal, year, volume, issue and pages. In the row without "Vol"
// the volume runs from the "r" of "Journal-X" up to the "(", which takes in the year and month.
TEST(ParsePsycLitSource, SplitsTheCitation) {
    const SourceCase cases[] = {
        {"Journal-of-Abnormal-Psychology; 1990 Feb Vol 99(1) 3-15", "Journal-of-Abnormal-Psychology", "1990",
         "99", "1", "3-15"},
        {"Memory-and-Cognition; 1991 Mar Vol 12(2) 100-110", "Memory-and-Cognition", "1991", "12", "2",
         "100-110"},
        {"Memory-and-Cognition; 2003 Mar Vol 31(2) 100-110", "Memory-and-Cognition", "2003", "31", "2",
         "100-110"},
        // Without "Vol" the volume starts at the fourth character.
        {"Journal-X; 1990 Feb 99(1) 3-15", "Journal-X", "1990", "rnal-X; 1990 Feb 99", "1", "3-15"},
        // Without an issue the volume ends at the next blank and the pages follow it.
        {"Journal-X; 1990 Feb Vol 99 3-15", "Journal-X", "1990", "99", "", "3-15"},
        {"Journal-X; 1990 Feb Vol 1234", "Journal-X", "1990", "1234", "", ""},
        // No year of the two centuries: no year.
        {"Journal-X; Feb Vol 9(1) 3-15", "Journal-X", "", "9", "1", "3-15"},
        // No ";": no journal.
        {"Journal-X 1990 Vol 9(1) 3-15", "", "1990", "9", "1", "3-15"},
    };
    for (const auto& c : cases) ExpectParts(ParsePsycLitSource(c.source), c);
}

// The parser returns "rnal-X; 1990 Feb 99" for this source; the stored field keeps its first four
// characters.
TEST_F(ImportFixture, PsycLitVolumeWithoutVolIsCutToItsField) {
    auto record = Only(formats::kPsycLitReader, "TI: T\r\nJN: Journal-X; 1990 Feb 99(1) 3-15\r\n");
    EXPECT_EQ(FieldText(record.Volume), "rnal");
}

TEST_F(ImportFixture, PsycLitTakesALongAbstractLineWholeAndCountsOnFromIt) {
    std::string download =
        "TI: T\r\nAU: A,-B\r\nJN: J; 1990 Vol 1(1) 2\r\nAB: " + std::string(2000, 'a') + "\r\n";
    download += std::string(150, 'b') + "\r\n";                              // 2150
    download += std::string(1000, 'c') + "\r\n";                             // counted as 150: 2300
    for (int i = 0; i < 6; ++i) download += std::string(150, 'd') + "\r\n";  // 2450 ... 3200
    auto record = Only(formats::kPsycLitReader, download);
    // The sixth line of d would bring the count from 3050 to 3200 and is not stored, so five
    // remain. Lines are joined without a blank between them.
    std::string expected =
        std::string(2000, 'a') + std::string(150, 'b') + std::string(150, 'c') + std::string(150 * 5, 'd');
    EXPECT_EQ(FieldText(record.Abstract), expected);
}

TEST_F(ImportFixture, PsycLitAbstractLineIsCutAtItsField) {
    auto record = Only(formats::kPsycLitReader, "TI: T\nJN: J; 1990\nAB: " + std::string(5000, 'a') + "\n");
    EXPECT_EQ(FieldText(record.Abstract).size(), sizeof record::ReferenceRecord::Abstract - 1);
}

TEST_F(ImportFixture, PsycLitTagLinesCountOnlyTheirFirst150Characters) {
    auto record = Only(formats::kPsycLitReader, "TI: " + std::string(196, 't') + "\nAU: A,-B\nJN: J; 1990\n");
    // The tag "TI: " uses four of the 150 characters, which leaves 146 for the title.
    EXPECT_EQ(FieldText(record.Title), std::string(146, 't'));
}

TEST_F(ImportFixture, PsycLitRecordsWithoutAnAbstractOrALineHaveThoseFieldsEmpty) {
    auto records = Records(formats::kPsycLitReader,
                           "TI: One\nAU: Smith,-J\nJN: J-A; 1990 Vol 1(2) 3-4\nAB: Abstract one\n"
                           "TI: Two\nJN: J-B; 2004 Vol 5(6) 7-8\n");
    ASSERT_EQ(records.size(), 2u);
    // Record one filled both fields, so empty ones here prove that nothing carries over from the
    // record before.
    EXPECT_EQ(FieldText(records[1].Abstract), "");
    EXPECT_EQ(FieldText(records[1].Authors), "");
    EXPECT_EQ(FieldText(records[1].Year), "2004");
    // Record two has neither an AU: nor an AB: line: its JN: line places the title.
    EXPECT_EQ(FieldText(records[0].Title), "One");
    EXPECT_EQ(FieldText(records[1].Title), "Two");
}

TEST_F(ImportFixture, PsycLitSetsTheHourglassWhenARecordWasPending) {
    Records(formats::kPsycLitReader, "TI: One\nAU: A,-B\nJN: J; 1990\nTI: Two\nAU: C,-D\nJN: J; 1991\n");
    // The first "TI:" finds no record pending and the second finds one, so two records give a
    // count of one.
    EXPECT_EQ(host.recordStarts, 1);
}
