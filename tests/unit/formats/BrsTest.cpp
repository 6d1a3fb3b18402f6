#include <gtest/gtest.h>

#include <string>

#include "ImportTesting.h"
#include "formats/brs/BrsImport.h"
#include "record/FixedText.h"

using namespace formats;
using import_testing::ExpectParts;
using import_testing::ImportFixture;
using import_testing::SourceCase;
using record::FieldText;

TEST(ConvertBrsAuthors, SeparatesSurnameAndInitialsAtTheFirstHyphen) {
    const struct {
        const char *line, *authors;
    } cases[] = {
        {"AU Smith-J.  Jones-K-L.", "Smith J, Jones KL"},
        {"AU Smith-J. *Jones-K.", "Smith J, Jones K"},
        {"AU Van-Dyke-J-A.", "Van DykeJA"},
        // The last character is not looked at: without a final period it is lost.
        {"AU Smith-J", "Smith "},
        {"AU", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertBrsAuthors(c.line), c.authors) << c.line;
    EXPECT_EQ(ConvertBrsAuthors("AU " + std::string(147, 'x')).size(), 146u);
}

TEST(ParseBrsSource, SplitsTheSourceLine) {
    const SourceCase cases[] = {
        {"SO J-BIOL-CHEM. 1990 Jan.  265(1). P 123-30.", "J-BIOL-CHEM", "1990", "265", "1", "123-30"},
        {"SO LANCET. 1989 Aug 12.  2(8). P 354-6.", "LANCET", "1989", "2", "8", "354-6"},
        // Without an issue the volume ends at its period.
        {"SO J-X. 1990.  12. P 1-2.", "J-X", "1990", "12", "", "1-2"},
        // Four digits fit the field once the blank in front of the volume is dropped.
        {"SO J-X. 1990 Jan.  1234(5). P 1-2.", "J-X", "1990", "1234", "5", "1-2"},
        {"SO J-X. 2001 Jan.  12(5). P 1-2.", "J-X", "2001", "12", "5", "1-2"},
        // Without "P " the pages start at the second character after ")", without the last.
        {"SO J-X. 1990 Jan.  12(5). 1-2.", "J-X", "1990", "12", "5", " 1-2"},
        {"SO J-X", "", "", "", "", "O J-"},
        {"SO", "", "", "", "", ""},
    };
    for (const auto& c : cases) ExpectParts(ParseBrsSource(c.source), c);
}

TEST_F(ImportFixture, BrsIgnoresAuthorContinuationLines) {
    auto record = Only(formats::kBrsReader, "AU Smith-J.\n   Jones-K.\nTI T\nSO J-X. 1990.  1(2). P 3.\n");
    EXPECT_EQ(FieldText(record.Authors), "Smith J");
    EXPECT_EQ(FieldText(record.Journal), "J X");
    EXPECT_EQ(FieldText(record.JournalCopy), "J X");
}

TEST_F(ImportFixture, BrsRecordsStartEmptyAndKeepTheirTitle) {
    auto records = Records(formats::kBrsReader,
                           "AU Smith-J.\nTI One\nSO J-X. 1990.  1(2). P 3.\nAB Abstract.\n"
                           "TI Two\n   continued\nUI 5\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(FieldText(records[0].Abstract), "Abstract. ");
    // Record two has no AU line, no SO and no AB line.
    EXPECT_EQ(FieldText(records[1].Authors), "");
    EXPECT_EQ(FieldText(records[1].Abstract), "");
    EXPECT_EQ(FieldText(records[1].Journal), "");
    EXPECT_EQ(FieldText(records[1].Title), "Two continued");
}

TEST_F(ImportFixture, BrsSetsTheHourglassAtEveryTitle) {
    Records(formats::kBrsReader, "AU A-B.\nTI One\nAU C-D.\nTI Two\n");
    EXPECT_EQ(host.recordStarts, 2);
}
