#include <gtest/gtest.h>

#include <string>

#include "ImportTesting.h"
#include "formats/nlm/NlmImport.h"
#include "record/FixedText.h"

using namespace formats;
using import_testing::ExpectParts;
using import_testing::ImportFixture;
using import_testing::SourceCase;
using record::FieldText;

namespace {

std::string TagLine(const char* tag, const std::string& value) {
    std::string line = tag;
    line.resize(4, ' ');
    return line + "- " + value + "\r\n";
}

}  // namespace

TEST(ParseNlmSource, SplitsTheSourceIntoItsParts) {
    const SourceCase cases[] = {
        {"J Biol Chem 1990 Jan 5;265(1):123-30", "J Biol Chem", "1990", "265", "1", "123-30"},
        // Pages end at the first blank after the colon.
        {"Lancet 1989 Aug 12;2(865):354-6 [letter]", "Lancet", "1989", "2", "865", "354-6"},
        // Without an issue the volume stands between ";" and ":".
        {"Lancet 1989;2:55-7", "Lancet", "1989", "2", "", "55-7"},
        {"BMC Bioinformatics. 2006 Jan 10;7:10.", "BMC Bioinformatics.", "2006", "7", "", "10."},
        // From 2000 on.
        {"Nature 2005 Jan 27;433(7024):377-80", "Nature", "2005", "433", "7024", "377-80"},
        {"J Biol Chem. 2005 Jan 7;280(1):123-30. doi: 10.1074/jbc.M4000. Epub 2004 Oct 5.", "J Biol Chem.",
         "2005", "280", "1", "123-30."},
        // A journal with digits in its name keeps them; only a year that stands alone counts.
        {"Acta 19901 Res 1991;3(2):5-6", "Acta 19901 Res", "1991", "3", "2", "5-6"},
        // Missing delimiters give empty or shifted parts, never more than the source.
        {"Lancet 1989", "Lancet", "1989", "", "", "1989"},
        {"no year at all;4(5):6", "", "", "4", "5", "6"},
        {"", "", "", "", "", ""},
    };
    for (const auto& c : cases) ExpectParts(ParseNlmSource(c.source), c);
}

TEST_F(ImportFixture, NlmAnAuthorAfterTheTitleBeginsTheNextRecord) {
    auto records = Records(formats::kNlmReader, "AU  - A\r\nTI  - T\r\nAU  - B\r\n");
    // The pending record is stored without B; B, a record without a title, at the end.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(FieldText(records[0].Authors), "A");
    EXPECT_EQ(FieldText(records[1].Authors), "B");
    EXPECT_EQ(FieldText(records[1].Title), "");
}

TEST_F(ImportFixture, NlmAnyContinuationAfterTheTitleExtendsItUntilAbAdRfOrUi) {
    const struct {
        const char* ending;
        const char* title;
    } cases[] = {
        {"AB  - abstract\r\n      more\r\n", "Title"},
        {"AD  - Boston\r\n      more\r\n", "Title"},
        {"RF  - 12\r\n      more\r\n", "Title"},
        {"UI  - 9\r\n      more\r\n", "Title"},
        {"MH  - Cells\r\n      more\r\nLA  - Eng\r\n", "Title more"},
    };
    for (const auto& c : cases) {
        state = {};
        auto record = Only(formats::kNlmReader, std::string("TI  - Title\r\n") + c.ending + "XX  - end\r\n");
        EXPECT_EQ(FieldText(record.Title), c.title) << c.ending;
    }
}

TEST_F(ImportFixture, NlmTitleContinuationAtTheEndOfTheFileIsNotInTheTitle) {
    auto record = Only(formats::kNlmReader, "TI  - Begins\r\n      and goes on\r\n");
    EXPECT_EQ(FieldText(record.Title), "Begins");
}

