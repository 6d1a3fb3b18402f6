#include <gtest/gtest.h>

#include "core/AnsiText.h"

using namespace core;

TEST(AnsiText, ConvertsBothWays) {
    struct Case {
        const char* ansi;
        const char* utf8;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"M\xFCller", "M\xC3\xBCller"},
        {"\x80 \x96 \x93quoted\x94", "\xE2\x82\xAC \xE2\x80\x93 \xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
        EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi);
    }
}

TEST(AnsiText, CharactersWithoutAnAnsiFormBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToAnsi("\xCE\xB1-helix \xE4\xB8\xAD"), "?-helix ?");
    EXPECT_EQ(Utf8ToAnsi("bad \xFF byte \xC3"), "bad ? byte ?");
    EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80"), "?");
    EXPECT_TRUE(IsValidUtf8("M\xC3\xBCller"));
    EXPECT_FALSE(IsValidUtf8("M\xFCller"));
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));
}
