#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search/SearchMatcher.h"
#include "search/SearchText.h"

using search::SearchMatcher;
using search::TrimOneSpace;

namespace {

const std::string kText = "SMITH JA HEART FAILURE IN CHILDREN LANCET";

std::vector<std::string> TermTexts(const SearchMatcher& matcher) {
    std::vector<std::string> texts;
    for (const auto& term : matcher.Terms()) texts.push_back(term.text);
    return texts;
}

struct Outcome {
    bool result;
    bool unbalanced;
};

Outcome Evaluate(const std::string& expression, const std::string& text = kText) {
    SearchMatcher matcher(expression);
    bool result = matcher.MatchRecordText(text);
    return {result, !matcher.Balanced()};
}

struct ExampleCase {
    std::string expression;
    std::vector<std::string> terms;
    bool result;
    bool unbalanced;
};

void PrintTo(const ExampleCase& c, std::ostream* os) { *os << "\"" << c.expression << "\""; }

class WorkedExample : public ::testing::TestWithParam<ExampleCase> {};

}  // namespace

TEST(TrimOneSpace, DropsAtMostOneBlankFromEachEnd) {
    struct Case {
        std::string text, trimmed;
    } cases[] = {
        {"AB", "AB"}, {" AB", "AB"}, {"AB ", "AB"}, {" AB ", "AB"}, {"  AB  ", " AB "},   {" ", ""},
        {"  ", ""},   {"   ", " "},  {"", ""},      {"A B", "A B"}, {"\tAB\t", "\tAB\t"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimOneSpace(c.text), c.trimmed) << "\"" << c.text << "\"";
}

TEST_P(WorkedExample, StoresItsTermsAndGivesItsResult) {
    const ExampleCase& c = GetParam();
    SearchMatcher matcher(c.expression);
    EXPECT_EQ(TermTexts(matcher), c.terms);
    EXPECT_EQ(matcher.MatchRecordText(kText), c.result);
    EXPECT_EQ(matcher.Balanced(), !c.unbalanced);
}

INSTANTIATE_TEST_SUITE_P(
    OverOneText, WorkedExample,
    ::testing::Values(ExampleCase{"HEART & FAILURE", {"HEART", "FAILURE"}, true, false},
                      ExampleCase{"HEART | KIDNEY & ADULT", {"HEART", "KIDNEY", "ADULT"}, false, false},
                      ExampleCase{"HEART | (KIDNEY & ADULT)", {"HEART", "KIDNEY", "ADULT", ""}, true, false},
                      ExampleCase{"!CANCER & HEART", {"!CANCER", "HEART"}, true, false},
                      ExampleCase{"ART", {"ART"}, true, false},
                      ExampleCase{"HEART  & LANCET", {"HEART ", "LANCET"}, true, false},
                      ExampleCase{"HEART&&LANCET", {"HEART", "", "LANCET"}, false, false},
                      ExampleCase{"(HEART", {"", "HEART"}, false, true},
                      ExampleCase{"HEART)", {"HEART", ""}, false, true}, ExampleCase{"", {""}, false, false},
                      // A lone blank before "(" uses no slot; an empty piece does.
                      ExampleCase{"A & (B)", {"A", "B", ""}, false, false},
                      ExampleCase{"A&(B)", {"A", "", "B", ""}, false, false},
                      // The final piece is stored whatever it holds.
                      ExampleCase{"HEART& ", {"HEART", ""}, false, false},
                      ExampleCase{"!(KIDNEY | ADULT)", {"!", "KIDNEY", "ADULT", ""}, false, false}));

TEST(Matcher, ConsequencesOfTheEvaluationRules) {
    struct Case {
        std::string expression;
        bool result;
    } cases[] = {
        // Equal precedence, left to right; only parentheses change the order.
        {"HEART|KIDNEY&ADULT", false},
        {"HEART|(KIDNEY&ADULT)", true},
        {"(HEART|KIDNEY)&ADULT", false},
        {"KIDNEY&ADULT|HEART", true},
        {"KIDNEY&(ADULT|HEART)", false},
        // "!" negates only the term it begins; before "(" it is dropped.
        {"!KIDNEY", true},
        {"!HEART", false},
        {"!(KIDNEY | ADULT)", false},
        {"!(HEART)", true},
        {"!", true},
        {"!!HEART", true},
        // Text between ")" and the next operator is dropped: (A) B & C is A & C.
        {"(KIDNEY) HEART & LANCET", false},
        {"(HEART) KIDNEY & LANCET", true},
        // One value per term, however often it stands in the expression.
        {"HEART & !HEART", false},
        {"HEART | HEART", true},
        // Plain substrings, no word boundaries.
        {"ART & ANCE", true},
        {"SMITH JA HEART", true},
        {"JAH", false},
        // Single blanks around operands are spacing; a second blank is searched for.
        {"HEART&FAILURE", true},
        {" HEART & FAILURE ", true},
        {"LANCET  & HEART", false},
        {"HEART &  FAILURE", true},
        // Side by side, the later group is the value: (A)(B) is B.
        {"(KIDNEY)(HEART)", true},
        {"(HEART)(KIDNEY)", false},
        // Nested groups.
        {"((KIDNEY|HEART)&(ADULT|LANCET))|KIDNEY", true},
        {"(((HEART)))", true},
        // A blank between two ")" is an operand of its own, and an empty one is 0.
        {"((HEART) )", false},
        {"( (HEART))", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Evaluate(c.expression).result, c.result) << c.expression;
}

// Every malformed expression ends with a defined value, and only parentheses that do
// not balance are reported. A missing operand counts as 0, as an empty one
// does; an operator after two groups side by side combines the later group.
TEST(Matcher, MalformedExpressionsEndWithADefinedValue) {
    struct Case {
        std::string expression;
        bool result;
        bool unbalanced;
    } cases[] = {
        {"HEART&", false, false},
        {"HEART|", true, false},
        {"(HEART&)", false, false},
        {"(HEART|)", true, false},
        {"&", false, false},
        {"|HEART", true, false},
        {"&HEART", false, false},
        {"()", false, false},
        {"()&HEART", false, false},
        {"()|HEART", true, false},
        {"(KIDNEY)(HEART)&LANCET", true, false},
        {"(HEART)(KIDNEY)&LANCET", false, false},
        {"(HEART)(LANCET)|KIDNEY", true, false},
        {"HEART)|LANCET", false, true},
        {"((HEART)", false, true},
        {"HEART))((", false, true},
        {")(", false, true},
        {"(((", false, true},
    };
    for (const auto& c : cases) {
        Outcome outcome = Evaluate(c.expression);
        EXPECT_EQ(outcome.result, c.result) << c.expression;
        EXPECT_EQ(outcome.unbalanced, c.unbalanced) << c.expression;
    }
}

TEST(Matcher, MatchTermsGivesEachTermItsValue) {
    SearchMatcher matcher("ART|!ART|!|KIDNEY|!KIDNEY||LANCET |HEART ");
    matcher.MatchTerms(kText);
    std::vector<int> values;
    for (const auto& term : matcher.Terms()) values.push_back(term.value);
    // A term ending in a blank is not found at the very end of the text.
    EXPECT_EQ(TermTexts(matcher),
              (std::vector<std::string>{"ART", "!ART", "!", "KIDNEY", "!KIDNEY", "", "LANCET", "HEART"}));
    EXPECT_EQ(values, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 1}));

    SearchMatcher trailing("LANCET  ");
    EXPECT_EQ(TermTexts(trailing), std::vector<std::string>{"LANCET "});
    EXPECT_FALSE(trailing.MatchRecordText(kText));
    EXPECT_TRUE(trailing.MatchRecordText("LANCET 1990"));
}