TEST_F(ImportFixture, NlmAuthorTextIsCutAt255Characters) {
    std::string download;
    for (int i = 0; i < 40; ++i) download += TagLine("AU", "Author " + std::to_string(i % 10) + "xx");
    download += TagLine("TI", "T");
    auto record = Only(formats::kNlmReader, download);
    std::string_view authors = FieldText(record.Authors);
    EXPECT_EQ(authors.size(), 255u);
    EXPECT_TRUE(authors.starts_with("Author 0xx, Author 1xx, "));
}

TEST_F(ImportFixture, NlmLinesOfAnyLengthAndTagsAtTheEndAreSafe) {
    std::string huge(100000, 'z');
    auto records = Records(formats::kNlmReader, "AU  - " + huge + "\nTI  - " + huge + "\nSO  - " + huge +
                                                    "\nAB  - " + huge + "\n" + huge + "\nAU");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(FieldText(records[0].Authors).size(), 255u);  // the working text's limit
    EXPECT_EQ(FieldText(records[0].Title).size(), 255u);
    EXPECT_EQ(FieldText(records[0].Abstract).size(), sizeof record::ReferenceRecord::Abstract - 1);
    EXPECT_EQ(FieldText(records[0].Journal), "");
    EXPECT_EQ(FieldText(records[0].Pages).size(), 10u);
}

// Today's MEDLINE layout: "PMID- " begins each record, TI and AB stand before the
// authors, the source comes near the end and may wrap.
TEST_F(ImportFixture, NlmCurrentRecordsBeginAtPmid) {
    const std::string download =
        "\nPMID- 1\nTI  - First title\n      goes on.\nAB  - First abstract\n      more.\n"
        "FAU - Smith, John\nAU  - Smith J\nFAU - Jones, Kate L\nAU  - Jones KL\n"
        "SO  - J Biol Chem. 2005 Jan 7;280(1):123-30. doi: 10.1074/jbc.M4000. Epub 2004 Oct 5.\n"
        "\nPMID- 2\nTI  - Second title.\nAU  - Brown A\nSO  - Lancet. 2001;357:55-7.\n";
    auto records = Records(formats::kNlmReader, download);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(FieldText(records[0].Authors), "Smith J, Jones KL");
    EXPECT_EQ(FieldText(records[0].Title), "First title goes on.");
    EXPECT_EQ(FieldText(records[0].Abstract), "First abstract more.");
    EXPECT_EQ(FieldText(records[0].Journal), "J Biol Chem");
    EXPECT_EQ(FieldText(records[0].JournalCopy), "J Biol Chem");
    EXPECT_EQ(FieldText(records[0].Year), "2005");
    EXPECT_EQ(FieldText(records[0].Volume), "280");
    EXPECT_EQ(FieldText(records[0].Issue), "1");
    EXPECT_EQ(FieldText(records[0].Pages), "123-30");
    EXPECT_EQ(FieldText(records[1].Authors), "Brown A");
    EXPECT_EQ(FieldText(records[1].Title), "Second title.");
    EXPECT_EQ(FieldText(records[1].Abstract), "");
    EXPECT_EQ(FieldText(records[1].Journal), "Lancet");
    EXPECT_EQ(FieldText(records[1].Volume), "357");
    EXPECT_EQ(FieldText(records[1].Issue), "");
    EXPECT_EQ(FieldText(records[1].Pages), "55-7");
}

