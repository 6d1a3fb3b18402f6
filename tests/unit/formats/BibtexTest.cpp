#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ImportTesting.h"
#include "formats/bibtex/BibtexImport.h"
#include "formats/bibtex/LatexText.h"
#include "record/AnsiText.h"
#include "record/FixedText.h"

using record::FieldText;

TEST(LatexToAnsi, TurnsAccentsAndEscapesIntoTheirCharacters) {
    const struct {
        const char *latex, *ansi;
    } cases[] = {
        {R"(Bostr\"{o}m)", "Bostr\xF6m"},
        {R"(Rog{\'e}rio)", "Rog\xE9rio"},
        {R"(\"o\"{U}\`a\^{e}\~n\c{c}\c C)", "\xF6\xDC\xE0\xEA\xF1\xE7\xC7"},
        {R"(\'{\i}\aa{}\AA \o\ss\ae)", "\xED\xE5\xC5\xF8\xDF\xE6"},
        {R"(\&\%\$\#\_)", "&%$#_"},
        {"357--367", "357-367"},
        {"a---b", "a-b"},
        {"{The {DNA} of cells}", "The DNA of cells"},
        {R"(\textit{Procolophon} and \emph {this})", "Procolophon and this"},
        {"Donald~E.  Knuth\n\tand", "Donald E. Knuth and"},
        // An accent on a letter it does not make keeps the letter; an unknown command is dropped.
        {R"(\"x\unknown y)", "xy"},
        {R"(\v{S}koda \v z \"{Y})", "\x8Akoda \x9E \x9F"},
        {R"(\={a}\.{z}\u{g}\H{o}\c{s}\k{a}\r{u}\v{c}\d{h}\b{k})", "azgosauchk"},
        {R"($\beta$-lactam $\mu$m \(\mathrm{\mu}\)g $\alpha + \Omega$)", "b-lactam \xB5m \xB5g a + O"},
        {R"(\[x\] $5 \pm 2$ \textdegree C, 5 \textpm{} 2)",
         "x 5 \xB1 2 \xB0"
         "C, 5 \xB1 2"},
        {R"(\unknown{kept} and \textsuperscript{2})", "kept and 2"},
        {R"(\textasciitilde{}\textasciicircum{} \$5)", "~^ $5"},
        {R"(\cite{x} \c)", "x"},
        {"trailing \\", "trailing"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(formats::LatexToAnsi(c.latex), c.ansi) << c.latex;
}

// Each case is one file of entries; the record checked is the first one stored.
TEST(BibtexFields, PlaceEachValueInItsField) {
    import_testing::ExpectFields(
        formats::kBibtexReader,
        {
            // A name in braces is a body's, whatever braces it holds inside.
            {R"(@article{a, author = {{{\"O}sterreichische Akademie der Wissenschaften} and Lucas, J.S.}})",
             IMPORT_FIELD(Authors), "\xD6sterreichische Akademie der Wissenschaften, Lucas JS"},
            {"@article{a, author = {{{Association for Computing Machinery}}}}", IMPORT_FIELD(Authors),
             "Association for Computing Machinery"},
            {"@misc{a, year = 1773}", IMPORT_FIELD(Year), "1773"},
            {"@book{a, year = {1859}}", IMPORT_FIELD(Year), "1859"},
            {"@article{a, year = {n.d.}, date = {1905-06-30}}", IMPORT_FIELD(Year), "1905"},
            {"@article{a, date = {2016-04-03/2016-04-07}}", IMPORT_FIELD(Year), "2016"},
            {"@article{a, year = {0999}}", IMPORT_FIELD(Year), ""},
            // biblatex's names of the fields, where the BibTeX ones are missing.
            {"@article{a, journaltitle = {Journal of Tests}}", IMPORT_FIELD(Journal), "Journal of Tests"},
            {"@article{a, journal = {J Tests}, journaltitle = {Journal of Tests}}", IMPORT_FIELD(Journal),
             "J Tests"},
            {"@online{a, journaltitle = {TechCrunch}, date = {2016-07-09}}", IMPORT_FIELD(Journal),
             "TechCrunch"},
            {"@book{a, location = {Berlin}}", IMPORT_FIELD(City), "Berlin"},
            {"@book{a, address = {Paris}, location = {Berlin}}", IMPORT_FIELD(City), "Paris"},
            {"@report{a, institution = {MIT}, location = {Cambridge}}", IMPORT_FIELD(Publisher), "MIT"},
            {"@thesis{a, institution = {TU Berlin}}", IMPORT_FIELD(Publisher), "TU Berlin"},
            // The books and the parts of books, with their editors.
            {"@collection{a, title = {T}, editor = {Roe, Richard}}", IMPORT_FIELD(Editor), "Roe R"},
            {"@mvbook{a, title = {T}}", IMPORT_FIELD(Editor), record::kNoEditorMarker},
            {"@mvcollection{a, editor = {Poe, E. A.}}", IMPORT_FIELD(Editor), "Poe EA"},
            {"@reference{a, title = {T}}", IMPORT_FIELD(Editor), record::kNoEditorMarker},
            {"@mvbook{a, title = {T}, journaltitle = {J}}", IMPORT_FIELD(Journal), ""},
            {"@mvproceedings{a, maintitle = {The Whole}}", IMPORT_FIELD(Title), "The Whole"},
            {"@inproceedings{a, booktitle = {Proc}, editor = {Roe, R}}", IMPORT_FIELD(Editor), "Roe R"},
            {"@inproceedings{a, booktitle = {Proc}}", IMPORT_FIELD(Journal), "Proc"},
            {"@inreference{a, title = {Entry}, booktitle = {Encyclopedia}}", IMPORT_FIELD(Editor),
             record::kNoEditorMarker},
            {"@inreference{a, title = {Entry}, booktitle = {Encyclopedia}}", IMPORT_FIELD(Journal),
             "Encyclopedia"},
            // An @inbook names the book in its title only when "chapter" names the part.
            {"@inbook{a, title = {A part}, pages = {1--9}}", IMPORT_FIELD(Title), "A part"},
            {"@inbook{a, title = {The Book}, chapter = {Five}}", IMPORT_FIELD(Title), "Five"},
            {"@inbook{a, title = {The Book}, chapter = {Five}}", IMPORT_FIELD(Journal), "The Book"},
            // An @xdata entry is no reference: it gives its fields to the entries that name it.
            {"@xdata{x, publisher = {P}}\n@article{a, title = {T}, xdata = {x}}", IMPORT_FIELD(Publisher),
             "P"},
        });
}

// A part takes what it lacks from the entry its crossref names, before or after it in the file,
// and the records keep the order of the file.
TEST(BibtexImport, ResolvesCrossReferencesWhereverTheParentStands) {
    auto records = import_testing::ImportIntoNewDatabase(
        formats::kBibtexReader,
        "@incollection{ch1, author = {A, B}, title = {One}, crossref = {bk}, pages = {1--9}}\n"
        "@article{art, title = {Between}, crossref = {per}, volume = {}}\n"
        "@book{bk, title = {The Book}, editor = {Roe, R.}, publisher = {P}, location = {L}, year = {1999}}\n"
        "@periodical{per, title = {J Things}, date = {2001}, volume = {7}}\n"
        "@incollection{ch2, title = {Two}, crossref = {BK}, publisher = {Own}}\n"
        "@article{lost, title = {Lost}, crossref = {nowhere}}\n"
        "@article{after, title = {After}}\n");
    std::vector<std::string> titles;
    for (const auto& record : records) titles.emplace_back(FieldText(record.Title));
    ASSERT_EQ(titles,
              (std::vector<std::string>{"One", "Between", "The Book", "J Things", "Two", "Lost", "After"}));
    const record::ReferenceRecord& one = records[0];
    EXPECT_EQ(FieldText(one.Authors), "A B");
    EXPECT_EQ(FieldText(one.Journal), "The Book");
    EXPECT_EQ(FieldText(one.Editor), "Roe R");
    EXPECT_EQ(FieldText(one.Publisher), "P");
    EXPECT_EQ(FieldText(one.City), "L");
    EXPECT_EQ(FieldText(one.Year), "1999");
    EXPECT_EQ(FieldText(one.Pages), "1-9");
    EXPECT_EQ(FieldText(records[1].Journal), "J Things");
    EXPECT_EQ(FieldText(records[1].Year), "2001");
    EXPECT_EQ(FieldText(records[1].Volume), "7");
    EXPECT_EQ(FieldText(records[4].Journal), "The Book");
    EXPECT_EQ(FieldText(records[4].Publisher), "Own");
    EXPECT_EQ(FieldText(records[5].Journal), "");
}

// xdata names a list of entries, which may name others in turn; a loop of names ends.
TEST(BibtexImport, TakesTheFieldsOfEveryEntryXdataNames) {
    auto records = import_testing::ImportIntoNewDatabase(
        formats::kBibtexReader,
        "@book{b, title = {B}, xdata = {both}}\n"
        "@xdata{both, xdata = {name, place}}\n@xdata{name, publisher = {Macmillan}}\n"
        "@xdata{place, location = {London}, xdata = {loop}}\n@xdata{loop, xdata = {place}, year = {1900}}\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(FieldText(records[0].Publisher), "Macmillan");
    EXPECT_EQ(FieldText(records[0].City), "London");
    EXPECT_EQ(FieldText(records[0].Year), "1900");
}

// Each letter and sign LaTeX names is read as the same character in UTF-8 is, where that
// becomes more than "?"; where it does not, as a plain spelling.
TEST(LatexToAnsi, ReadsEachNamedCharacterAsItsUtf8FormIsRead) {
    for (const formats::LatexNamed& named : formats::LatexNamedCharacters()) {
        std::string fromUtf8 = record::Utf8ToAnsi(named.utf8);
        if (fromUtf8.find('?') == std::string::npos) {
            EXPECT_EQ(named.ansi, fromUtf8) << named.command;
        }
        EXPECT_EQ(std::string_view(named.ansi).find('?'), std::string_view::npos) << named.command;
        EXPECT_EQ(formats::LatexToAnsi("\\" + std::string(named.command) + "{}"), named.ansi)
            << named.command;
    }
}

// A letter written in UTF-8 and the same letter written in LaTeX import to the same bytes.
TEST(BibtexImport, AUtf8LetterAndItsLatexGiveTheSameText) {
    const struct {
        const char *latex, *utf8;
    } cases[] = {
        {R"(\v{S}koda \v{z}\v{c}\'{c}\v{r})", "\u0160koda \u017E\u010D\u0107\u0159"},
        {R"(\={a}\.{z}\u{g}\H{o}\c{s}\k{a}\r{u}\"{Y})", "\u0101\u017C\u011F\u0151\u015F\u0105\u016F\u0178"},
        {R"($\beta$-lactam, $\mu$m and \(\mathrm{\mu}\)g)", "\u03B2-lactam, \u00B5m and \u00B5g"},
        {R"(\(\alpha\), $\Omega$, $5 \pm 2$ \textdegree C)", "\u03B1, \u03A9, 5 \u00B1 2 \u00B0C"},
        {R"(\l{}\'od\'z, \AE{}sop, \oe uvre, \ss{}e, \o{}re)",
         "\u0142\u00F3d\u017A, \u00C6sop, \u0153uvre, \u00DFe, \u00F8re"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latex);
        auto records = import_testing::ImportIntoNewDatabase(
            formats::kBibtexReader,
            std::string("@article{a, title = {") + c.latex + "}}\n@article{b, title = {" + c.utf8 + "}}\n");
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(FieldText(records[0].Title), FieldText(records[1].Title));
    }
}

TEST(SplitBibtexNames, SplitsAtAndOutsideBraces) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(formats::SplitBibtexNames("A and B AND C"), (V{"A", "B", "C"}));
    EXPECT_EQ(formats::SplitBibtexNames("{Barnes and Noble} and Sandy Andersen"),
              (V{"{Barnes and Noble}", "Sandy Andersen"}));
    EXPECT_EQ(formats::SplitBibtexNames("Anderson"), (V{"Anderson"}));
}

TEST(ParseBibtexEntry, ReadsValuesInEveryForm) {
    std::map<std::string, std::string> strings;
    formats::BibtexEntry entry;
    EXPECT_FALSE(formats::ParseBibtexEntry(R"(@String{ jt = "J " # {Things} })", strings, entry));
    EXPECT_EQ(strings["jt"], "J Things");
    ASSERT_TRUE(formats::ParseBibtexEntry(
        R"(@ARTICLE(key, Journal = jt # ", " # 12, title = {A {"quoted"} title}, note = "a {"} b", year = 2001, volume = undefined))",
        strings, entry));
    EXPECT_EQ(entry.type, "article");
    EXPECT_EQ(entry.Field("journal"), "J Things, 12");
    EXPECT_EQ(entry.Field("title"), R"(A {"quoted"} title)");
    EXPECT_EQ(entry.Field("note"), R"(a {"} b)");
    EXPECT_EQ(entry.Field("year"), "2001");
    EXPECT_EQ(entry.Field("volume"), "");
    EXPECT_FALSE(formats::ParseBibtexEntry("@comment{anything}", strings, entry));
    EXPECT_FALSE(formats::ParseBibtexEntry("@preamble{anything}", strings, entry));
    EXPECT_FALSE(formats::ParseBibtexEntry("@article no bracket", strings, entry));
}