TEST(Matcher, LookupTermTrimsTheOperandAndTakesTheFirstEqualTerm) {
    SearchMatcher matcher("HEART|KIDNEY| HEART ");
    matcher.MatchTerms(kText);
    EXPECT_EQ(matcher.LookupTerm("HEART"), 1);
    EXPECT_EQ(matcher.LookupTerm(" HEART "), 1);
    EXPECT_EQ(matcher.LookupTerm("KIDNEY "), 0);
    EXPECT_EQ(matcher.LookupTerm("HEAR"), 0);  // not a stored term, although it occurs
    EXPECT_EQ(matcher.LookupTerm(""), 0);
    EXPECT_EQ(matcher.LookupTerm("  HEART"), 0);
}

TEST(Matcher, AnOperandIsFoundWhateverItsLength) {
    std::string text = "SMITH " + std::string(200, 'X') + "Y LANCET";
    for (std::size_t length : {40u, 41u, 45u, 60u, 61u, 89u, 90u, 91u, 200u}) {
        std::string term = std::string(length - 1, 'X') + "Y";
        EXPECT_TRUE(Evaluate(term, text).result) << length;
        EXPECT_FALSE(Evaluate("!" + term, text).result) << length;
        EXPECT_TRUE(Evaluate("LANCET & (" + term + ")", text).result) << length;
        EXPECT_FALSE(Evaluate(term + "Z", text).result) << length;
    }
}