TEST_F(ImportFixture, NlmCurrentRecordsPreferTheDedicatedTagsAndReadAWrappedSourceWhole) {
    const std::string download =
        "PMID- 1\nVI  - 12\nIP  - Pt 2\nDP  - 2016 Apr\nTI  - T\nPG  - e1234\nTA  - Adv Res\n"
        "SO  - Advanced Research. 2015 Apr 19;5(3):67. doi: 10.4103/2277. eCollection\n      2016.\n"
        "PMID- 2\nTI  - Wrapped source only\nSO  - Adv Res. 2016 Apr 19;5:67. doi: 10.4103/2277-9175. \n"
        "      eCollection 2016.\n"
        // Dedicated tags without a source; a date without a year leaves the source's.
        "PMID- 3\nTI  - No source\nTA  - Only Tags\nVI  - 7\n"
        "PMID- 4\nTI  - Dated\nDP  - Spring\nSO  - J Test. 1999;4:1-2.\n";
    auto records = Records(formats::kNlmReader, download);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(FieldText(records[0].Journal), "Adv Res");
    EXPECT_EQ(FieldText(records[0].Year), "2016");
    EXPECT_EQ(FieldText(records[0].Volume), "12");
    EXPECT_EQ(FieldText(records[0].Issue), "Pt 2");
    EXPECT_EQ(FieldText(records[0].Pages), "e1234");
    EXPECT_EQ(FieldText(records[1].Journal), "Adv Res");
    EXPECT_EQ(FieldText(records[1].Year), "2016");
    EXPECT_EQ(FieldText(records[1].Volume), "5");
    EXPECT_EQ(FieldText(records[1].Pages), "67");
    EXPECT_EQ(FieldText(records[2].Journal), "Only Tags");
    EXPECT_EQ(FieldText(records[2].JournalCopy), "Only Tags");
    EXPECT_EQ(FieldText(records[2].Volume), "7");
    EXPECT_EQ(FieldText(records[2].Year), "");
    EXPECT_EQ(FieldText(records[3].Journal), "J Test");
    EXPECT_EQ(FieldText(records[3].Year), "1999");
    EXPECT_EQ(FieldText(records[3].Volume), "4");
}

// Lines the record takes nothing from may be left unconverted; every line it takes a
// field from arrives in ANSI, also one whose first bytes are not ASCII.
TEST_F(ImportFixture, NlmUtf8RecordsGetEveryFieldInAnsi) {
    const std::string download =
        "PMID- 1\nTI  - Caf\xC3\xA9\n      na\xC3\xAFve\n     \xC3\xA9t\xC3\xA9\n"
        "FAU - M\xC3\xBCller, J\nAU  - M\xC3\xBCller J\nAD  - Z\xC3\xBCrich\n      Z\xC3\xBCrich 2\n"
        "AB  - \xC3\x89tude\n      d\xC3\xA9j\xC3\xA0\nSO  - J Caf\xC3\xA9. 2001;1:2.\n"
        // Read unconverted, "  \xC3\xA9- v" would be a tag line; converted it continues the title.
        "PMID- 2\nTI  - T\n  \xC3\xA9- v\n";
    auto records = Records(formats::kNlmReader, download);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(FieldText(records[0].Title), "Caf\xE9 na\xEFve\xE9t\xE9");
    EXPECT_EQ(FieldText(records[0].Authors), "M\xFCller J");
    EXPECT_EQ(FieldText(records[0].Abstract), "\xC9tude d\xE9j\xE0");
    EXPECT_EQ(FieldText(records[0].Journal), "J Caf\xE9");
    EXPECT_EQ(FieldText(records[1].Title), "Tv");
}

TEST_F(ImportFixture, NlmCurrentRecordsSetTheHourglassAndNameTheDatabase) {
    host.names = {dir.File("new")};
    // A record begins at "PMID- " even when the number is missing.
    Import(formats::kNlmReader, "PMID- 1\nTI  - A\nPMID- \nTI  - B\n");
    EXPECT_EQ(host.recordStarts, 2);
    EXPECT_EQ(host.namedDatabases, std::vector<std::string>{dir.File("new.rdx")});
    EXPECT_EQ(testing_support::ReadDatabase(dir.File("new.rdx")).size(), 2u);
}

