/*
 * Pins down, with small tables of inputs and results, the helpers that find and cut pieces of
 * text, whose positions count from 1 and use 0 for not found.
 */
#include <gtest/gtest.h>

#include "formats/ImportText.h"

using namespace formats;

TEST(SubText, FollowsItsPositionRules) {
    // A start below 1 is taken as 1 without shortening the count, so {-5, 1} still gives "a"; a
    // count that runs past the end gives what is left.
    struct Case {
        long start, count;
        const char* expected;
    } cases[] = {
        {1, 3, "abc"}, {2, 2, "bc"}, {0, 2, "ab"}, {-5, 1, "a"}, {5, 3, "ef"},
        {6, 1, "f"},   {7, 1, ""},   {2, 0, ""},   {2, -3, ""},  {1, 100, "abcdef"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SubText("abcdef", c.start, c.count), c.expected) << c.start << "," << c.count;
    }
    EXPECT_EQ(SubText("", 1, 1), "");
    EXPECT_EQ(TextFrom("AU  - Smith J", 7), "Smith J");
    EXPECT_EQ(TextAfter("ab.cd", 3), "cd");
    // Position 0 keeps the whole text, so a miss from FindText passed on here drops nothing.
    EXPECT_EQ(TextAfter("abcd", 0), "abcd");
}

TEST(FindText, GivesTheFirstPositionFromOneOrZero) {
    EXPECT_EQ(FindText(";", "J 1990;2(1):3"), 7);
    EXPECT_EQ(FindText("  ", "a  b  c"), 2);
    EXPECT_EQ(FindText("(", "Lancet 1989;2:55-7"), 0);
    EXPECT_EQ(FindText("x", ""), 0);
}

TEST(FindYear, TakesTheFirstYearOfTheTwoCenturiesThatStandsAlone) {
    // 1875 and 2100 lie just outside the accepted centuries and give 0, as no year does.
    struct Case {
        const char* text;
        long position;
    } cases[] = {
        {"J Biol Chem 1990 Jan 5;265(1):123-30", 13},
        {"Nature 2005 Jan;433:1", 8},
        {"J 1990", 3},
        {"Vol 1999", 5},
        {"p. 11990 2001", 10},  // 1990 inside 11990 is not a year
        {"p 19901", 0},
        {"1875 Jan", 0},
        {"2100", 0},
        {"19", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FindYear(c.text), c.position) << c.text;
}

TEST(ExchangeYear, TakesTheFirstFourDigitsFrom1000To2099ThatStandAlone) {
    // A run out of range does not end the search: "2100 2099" gives "2099".
    struct Case {
        const char *text, *year;
    } cases[] = {
        {"1859", "1859"},       {"1066///", "1066"},
        {"2015/10/01", "2015"}, {"c. 1773, Salzburg", "1773"},
        {"12345/2001", "2001"}, {"ID 3505953", ""},
        {"0999", ""},           {"2100 2099", "2099"},
        {"n.d.", ""},           {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExchangeYear(c.text), c.year) << c.text;
}