TEST(Matcher, ExpressionsBeyondSevenTermsAndDeepNestingWork) {
    EXPECT_TRUE(Evaluate("(KIDNEY|HEART)&(ADULT|LANCET)").result);  // 8 slots
    EXPECT_FALSE(Evaluate("(KIDNEY|HEART)&(ADULT|CHILD)|(LIVER)&(X)").result);
    std::string many;
    for (int i = 0; i < 40; ++i) many += "TERM" + std::to_string(i) + "|";
    EXPECT_TRUE(Evaluate(many + "LANCET").result);
    EXPECT_FALSE(Evaluate(many + "LIVER").result);

    std::string open, close;
    for (int i = 0; i < 60; ++i) open += "( ";
    for (int i = 0; i < 60; ++i) close += ")";
    EXPECT_TRUE(Evaluate(open + "HEART" + close).result);
    EXPECT_FALSE(Evaluate(open + "HEART" + close + " & KIDNEY").result);
    Outcome unbalanced = Evaluate(open + "HEART" + close.substr(2));
    EXPECT_FALSE(unbalanced.result);
    EXPECT_TRUE(unbalanced.unbalanced);

    // A long chain keeps many values waiting when every operand opens a group.
    std::string chain;
    for (int i = 0; i < 30; ++i) chain += "KIDNEY|(";
    chain += "HEART";
    for (int i = 0; i < 30; ++i) chain += ")";
    EXPECT_TRUE(Evaluate(chain).result);
}

TEST(Matcher, UnbalancedParenthesesAreFalseForEveryText) {
    SearchMatcher matcher("(HEART");
    EXPECT_FALSE(matcher.Balanced());
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(matcher.MatchRecordText(i % 2 ? kText : "HEART"));

    SearchMatcher closing("HEART)");
    EXPECT_FALSE(closing.Balanced());
    EXPECT_FALSE(closing.MatchRecordText(kText));
    EXPECT_FALSE(closing.MatchRecordText("HEART"));
}

TEST(Matcher, OneMatcherGivesEveryTextItsOwnResult) {
    SearchMatcher matcher("(HEART | KIDNEY) & !ADULT");
    EXPECT_TRUE(matcher.MatchRecordText(kText));
    EXPECT_FALSE(matcher.MatchRecordText("KIDNEY ADULT"));
    EXPECT_TRUE(matcher.MatchRecordText("KIDNEY"));
    EXPECT_FALSE(matcher.MatchRecordText(""));
    EXPECT_TRUE(matcher.MatchRecordText(kText));
}