// NCBI's books (GeneReviews and the like): BTI names the book, ED its editors, PB and PL
// its publisher and city; PL of a journal article is the journal's country.
TEST_F(ImportFixture, NlmBookRecordsBecomeBookReferences) {
    auto records =
        Records(formats::kNlmReader,
                "PMID- 1\nPB  - Univ Press\nDP  - 1993\nTI  - A chapter.\nBTI - The Book\n      Reviews\n"
                "FED - Adam, Margaret P\nED  - Adam MP\nED  - Bean LJH\nAU  - Marcelis CLM\n"
                "PL  - Seattle (WA)\nPG  - 1-9\nSO  - The Book. Seattle: Univ Press; 1993-2024.\n"
                "\nPMID- 2\nBTI - Whole Book\nPB  - P\n"
                "\nPMID- 3\nTI  - Article\nTA  - J\nPL  - United States\nSO  - J. 2001;1:2.\n");
    ASSERT_EQ(records.size(), 3u);
    const record::ReferenceRecord& chapter = records[0];
    EXPECT_EQ(FieldText(chapter.Title), "A chapter.");
    EXPECT_EQ(FieldText(chapter.Journal), "The Book Reviews");
    EXPECT_EQ(FieldText(chapter.Authors), "Marcelis CLM");
    EXPECT_EQ(FieldText(chapter.Editor), "Adam MP, Bean LJH");
    EXPECT_EQ(FieldText(chapter.Publisher), "Univ Press");
    EXPECT_EQ(FieldText(chapter.City), "Seattle (WA)");
    EXPECT_EQ(FieldText(chapter.Year), "1993");
    EXPECT_EQ(FieldText(chapter.Pages), "1-9");
    EXPECT_EQ(FieldText(chapter.Volume), "");
    EXPECT_EQ(FieldText(records[1].Title), "Whole Book");
    EXPECT_EQ(FieldText(records[1].Journal), "");
    EXPECT_EQ(FieldText(records[1].Editor), record::kNoEditorMarker);
    EXPECT_EQ(FieldText(records[1].Publisher), "P");
    EXPECT_EQ(FieldText(records[2].Journal), "J");
    EXPECT_EQ(FieldText(records[2].City), "");
    EXPECT_EQ(FieldText(records[2].Editor), "");
}

// Records of today's layout without "PMID- " are told apart by the blank lines between them,
// and a line that is neither a tag line nor indented continues no field.
TEST_F(ImportFixture, NlmCurrentRecordsWithoutPmidEndAtABlankLine) {
    const struct {
        const char* download;
        std::vector<std::string> titles;
    } cases[] = {
        {"OWN - NLM\nTI  - First\nAU  - A\n\nTI  - Second\nFAU - B, C\nAU  - B C\n\n\n  \nTI  - Third\n",
         {"First", "Second", "Third"}},
        {"PMID- 1\nTI  - One\n\nTI  - Two\n\nPMID- 3\nTI  - Three\nPMID- 4\nTI  - Four\n",
         {"One", "Two", "Three", "Four"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.download);
        std::vector<std::string> titles;
        for (const auto& record : import_testing::ImportIntoNewDatabase(formats::kNlmReader, c.download))
            titles.emplace_back(FieldText(record.Title));
        EXPECT_EQ(titles, c.titles);
    }
    auto records = Records(formats::kNlmReader,
                           "PMID- 1\nTI  - T\nSO  - J Test. 2001;4:1-2.\nThis stray line\nAB  - Text\n"
                           "a stray line\n      goes on\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(FieldText(records[0].Pages), "1-2");
    EXPECT_EQ(FieldText(records[0].Journal), "J Test");
    EXPECT_EQ(FieldText(records[0].Abstract), "Text");
}

TEST_F(ImportFixture, NlmDownloadsWithoutPmidKeepTheClassicBoundaries) {
    // TI before AU: the classic rules store the record at the AU line and give the
    // authors to the next title, as they always did.
    auto records = Records(formats::kNlmReader, "TI  - One\nAU  - A\nTI  - Two\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(FieldText(records[0].Authors), "");
    EXPECT_EQ(FieldText(records[1].Authors), "A");
}
