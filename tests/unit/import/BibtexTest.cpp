#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ImportTesting.h"
#include "core/FixedText.h"
#include "import/BibtexImport.h"
#include "import/LatexText.h"

using core::FieldText;
using import::DownloadFormat;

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
        {R"(\cite{x} \c)", "x"},
        {"trailing \\", "trailing"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(import::LatexToAnsi(c.latex), c.ansi) << c.latex;
}

TEST(SplitBibtexNames, SplitsAtAndOutsideBraces) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(import::SplitBibtexNames("A and B AND C"), (V{"A", "B", "C"}));
    EXPECT_EQ(import::SplitBibtexNames("{Barnes and Noble} and Sandy Andersen"),
              (V{"{Barnes and Noble}", "Sandy Andersen"}));
    EXPECT_EQ(import::SplitBibtexNames("Anderson"), (V{"Anderson"}));
}

TEST(ParseBibtexEntry, ReadsValuesInEveryForm) {
    std::map<std::string, std::string> strings;
    import::BibtexEntry entry;
    EXPECT_FALSE(import::ParseBibtexEntry(R"(@String{ jt = "J " # {Things} })", strings, entry));
    EXPECT_EQ(strings["jt"], "J Things");
    ASSERT_TRUE(import::ParseBibtexEntry(
        R"(@ARTICLE(key, Journal = jt # ", " # 12, title = {A {"quoted"} title}, note = "a {"} b", year = 2001, volume = undefined))",
        strings, entry));
    EXPECT_EQ(entry.type, "article");
    EXPECT_EQ(entry.Field("journal"), "J Things, 12");
    EXPECT_EQ(entry.Field("title"), R"(A {"quoted"} title)");
    EXPECT_EQ(entry.Field("note"), R"(a {"} b)");
    EXPECT_EQ(entry.Field("year"), "2001");
    EXPECT_EQ(entry.Field("volume"), "");
    EXPECT_FALSE(import::ParseBibtexEntry("@comment{anything}", strings, entry));
    EXPECT_FALSE(import::ParseBibtexEntry("@preamble{anything}", strings, entry));
    EXPECT_FALSE(import::ParseBibtexEntry("@article no bracket", strings, entry));
}

TEST(BibtexImport, StoresEveryEntryAndSkipsTheRest) {
    auto records = import_testing::ImportIntoNewDatabase(
        DownloadFormat::Bibtex,
        "junk @ sign { and braces }\n@comment{@article{x, title={No}}}\n"
        "@article{a, title = {One}}@misc{b,\r\n title = {Two},\r\n}\rtext between\n@book{c, title={Three}}\n"
        "@article{d, title = {never closed\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(FieldText(records[0].Title), "One");
    EXPECT_EQ(FieldText(records[1].Title), "Two");
    EXPECT_EQ(FieldText(records[2].Title), "Three");
    EXPECT_EQ(FieldText(records[2].Editor), core::kNoEditorMarker);
}

TEST(BibtexImport, ReadsUtf8AsTheOtherImportsDo) {
    auto records = import_testing::ImportIntoNewDatabase(
        DownloadFormat::Bibtex, "@article{a, author = {M\xC3\xBCller, J\xC3\xBCrgen}}\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(FieldText(records[0].Authors), "M\xFCller J");
}
