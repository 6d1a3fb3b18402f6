#pragma once
// Record text is Windows ANSI (code page 1252); the edges of the program (the
// desktop program's QString, the command-line tool's UTF-8) convert with these.

#include <string>
#include <string_view>

namespace record {

std::string AnsiToUtf8(std::string_view ansi);
// What becomes of CR and LF when text is made UTF-8: they are kept; or they become \r and
// \n, and a backslash \\, so that a value stays on one line and can be read back; or each
// becomes a blank, for formats that keep no line break.
enum class LineBreaks { Keep, Escape, AsBlanks };
// Appends the UTF-8 form of ansi to out.
void AppendUtf8FromAnsi(std::string& out, std::string_view ansi, LineBreaks lineBreaks = LineBreaks::Keep);
// A character without an ANSI form becomes its closest ANSI text (NF-κB: NF-kB,
// Łukasz: Lukasz), "?" when nothing is left of it; a byte that is not valid UTF-8 is "?".
std::string Utf8ToAnsi(std::string_view utf8);
// The closest ANSI text of a run of characters through ICU's transliterators alone. It
// is what Utf8ToAnsi gives for them, which looks the Latin letters up instead.
std::string TransliteratedAnsi(std::u32string_view run);
bool IsValidUtf8(std::string_view text);
// The plain letters of an ANSI text, for names that must be ASCII (Müller: Muller,
// Straße: Strasse); a character of which no plain letter is left is dropped.
std::string AnsiToAscii(std::string_view ansi);

// The program has two case rules, on purpose. Find folds only a to z, so an accented
// letter matches only itself, as searches always have; the style box sorts and finds
// style names the way the system's list boxes compare them, which folds the Latin-1
// letters (À to Þ but ×) too.

// a to z become A to Z; every other byte stays. Branch-free, so that a loop over a
// field turns into vector code.
inline char UpperAsciiLetter(char c) {
    auto u = static_cast<unsigned char>(c);
    return static_cast<char>(u - ((static_cast<unsigned char>(u - 'a') < 26) ? 32 : 0));
}

// The ASCII and Latin-1 capitals become small letters; every other byte stays.
inline unsigned char FoldLatin1Case(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<unsigned char>(u + 32);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<unsigned char>(u + 32);
    return u;
}

}  // namespace record