TEST(Matcher, AnyBytesGiveADefinedResultThatDependsOnlyOnExpressionAndText) {
    // Delimiters, blanks, "!", NUL and bytes above 127, in random runs up to 255 long.
    const std::string alphabet = std::string("AB&|()! ") + '\0' + "\xE9\xFF";
    const std::string texts[] = {"AB", std::string("A\0B", 3), "\xE9 B!", ""};
    std::mt19937 random(4);
    for (int round = 0; round < 3000; ++round) {
        std::string expression(random() % 256, ' ');
        for (char& c : expression) c = alphabet[random() % alphabet.size()];
        SearchMatcher matcher(expression);
        std::vector<bool> first;
        for (const auto& text : texts) first.push_back(matcher.MatchRecordText(text));
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            EXPECT_EQ(SearchMatcher(expression).MatchRecordText(texts[i]), first[i]);
            // A match looks only for the terms that can change its result: the result is
            // the one of every term looked for.
            matcher.MatchTerms(texts[i]);
            EXPECT_EQ(matcher.EvaluateExpression(), first[i]) << "\"" << expression << "\"";
        }
        if (!matcher.Balanced()) {
            EXPECT_EQ(first, std::vector<bool>(std::size(texts), false));
        }
    }
}

TEST(Matcher, BytesBeyondAsciiAndNulAreTermCharacters) {
    std::string text = "M\xDCLLER J \xC9TUDE";
    EXPECT_TRUE(Evaluate("M\xDCLLER & \xC9TUDE", text).result);
    EXPECT_FALSE(Evaluate("M\xFCLLER", text).result);
    EXPECT_FALSE(Evaluate(std::string("M\0", 2), text).result);
    EXPECT_TRUE(Evaluate(std::string("!M\0", 3), text).result);
}

// Starts on each side of the sixteen-byte steps of the scan, letters beside the bytes
// that differ from them only in bit 5, and terms as long as the field.
TEST(Matcher, OccursInFieldFindsEveryStartWithTheCaseRule) {
    struct Case {
        std::string term;
        std::string field;
        bool foldCase;
        bool found;
    } cases[] = {
        {"ZYG", std::string(40, 'a') + "zyg", true, true},
        {"ZYG", std::string(40, 'a') + "zy", true, false},
        {"ZYG", "zYg" + std::string(40, 'a'), true, true},
        {"ZYG", std::string(40, 'a') + "zyg", false, false},
        {"zyg", std::string(40, 'a') + "zyg", false, true},
        {"A@", std::string(31, 'b') + "a`" + std::string(20, 'b'), true, false},
        {"A@", std::string(31, 'b') + "a@" + std::string(20, 'b'), true, true},
        {"[Z", std::string(17, '.') + "{z" + std::string(17, '.'), true, false},
        {"\xC9T\xC9", std::string(20, '.') + "\xE9t\xE9", true, false},
        {"\xE9T\xE9", std::string(20, '.') + "\xE9t\xE9", true, true},
        {std::string(33, 'Q'), std::string(33, 'q'), true, true},
        {std::string(33, 'Q'), std::string(32, 'q'), true, false},
        {"", "abc", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(search::OccursInField(c.term, c.field, c.foldCase), c.found) << c.term;

    // Every start and length in a field longer than two steps agrees with a plain search.
    std::string field;
    for (int i = 0; i < 70; ++i) field += static_cast<char>('a' + i % 26);
    std::string upper = search::UpperCaseLetters(field);
    for (std::size_t start = 0; start < field.size(); ++start) {
        for (std::size_t length : {1u, 2u, 5u, 17u}) {
            if (start + length > field.size()) continue;
            std::string term = upper.substr(start, length);
            EXPECT_TRUE(search::OccursInField(term, field, true)) << start << ' ' << length;
            term.back() = '#';
            EXPECT_EQ(search::OccursInField(term, field, true), upper.find(term) != std::string::npos);
        }
    }
}
