#include <gtest/gtest.h>

#include "core/AnsiText.h"
#include "core/RecordText.h"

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

// Whole texts are converted through runs of plain bytes; a byte gives the same form
// alone as inside a text, and every byte comes back.
TEST(AnsiText, EveryByteConvertsAloneAsInsideText) {
    std::string every;
    std::string oneByOne;
    for (int byte = 1; byte < 256; ++byte) {
        every += static_cast<char>(byte);
        oneByOne += AnsiToUtf8(std::string(1, static_cast<char>(byte)));
    }
    EXPECT_EQ(AnsiToUtf8(every), oneByOne);
    EXPECT_EQ(Utf8ToAnsi(oneByOne), every);
    // The five bytes the code page leaves undefined stay the C1 controls.
    EXPECT_EQ(AnsiToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    EXPECT_EQ(EscapedUtf8("a\\b\r\nc\x80\\"), "a\\\\b\\r\\nc\xE2\x82\xAC\\\\");
    EXPECT_EQ(EscapedUtf8(""), "");
}
