#include <gtest/gtest.h>

#include "record/AnsiText.h"
#include "record/RecordText.h"

using namespace record;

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

TEST(AnsiText, CharactersWithoutAnAnsiFormBecomeTheirClosestAnsiText) {
    struct Case {
        const char* utf8;
        const char* ansi;
    };
    const Case cases[] = {
        {"NF-\xCE\xBA"
         "B",
         "NF-kB"},  // Greek kappa
        {"TGF-\xCE\xB2"
         "1",
         "TGF-b1"},                   // Greek beta
        {"\xC5\x81ukasz", "Lukasz"},  // L with stroke
        {"\xCE\xB1-helix", "a-helix"},
        {"Dvo\xC5\x99\xC3\xA1k", "Dvor\xE1k"},                           // r with caron goes, a acute stays
        {"\xC5\xA0koda \xC5\x93uvre", "\x8Akoda \x9Cuvre"},              // S caron and oe are ANSI
        {"Cafe\xCC\x81", "Caf\xE9"},                                     // e + combining acute composes to é
        {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "Moskva"},  // Cyrillic
        {"\xF0\x9F\x98\x80 smile", "? smile"},                           // nothing left of an emoji
        {"bad \xFF byte \xC3", "bad ? byte ?"},                          // not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
    EXPECT_TRUE(IsValidUtf8("M\xC3\xBCller"));
    EXPECT_FALSE(IsValidUtf8("M\xFCller"));
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));
}

// The Latin letters are looked up, not transliterated: alone and two in a row, each gives
// what ICU gives.
TEST(AnsiText, LatinLettersGiveWhatTheTransliteratorsGive) {
    auto utf8 = [](char32_t cp) {
        return std::string{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    };
    constexpr char32_t kFirst = 0x100, kLast = 0x24F;
    for (char32_t a = kFirst; a <= kLast; ++a) {
        ASSERT_EQ(Utf8ToAnsi(utf8(a)), TransliteratedAnsi(std::u32string{a}))
            << std::hex << static_cast<unsigned>(a);
        for (char32_t b = kFirst; b <= kLast; ++b)
            ASSERT_EQ(Utf8ToAnsi(utf8(a) + utf8(b)), TransliteratedAnsi(std::u32string{a, b}))
                << std::hex << static_cast<unsigned>(a) << " " << static_cast<unsigned>(b);
    }
    // Beside other characters, a letter goes to the transliterators with them.
    EXPECT_EQ(Utf8ToAnsi("\xC5\x81\xCE\xBA"), TransliteratedAnsi(U"\u0141\u03BA"));
    EXPECT_EQ(Utf8ToAnsi("\xC5\x81\xCC\x81"), TransliteratedAnsi(U"\u0141\u0301"));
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
    // A text longer than the pieces it is converted in.
    std::string longText, longForm;
    for (int k = 0; k < 40; ++k) longText += every, longForm += oneByOne;
    EXPECT_EQ(AnsiToUtf8(longText), longForm);
    // The five bytes the code page leaves undefined stay the C1 controls.
    EXPECT_EQ(AnsiToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    EXPECT_EQ(EscapedUtf8("a\\b\r\nc\x80\\"), "a\\\\b\\r\\nc\xE2\x82\xAC\\\\");
    EXPECT_EQ(EscapedUtf8(""), "");
    std::string blanked;
    AppendUtf8FromAnsi(blanked, "a\\b\r\nc\x80\\", LineBreaks::AsBlanks);
    EXPECT_EQ(blanked, "a\\b  c\xE2\x82\xAC\\");
}

// Text is converted many bytes a step, plain letters and accented ones each in a way of
// their own: a byte must give its own form at every place of such a step, among plain
// letters and among accented ones (e acute), whatever becomes of line breaks.
TEST(AnsiText, EveryByteAtEveryPlaceOfALongRunConvertsAsAlone) {
    for (LineBreaks lineBreaks : {LineBreaks::Keep, LineBreaks::Escape, LineBreaks::AsBlanks}) {
        auto convert = [lineBreaks](std::string_view text) {
            std::string utf8;
            AppendUtf8FromAnsi(utf8, text, lineBreaks);
            return utf8;
        };
        for (char around : {'a', '\xE9'}) {
            const std::string aroundForm = convert(std::string(1, around));
            auto repeated = [&](std::size_t count) {
                std::string text;
                for (std::size_t k = 0; k < count; ++k) text += aroundForm;
                return text;
            };
            for (int byte = 1; byte < 256; ++byte) {
                const std::string alone = convert(std::string(1, static_cast<char>(byte)));
                for (std::size_t place = 0; place < 40; ++place) {
                    std::string text(40, around);
                    text[place] = static_cast<char>(byte);
                    ASSERT_EQ(convert(text), repeated(place) + alone + repeated(39 - place))
                        << "byte " << byte << " at " << place << " among " << aroundForm << ", line breaks "
                        << static_cast<int>(lineBreaks);
                }
            }
        }
    }
}
