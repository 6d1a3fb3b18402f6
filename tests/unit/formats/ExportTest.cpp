#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ImportTesting.h"
#include "MemoryDatabase.h"
#include "TestFiles.h"
#include "formats/FormatTable.h"
#include "record/FixedText.h"
#include "record/ReferenceDatabase.h"

using record::FieldText;
using record::SetField;

namespace {

record::ReferenceRecord Article() {
    record::ReferenceRecord r = record::EmptyRecord();
    SetField(r.Authors,
             "M\xFCller HJ, von Hippel E, World Health Organization, "
             "National Institute for Health and Care Excellence UK, Agency for Research AND Quality");
    SetField(r.Title, "Costs & 50% of {DNA} -- a_b #1 ~x^2 \\n");
    record::SetJournal(r, "J Biol Chem");
    SetField(r.Year, "1990");
    SetField(r.Volume, "265");
    SetField(r.Issue, "1");
    SetField(r.Pages, "123-30");
    SetField(r.Abstract, "An abstract.");
    return r;
}

record::ReferenceRecord Book(const char* journal, const char* editor) {
    record::ReferenceRecord r = record::EmptyRecord();
    SetField(r.Authors, "Reagle Jr JM");
    SetField(r.Title, "A part");
    record::SetJournal(r, journal);
    SetField(r.Editor, editor);
    SetField(r.Year, "2011");
    SetField(r.Pages, "5");
    SetField(r.Publisher, "Press");
    SetField(r.City, "Berlin");
    return r;
}

}  // namespace

TEST(ExportRoundTrip, EachFormatReadsBackTheSameRecords) {
    const std::vector<record::ReferenceRecord> records = {Article(), Book("", " "),
                                                          Book("The Book", "Roe R, Poe EA")};
    for (const formats::FileFormat& format : formats::FileFormats()) {
        if (!format.writer || !format.reader) continue;
        std::string text = formats::ExportText(fake::MemoryDatabase("records", records), format.writer);
        SCOPED_TRACE(text);
        auto back = import_testing::ImportIntoNewDatabase(*format.reader, text);
        ASSERT_EQ(back.size(), records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            // The pages come back as they were written, in full.
            record::ReferenceRecord expected = records[i];
            if (FieldText(expected.Pages) == "123-30") SetField(expected.Pages, "123-130");
            EXPECT_EQ(FieldText(back[i].Authors), FieldText(expected.Authors)) << i;
            EXPECT_EQ(FieldText(back[i].Title), FieldText(expected.Title)) << i;
            EXPECT_EQ(FieldText(back[i].Pages), FieldText(expected.Pages)) << i;
            EXPECT_EQ(std::memcmp(&back[i], &expected, sizeof expected), 0) << i;
        }
    }
}

TEST(ExportText, WritesUtf8AndTheKindOfEachRecord) {
    std::string ris = formats::ExportText(
        fake::MemoryDatabase("records", {Article(), Book("", " "), Book("The Book", "Roe R")}),
        formats::WriteRis);
    EXPECT_NE(ris.find("TY  - JOUR\r\nAU  - M\xC3\xBCller, H. J.\r\n"), std::string::npos);
    EXPECT_NE(ris.find("SP  - 123\r\nEP  - 130\r\n"), std::string::npos);
    EXPECT_NE(ris.find("TY  - BOOK\r\n"), std::string::npos);
    EXPECT_NE(ris.find("TY  - CHAP\r\n"), std::string::npos);
    EXPECT_NE(ris.find("A2  - Roe, R.\r\n"), std::string::npos);
    std::string bib = formats::ExportText(fake::MemoryDatabase("records", {Article()}), formats::WriteBibtex);
    EXPECT_NE(bib.find("@article{Muller1990,\n  author = {M\xC3\xBCller, H. J. and von Hippel, E. and {World "
                       "Health Organization} and "),
              std::string::npos);
    EXPECT_NE(bib.find("pages = {123--130}"), std::string::npos);
    EXPECT_NE(
        bib.find("{National Institute for Health and Care Excellence}, U. K. and {Agency for Research AND "
                 "Quality}}"),
        std::string::npos);
    EXPECT_NE(
        bib.find(
            "title = {Costs \\& 50\\% of \\{DNA\\} -{}- a\\_b \\#1 \\textasciitilde{}x\\textasciicircum{}2"),
        std::string::npos);
}

// A range written short is written in full; a last page that cannot be its abbreviation, or
// one that is not a number, is written as it stands.
TEST(ExportText, WritesAnAbbreviatedRangeInFull) {
    const struct {
        const char *pages, *ris, *bibtex;
    } cases[] = {
        {"1234-9", "SP  - 1234\r\nEP  - 1239\r\n", "pages = {1234--1239}"},
        {"98-102", "SP  - 98\r\nEP  - 102\r\n", "pages = {98--102}"},
        {"129-3", "SP  - 129\r\nEP  - 3\r\n", "pages = {129--3}"},
        {"e123-9", "SP  - e123\r\nEP  - 9\r\n", "pages = {e123--9}"},
        {"55", "SP  - 55\r\n", "pages = {55}"},
    };
    for (const auto& c : cases) {
        record::ReferenceRecord record = Article();
        SetField(record.Pages, c.pages);
        std::string ris, bibtex;
        formats::AppendRisRecord(ris, record);
        EXPECT_NE(ris.find(c.ris), std::string::npos) << c.pages;
        formats::AppendBibtexRecord(bibtex, record, "k");
        EXPECT_NE(bibtex.find(c.bibtex), std::string::npos) << c.pages;
    }
}

