#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestFiles.h"
#include "search/SearchText.h"

using search::SearchOptions;
using search::SearchText;
using testing_support::MakeRecord;

TEST(SearchText, PutsALineBreakBetweenTheFieldsAndUpperCasesOnlyAToZ) {
    auto record = MakeRecord({.authors = "Smith J",
                              .title = "A study of \xE9t\xE9",
                              .journal = "Lancet",
                              .year = "1990",
                              .editor = "ed",
                              .abstract = "abc\r\nz"});
    struct Case {
        SearchOptions options;
        std::string text;
    } cases[] = {
        {{.CaseSensitive = false, .SearchAbstract = false}, "SMITH J\nA STUDY OF \xE9T\xE9\nLANCET"},
        {{.CaseSensitive = false, .SearchAbstract = true}, "SMITH J\nA STUDY OF \xE9T\xE9\nLANCET\nABC\r\nZ"},
        {{.CaseSensitive = true, .SearchAbstract = false}, "Smith J\nA study of \xE9t\xE9\nLancet"},
        {{.CaseSensitive = true, .SearchAbstract = true}, "Smith J\nA study of \xE9t\xE9\nLancet\nabc\r\nz"},
    };
    SearchText text;
    for (const auto& c : cases) EXPECT_EQ(text.Compose(record, c.options), c.text);
}

TEST(SearchText, UpperCaseLettersTouchesNoOtherByte) {
    std::string all(256, '\0');
    for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
    std::string upper = search::UpperCaseLetters(all);
    for (int i = 0; i < 256; ++i) {
        int expected = (i >= 'a' && i <= 'z') ? i - 32 : i;
        EXPECT_EQ(static_cast<unsigned char>(upper[i]), expected) << i;
    }
}

TEST(SearchText, FullFieldsAreSearchedWhole) {
    auto record = MakeRecord({.authors = std::string(350, 'a'),
                              .title = std::string(511, 't'),
                              .journal = std::string(255, 'j'),
                              .abstract = std::string(3071, 'x') + "Q"});
    SearchText text;
    auto composed = text.Compose(record, {.CaseSensitive = true, .SearchAbstract = true});
    EXPECT_EQ(composed.size(), SearchText::kCapacity);
    EXPECT_EQ(composed.back(), 'Q');

    // A damaged record without any NUL is read up to each field's capacity only.
    std::memset(&record, 'k', sizeof record);
    composed = text.Compose(record, {.CaseSensitive = false, .SearchAbstract = true});
    EXPECT_EQ(composed, std::string(350, 'K') + "\n" + std::string(511, 'K') + "\n" + std::string(255, 'K') +
                            "\n" + std::string(3072, 'K'));
}