TEST(BibtexImport, StoresEveryEntryAndSkipsTheRest) {
    auto records = import_testing::ImportIntoNewDatabase(
        formats::kBibtexReader,
        "junk @ sign { and braces }\n@comment{@article{x, title={No}}}\n"
        "@article{a, title = {One}}@misc{b,\r\n title = {Two},\r\n}\rtext between\n@book{c, title={Three}}\n"
        "@article{d, title = {never closed\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(FieldText(records[0].Title), "One");
    EXPECT_EQ(FieldText(records[1].Title), "Two");
    EXPECT_EQ(FieldText(records[2].Title), "Three");
    EXPECT_EQ(FieldText(records[2].Editor), record::kNoEditorMarker);
}

TEST(BibtexImport, ReadsUtf8AsTheOtherImportsDo) {
    auto records = import_testing::ImportIntoNewDatabase(
        formats::kBibtexReader, "@article{a, author = {M\xC3\xBCller, J\xC3\xBCrgen}}\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(FieldText(records[0].Authors), "M\xFCller J");
}

// Plain text is taken eight characters at a time: whatever stands where a word of eight
// begins or ends is still seen.
TEST(LatexToAnsi, SeesEverySignWhereverItStands) {
    const struct {
        const char *latex, *ansi;
    } signs[] = {{"  ", " "},  {"\t", " "}, {"\n", " "},       {"~", " "},          {"\\&", "&"},
                 {"{x}", "x"}, {"--", "-"}, {"\\\"o", "\xF6"}, {" \\aa{}", " \xE5"}};
    for (std::size_t at = 1; at < 20; ++at)
        for (const auto& sign : signs) {
            std::string before(at, 'a');
            EXPECT_EQ(formats::LatexToAnsi(before + sign.latex + "bcdefghijklmnop"),
                      before + sign.ansi + "bcdefghijklmnop")
                << at << " " << sign.latex;
        }
}

// An entry whose text (from its "@" to its closing bracket) passes 256 KB has lost its
// bracket: it is dropped, and the entries after it are read.
TEST(BibtexImport, DropsAnEntryOnlyOnceItPassesTheLimit) {
    constexpr std::size_t kLimit = 256 * 1024;
    for (std::size_t size : {kLimit, kLimit + 1}) {
        // Up to the "}" that closes the abstract, each line end counted as one character.
        std::string entry = "@misc{long, title = {Long}, abstract = {";
        while (entry.size() + 1001 < size) entry += std::string(1000, 'x') + "\n";
        entry += std::string(size - entry.size() - 1, 'y') + "}";
        ASSERT_EQ(entry.size(), size);
        auto records = import_testing::ImportIntoNewDatabase(formats::kBibtexReader,
                                                             entry + "}\n@article{next, title = {Next}}\n");
        SCOPED_TRACE(size);
        ASSERT_EQ(records.size(), size == kLimit ? 2u : 1u);
        EXPECT_EQ(FieldText(records.back().Title), "Next");
    }
}

// A line of any length is read: an entry of 500 authors and a long abstract on one line,
// and a line of thousands of entries, each entry whole, its values cut by the fields.
TEST(BibtexImport, ReadsLinesOfAnyLength) {
    std::string authors;
    for (int i = 0; i < 500; ++i)
        authors += (i > 0 ? " and " : "") + std::string("Author") + std::to_string(i) + ", A.";
    const std::string abstract(30000, 'x');
    const std::string longEntry = "@article{long, author = {" + authors + "}, title = {Long}, abstract = {" +
                                  abstract + "}, year = 1999}";
    ASSERT_GT(longEntry.size(), 32768u);  // twice the longest line read before
    auto records = import_testing::ImportIntoNewDatabase(formats::kBibtexReader,
                                                         longEntry + "\n@article{next, title = {Next}}\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(FieldText(records[0].Title), "Long");
    EXPECT_EQ(FieldText(records[0].Year), "1999");
    EXPECT_EQ(FieldText(records[0].Abstract), std::string(sizeof records[0].Abstract - 1, 'x'));
    EXPECT_EQ(FieldText(records[0].Authors).substr(0, 20), "Author0 A, Author1 A");
    EXPECT_EQ(FieldText(records[1].Title), "Next");

    std::string manyOnOneLine;
    for (int i = 0; i < 4000; ++i)
        manyOnOneLine += "@article{k" + std::to_string(i) + ", title = {T" + std::to_string(i) + "}} ";
    ASSERT_GT(manyOnOneLine.size(), 100000u);
    records = import_testing::ImportIntoNewDatabase(formats::kBibtexReader, manyOnOneLine + "\n");
    ASSERT_EQ(records.size(), 4000u);
    EXPECT_EQ(FieldText(records[3999].Title), "T3999");
}

// Brackets and quotes are found wherever they stand in a long value.
TEST(ParseBibtexEntry, FindsBracketsAndQuotesWhereverTheyStand) {
    for (std::size_t at = 0; at < 20; ++at) {
        std::string before(at, 'a');
        std::map<std::string, std::string> strings;
        formats::BibtexEntry entry;
        ASSERT_TRUE(formats::ParseBibtexEntry("@article{k, title = {" + before + "{x}" + before +
                                                  "}, note = \"" + before + "{\"}" + before + "\"}",
                                              strings, entry));
        EXPECT_EQ(entry.Field("title"), before + "{x}" + before);
        EXPECT_EQ(entry.Field("note"), before + "{\"}" + before);
    }
}

// The scan of the lines passes over plain text many characters at a time: brackets and
// quotes are followed wherever they stand in a line, and an entry ends where its line
// goes on with the next one.
TEST(BibtexImport, FollowsBracketsAndQuotesWhereverTheyStandInALine) {
    for (std::size_t at = 1; at < 20; ++at) {
        std::string a(at, 'a');
        auto records = import_testing::ImportIntoNewDatabase(
            formats::kBibtexReader, a + "@misc(k, title = {" + a + "{x}" + a + "},\n" + std::string(at, ' ') +
                                        "journal = \"" + a + "{\")}" + a + "\")" + a +
                                        "@article{m, title = {" + a + "}}" + a + "\n");
        SCOPED_TRACE(at);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(FieldText(records[0].Title), a + "x" + a);
        EXPECT_EQ(FieldText(records[0].Journal), a + "\")" + a);
        EXPECT_EQ(FieldText(records[1].Title), a);
    }
}
