#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ImportTesting.h"
#include "record/FixedText.h"

using import_testing::ImportFixture;
using record::FieldText;

using RisImport = ImportFixture;

// Each case is the lines of one record between "TY  - JOUR" and "ER  - ".
TEST(RisTags, PlaceEachValueInItsField) {
    std::vector<import_testing::FieldCase> cases = {
        {"A1  - Smith, John M.\nAU  - Ann Lee\n", IMPORT_FIELD(Authors), "Smith JM, Lee A"},
        {"AU  - Fanning E.\nAU  - Lucas J.S.\nAU  - National Collaborating Centre for Cancer (UK)\n",
         IMPORT_FIELD(Authors), "Fanning E, Lucas JS, National Collaborating Centre for Cancer (UK)"},
        {"T1  - Short\n", IMPORT_FIELD(Title), "Short"},
        {"TI  - Wrapped\n   over   two\n", IMPORT_FIELD(Title), "Wrapped over two"},
        // The abbreviation first, whatever the order of the lines.
        {"JF  - Journal of Tests\nT2  - Journal of Tests\nJO  - J Tests\n", IMPORT_FIELD(Journal), "J Tests"},
        {"JF  - Journal of Tests\nJA  - J Tst\nJO  - J Tests\n", IMPORT_FIELD(JournalCopy), "J Tst"},
        {"T2  - Only T2\n", IMPORT_FIELD(Journal), "Only T2"},
        {"PY  - 2015/10/01\nY1  - 1999\n", IMPORT_FIELD(Year), "2015"},
        {"PY  - n.d.\nY1  - 1999\n", IMPORT_FIELD(Year), "1999"},
        {"DA  - 12345/2001\n", IMPORT_FIELD(Year), "2001"},
        {"PY  - 1859\n", IMPORT_FIELD(Year), "1859"},
        {"PY  - 2100\nY1  - 1066///\n", IMPORT_FIELD(Year), "1066"},
        {"SP  - 357\nEP  - 367\n", IMPORT_FIELD(Pages), "357-367"},
        {"SP  - 1-22\nEP  - 22\n", IMPORT_FIELD(Pages), "1-22"},
        {"EP  - 9\n", IMPORT_FIELD(Pages), "9"},
        {"VL  - 92\nIS  - 2\n", IMPORT_FIELD(Volume), "92"},
        {"VL  - 92\nIS  - 2\n", IMPORT_FIELD(Issue), "2"},
        {"PB  - Elsevier\nCY  - Amsterdam\n", IMPORT_FIELD(Publisher), "Elsevier"},
        {"PB  - Elsevier\nCY  - Amsterdam\n", IMPORT_FIELD(City), "Amsterdam"},
        {"N2  - Older\nAB  - Newer\n", IMPORT_FIELD(Abstract), "Newer"},
        {"AB  - Newer\nN2  - Older\n", IMPORT_FIELD(Abstract), "Newer"},
        {"TI  - Kept\nXY  - unknown\n  continued\nM3  - other\n", IMPORT_FIELD(Title), "Kept"},
        {"TI  - Article\n", IMPORT_FIELD(Editor), ""},
    };
    for (auto& c : cases) c.download = "TY  - JOUR\n" + c.download + "ER  - \n";
    import_testing::ExpectFields(formats::kRisReader, cases);
}

TEST_F(RisImport, TheTypeMakesABookOrAChapter) {
    auto records = Records(formats::kRisReader,
                           "TY  - BOOK\nTI  - A book\nT2  - A series\nER  - \n"
                           "TY  - BOOK\nTI  - Edited\nA2  - Roe, Richard\nED  - Poe, E. A.\nER  - \n"
                           "TY  - CHAP\nTI  - A chapter\nT2  - The book\nER  - \n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(FieldText(records[0].Editor), record::kNoEditorMarker);
    EXPECT_EQ(FieldText(records[0].Journal), "");
    EXPECT_EQ(FieldText(records[1].Editor), "Roe R, Poe EA");
    EXPECT_EQ(FieldText(records[2].Journal), "The book");
    EXPECT_TRUE(record::IsBookReference(records[2]));
}

TEST_F(RisImport, StoresARecordOnlyWhenItHoldsAField) {
    auto records = Records(formats::kRisReader,
                           "\xEF\xBB\xBFTY  - JOUR\nTI  - One\n"  // no ER: the next TY ends it
                           "TY  - JOUR\nER  - \n"                 // nothing in it
                           "TY  - JOUR\nAU  - \nER  -\n"          // an empty value is no field
                           "ER  - \n"
                           "some text between records\n"
                           "TY  - JOUR\nTI  - Two\n");  // ended by the end of the file
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(FieldText(records[0].Title), "One");
    EXPECT_EQ(FieldText(records[1].Title), "Two");
}

TEST_F(RisImport, NothingOfOneRecordCarriesIntoTheNext) {
    auto records = Records(formats::kRisReader,
                           "TY  - CHAP\nAU  - A, B\nTI  - First\nBT  - Book\nPY  - 2001\nSP  - 1\nEP  - 2\n"
                           "AB  - Text\nER  - \nTY  - JOUR\nTI  - Second\nER  - \n");
    ASSERT_EQ(records.size(), 2u);
    record::ReferenceRecord expected = record::EmptyRecord();
    record::SetField(expected.Title, "Second");
    EXPECT_EQ(std::memcmp(&records[1], &expected, sizeof expected), 0);
}

// Values are taken in whole words of eight bytes where they can be; a run of blanks or a
// tab is made one blank wherever it stands in the value, and a long value is cut at the
// abstract's capacity.
TEST(RisValues, BlanksAreMadeOneWhereverTheyStand) {
    for (std::size_t at = 1; at < 20; ++at) {
        for (std::string_view blanks : {"  ", "\t", " \t ", "     "}) {
            std::string before(at, 'a');
            std::string value = before + std::string(blanks) + "bcdefghijklmnop";
            SCOPED_TRACE(value);
            auto records = import_testing::ImportIntoNewDatabase(formats::kRisReader,
                                                                 "TY  - JOUR\nTI  - " + value + "\n");
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(FieldText(records[0].Title), before + " bcdefghijklmnop");
        }
    }
    std::string words;
    while (words.size() < 4000) words += "word ";
    auto records = import_testing::ImportIntoNewDatabase(formats::kRisReader,
                                                         "TY  - JOUR\nAB  - " + words + "\nER  - \n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(FieldText(records[0].Abstract),
              words.substr(0, record::kCapacity<&record::ReferenceRecord::Abstract>));
}