namespace {

// The key of each entry of a BibTeX export, in order.
std::vector<std::string> KeysOf(const std::string& bibtex) {
    std::vector<std::string> keys;
    for (std::size_t at = bibtex.find('@'); at != std::string::npos; at = bibtex.find("\n@", at + 1)) {
        std::size_t open = bibtex.find('{', at), comma = bibtex.find_first_of(",\n", open);
        keys.push_back(bibtex.substr(open + 1, comma - open - 1));
    }
    return keys;
}

std::vector<std::string> KeysOf(const std::vector<record::ReferenceRecord>& records) {
    return KeysOf(formats::ExportText(fake::MemoryDatabase("records", records), formats::WriteBibtex));
}

record::ReferenceRecord By(const char* authors, const char* year) {
    record::ReferenceRecord record = record::EmptyRecord();
    SetField(record.Authors, authors);
    SetField(record.Year, year);
    return record;
}

}  // namespace

// The first reference of a base keeps the plain key, so that adding another never renames it.
TEST(CitationKeys, AreMadeUniqueWithLetters) {
    record::ReferenceRecord smith = By("Smith J, Jones K", "1990");
    EXPECT_EQ(KeysOf({smith, By("Smith J", "1991"), smith, record::EmptyRecord(), smith}),
              (std::vector<std::string>{"Smith1990", "Smith1991", "Smith1990a", "anon", "Smith1990b"}));
}

// A key is ASCII, as every BibTeX program takes it; an accented surname keeps its letters.
TEST(CitationKeys, KeepTheLettersOfAnAccentedSurname) {
    EXPECT_EQ(KeysOf({By("M\xFCller H", "2003"), By("\xD8rsted HC", "2003"), By("Stra\xDF\xE9 A", "2003")}),
              (std::vector<std::string>{"Muller2003", "Orsted2003", "Strasse2003"}));
}

// A key made at an export is stored with its reference where the database may be written,
// and every later export gives the same one. A reference without a key before one whose
// stored key is its base takes a letter: the stored keys of the references after it count.
TEST(CitationKeys, AreStoredWhereTheDatabaseMayBeWrittenAndKeptAfter) {
    testing_support::TempDir dir;
    const std::string name = dir.File("refs.rdx");
    const record::ReferenceRecord smith = By("Smith J", "1990");
    {
        auto database = record::OpenDatabase(name, record::DatabaseOpening::OpenOrBegin);
        const record::ReferenceRecord records[] = {smith, smith, smith};
        const record::Identifiers ids[] = {{}, {.Doi = "10.1/x"}, {.Key = "Smith1990"}};
        database->AppendWithIdentifiers(3, records, ids);
        database->Finish();
    }
    // The export of the desktop program and the tool, which keeps the keys it makes.
    auto exported = [&] {
        auto database = record::OpenDatabase(name);
        std::string text;
        formats::WriteExport(*database, *formats::FormatForVerb("bibtex"),
                             [&text](std::string_view piece) { text += piece; });
        database->Finish();
        return KeysOf(text);
    };
    auto storedKeys = [&] {
        auto database = record::OpenDatabase(name, record::DatabaseOpening::ReadOnly);
        std::vector<std::string> keys;
        for (long n = 0; n < database->RecordCount(); ++n) keys.push_back(database->ReadIdentifiers(n).Key);
        return keys;
    };
    const std::vector<std::string> keys = {"Smith1990a", "Smith1990b", "Smith1990"};
    // The writer alone makes them for the run, as for a database that may only be read.
    EXPECT_EQ(KeysOf(formats::ExportText(*record::OpenDatabase(name, record::DatabaseOpening::ReadOnly),
                                         formats::WriteBibtex)),
              keys);
    EXPECT_EQ(storedKeys(), (std::vector<std::string>{"", "", "Smith1990"}));
    EXPECT_EQ(exported(), keys);
    EXPECT_EQ(storedKeys(), keys);
    {
        auto database = record::OpenDatabase(name);
        EXPECT_EQ(database->ReadIdentifiers(1).Doi, "10.1/x");
        database->AppendRecord(smith);
        database->Finish();
    }
    EXPECT_EQ(exported(), (std::vector<std::string>{"Smith1990a", "Smith1990b", "Smith1990", "Smith1990c"}));
    EXPECT_EQ(storedKeys(),
              (std::vector<std::string>{"Smith1990a", "Smith1990b", "Smith1990", "Smith1990c"}));
}

// An export that makes no key writes nothing, so it waits for no lock: another copy in the
// middle of a change of the database does not hold it up.
TEST(CitationKeys, AnExportThatMakesNoKeyWaitsForNoChange) {
    testing_support::TempDir dir;
    const std::string name = dir.File("refs.rdx");
    {
        auto database = record::OpenDatabase(name, record::DatabaseOpening::OpenOrBegin);
        const record::ReferenceRecord records[] = {By("Smith J", "1990"), By("Jones K", "1991")};
        const record::Identifiers ids[] = {{.Key = "Smith1990"}, {.Key = "Jones1991"}};
        database->AppendWithIdentifiers(2, records, ids);
        database->Finish();
    }
    auto other = record::OpenDatabase(name);
    auto change = other->BeginChange();
    auto database = record::OpenDatabase(name);
    std::string text;
    formats::WriteExport(*database, *formats::FormatForVerb("bibtex"),
                         [&text](std::string_view piece) { text += piece; });
    EXPECT_EQ(KeysOf(text), (std::vector<std::string>{"Smith1990", "Jones1991"}));
}
