#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "search/SearchMatcher.h"
#include "search/SearchText.h"

using search::SearchOptions;
using search::SearchText;
using testing_support::MakeRecord;

std::vector<std::string> FieldTexts(std::span<const std::string_view> fields) {
    return std::vector<std::string>(fields.begin(), fields.end());
}

TEST(SearchText, GivesEachFieldOnItsOwnAndTheAbstractOnlyWhenAsked) {
    auto record = MakeRecord({.authors = "Smith J",
                              .title = "A study of \xE9t\xE9",
                              .journal = "Lancet",
                              .year = "1990",
                              .editor = "ed",
                              .abstract = "abc\r\nz"});
    struct Case {
        SearchOptions options;
        std::vector<std::string> fields;
    } cases[] = {
        {{.CaseSensitive = false, .SearchAbstract = false}, {"Smith J", "A study of \xE9t\xE9", "Lancet"}},
        {{.CaseSensitive = true, .SearchAbstract = true},
         {"Smith J", "A study of \xE9t\xE9", "Lancet", "abc\r\nz"}},
    };
    SearchText text;
    for (const auto& c : cases) EXPECT_EQ(FieldTexts(text.Fields(record, c.options)), c.fields);
}

// A term is found inside one field only, and a search that ignores case upper-cases
// a to z of the fields and nothing else.
TEST(SearchText, MatcherFindsATermInsideOneFieldWithTheCaseRule) {
    auto record = MakeRecord(
        {.authors = "Smith J", .title = "A study of \xE9t\xE9", .journal = "Lancet", .abstract = "abc\r\nz"});
    struct Case {
        std::string expression;  // as the matcher sees it
        SearchOptions options;
        bool found;
    } cases[] = {
        {"JA", {.CaseSensitive = false, .SearchAbstract = true}, false},
        {"J\nA", {.CaseSensitive = false, .SearchAbstract = true}, false},
        {"SMITH J", {.CaseSensitive = false, .SearchAbstract = false}, true},
        {"\xE9T\xE9", {.CaseSensitive = false, .SearchAbstract = false}, true},
        {"\xC9T\xC9", {.CaseSensitive = false, .SearchAbstract = false}, false},
        {"ABC\r\nZ", {.CaseSensitive = false, .SearchAbstract = true}, true},
        {"ABC", {.CaseSensitive = false, .SearchAbstract = false}, false},
        {"Lancet", {.CaseSensitive = true, .SearchAbstract = false}, true},
        {"LANCET", {.CaseSensitive = true, .SearchAbstract = false}, false},
    };
    SearchText text;
    for (const auto& c : cases) {
        search::SearchMatcher matcher(c.expression);
        EXPECT_EQ(matcher.MatchRecordFields(text.Fields(record, c.options), !c.options.CaseSensitive),
                  c.found)
            << c.expression;
    }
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
    auto fields = text.Fields(record, {.CaseSensitive = true, .SearchAbstract = true});
    EXPECT_EQ(FieldTexts(fields),
              (std::vector<std::string>{std::string(350, 'a'), std::string(511, 't'), std::string(255, 'j'),
                                        std::string(3071, 'x') + "Q"}));

    // A damaged record without any NUL is read up to each field's capacity only.
    std::memset(&record, 'k', sizeof record);
    fields = text.Fields(record, {.CaseSensitive = false, .SearchAbstract = true});
    EXPECT_EQ(FieldTexts(fields), (std::vector<std::string>{std::string(350, 'k'), std::string(511, 'k'),
                                                            std::string(255, 'k'), std::string(3072, 'k')}));
}
