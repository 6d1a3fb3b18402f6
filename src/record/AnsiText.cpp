#include "record/AnsiText.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#ifdef __SSE2__
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>

namespace record {
namespace {

// Code page 1252 bytes 0x80-0x9F; 0 marks the five bytes the code page leaves undefined,
// which are read as the C1 control of the same value, as Windows does.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t AnsiCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        char16_t mapped = kHighControls[byte - 0x80];
        return mapped != 0 ? mapped : byte;
    }
    return byte;
}

int AnsiByte(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        char32_t mapped = kHighControls[i] != 0 ? kHighControls[i] : static_cast<char32_t>(0x80 + i);
        if (mapped == codePoint) return static_cast<int>(0x80 + i);
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is not valid.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length;
    char32_t min;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

// ICU's transliterators, made once per thread (an instance is not safe to share);
// null when ICU lacks its data, and then every character without an ANSI form is "?".
const icu::Transliterator* Transliterator(const char* id) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? made.release() : nullptr;
}

// Other scripts in Latin letters (κ: k), composed, so that a letter and its accent
// that code page 1252 has as one letter stay one.
const icu::Transliterator* ToLatin() {
    thread_local std::unique_ptr<const icu::Transliterator> made(Transliterator("Any-Latin; Any-NFC"));
    return made.get();
}

// The plain letters of a Latin letter that has no ANSI form (Ł: L).
const icu::Transliterator* ToAscii() {
    thread_local std::unique_ptr<const icu::Transliterator> made(Transliterator("Latin-ASCII"));
    return made.get();
}

// Appends the ANSI bytes of `text`'s characters that have one; false when none has.
bool AppendAnsiPart(std::string& out, const icu::UnicodeString& text) {
    bool any = false;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        int byte = AnsiByte(static_cast<char32_t>(text.char32At(i)));
        if (byte < 0) continue;
        out += static_cast<char>(byte);
        any = true;
    }
    return any;
}

// The closest ANSI text of a run of characters: their own ANSI form, else their
// transliteration; "?" for a character of which nothing is left.
void AppendClosestAnsi(std::string& out, std::u32string_view run) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(run.data()),
                                                            static_cast<int32_t>(run.size()));
    if (const icu::Transliterator* latin = ToLatin()) latin->transliterate(text);
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        UChar32 cp = text.char32At(i);
        int byte = AnsiByte(static_cast<char32_t>(cp));
        if (byte >= 0) {
            out += static_cast<char>(byte);
            continue;
        }
        icu::UnicodeString one(cp);
        if (const icu::Transliterator* ascii = ToAscii()) ascii->transliterate(one);
        if (!AppendAnsiPart(out, one)) out += '?';
    }
}

// What AppendClosestAnsi gives for each letter of the Latin blocks U+0100 to U+024F (the
// names of Polish, Czech, Hungarian, Turkish, Romanian... authors), also for runs of
// them, which neither script rules nor composition change. Looked up, a download needs
// ICU's transliterators only for other characters: making them costs more time than
// converting a large download.
constexpr char32_t kFirstLatinLetter = 0x100;
constexpr std::string_view kLatinLetterAnsi[] = {
    "A",    "a",    "A",    "a",  "A",  "a",    "C",    "c",  "C",  "c",  "C",    "c",     // U+0100
    "C",    "c",    "D",    "d",  "D",  "d",    "E",    "e",  "E",  "e",  "E",    "e",     // U+010C
    "E",    "e",    "E",    "e",  "G",  "g",    "G",    "g",  "G",  "g",  "G",    "g",     // U+0118
    "H",    "h",    "H",    "h",  "I",  "i",    "I",    "i",  "I",  "i",  "I",    "i",     // U+0124
    "I",    "i",    "IJ",   "ij", "J",  "j",    "K",    "k",  "q",  "L",  "l",    "L",     // U+0130
    "l",    "L",    "l",    "L",  "l",  "L",    "l",    "N",  "n",  "N",  "n",    "N",     // U+013C
    "n",    "'n",   "N",    "n",  "O",  "o",    "O",    "o",  "O",  "o",  "\x8C", "\x9C",  // U+0148
    "R",    "r",    "R",    "r",  "R",  "r",    "S",    "s",  "S",  "s",  "S",    "s",     // U+0154
    "\x8A", "\x9A", "T",    "t",  "T",  "t",    "T",    "t",  "U",  "u",  "U",    "u",     // U+0160
    "U",    "u",    "U",    "u",  "U",  "u",    "U",    "u",  "W",  "w",  "Y",    "y",     // U+016C
    "\x9F", "Z",    "z",    "Z",  "z",  "\x8E", "\x9E", "s",  "b",  "B",  "B",    "b",     // U+0178
    "?",    "?",    "?",    "C",  "c",  "D",    "D",    "D",  "d",  "?",  "?",    "?",     // U+0184
    "E",    "F",    "\x83", "G",  "?",  "hv",   "I",    "I",  "K",  "k",  "l",    "?",     // U+0190
    "?",    "N",    "n",    "?",  "O",  "o",    "OI",   "oi", "P",  "p",  "?",    "?",     // U+019C
    "?",    "?",    "?",    "t",  "T",  "t",    "T",    "U",  "u",  "?",  "V",    "Y",     // U+01A8
    "y",    "Z",    "z",    "?",  "?",  "?",    "?",    "?",  "?",  "?",  "?",    "?",     // U+01B4
    "?",    "?",    "?",    "?",  "DZ", "Dz",   "dz",   "LJ", "Lj", "lj", "NJ",   "Nj",    // U+01C0
    "nj",   "A",    "a",    "I",  "i",  "O",    "o",    "U",  "u",  "U",  "u",    "U",     // U+01CC
    "u",    "U",    "u",    "U",  "u",  "?",    "A",    "a",  "A",  "a",  "AE",   "ae",    // U+01D8
    "G",    "g",    "G",    "g",  "K",  "k",    "O",    "o",  "O",  "o",  "?",    "?",     // U+01E4
    "j",    "DZ",   "Dz",   "dz", "G",  "g",    "?",    "?",  "N",  "n",  "A",    "a",     // U+01F0
    "AE",   "ae",   "O",    "o",  "A",  "a",    "A",    "a",  "E",  "e",  "E",    "e",     // U+01FC
    "I",    "i",    "I",    "i",  "O",  "o",    "O",    "o",  "R",  "r",  "R",    "r",     // U+0208
    "U",    "u",    "U",    "u",  "S",  "s",    "T",    "t",  "?",  "?",  "H",    "h",     // U+0214
    "?",    "d",    "?",    "?",  "Z",  "z",    "A",    "a",  "E",  "e",  "O",    "o",     // U+0220
    "O",    "o",    "O",    "o",  "O",  "o",    "Y",    "y",  "l",  "n",  "t",    "j",     // U+022C
    "db",   "qp",   "A",    "C",  "c",  "L",    "T",    "s",  "z",  "?",  "?",    "B",     // U+0238
    "U",    "?",    "E",    "e",  "J",  "j",    "?",    "?",  "R",  "r",  "Y",    "y",     // U+0244
};
constexpr char32_t kEndOfLatinLetters = kFirstLatinLetter + std::size(kLatinLetterAnsi);

// False, with nothing appended, when a character of the run is not in the table.
bool AppendLatinLetters(std::string& out, const std::u32string& run) {
    for (char32_t cp : run)
        if (cp < kFirstLatinLetter || cp >= kEndOfLatinLetters) return false;
    for (char32_t cp : run) out += kLatinLetterAnsi[cp - kFirstLatinLetter];
    return true;
}

// The UTF-8 form of every ANSI byte, looked up rather than computed: record text is
// converted by the megabyte when whole databases are printed.
struct Utf8Form {
    unsigned char length = 0;
    char bytes[3] = {};
};
using Utf8Table = std::array<Utf8Form, 256>;

Utf8Table MakeUtf8Table(LineBreaks lineBreaks) {
    Utf8Table table;
    const bool escape = lineBreaks == LineBreaks::Escape;
    for (int byte = 0; byte < 256; ++byte) {
        std::string form;
        if (lineBreaks == LineBreaks::AsBlanks && (byte == '\r' || byte == '\n'))
            form = " ";
        else if (escape && byte == '\r')
            form = "\\r";
        else if (escape && byte == '\n')
            form = "\\n";
        else if (escape && byte == '\\')
            form = "\\\\";
        else
            AppendUtf8(form, AnsiCodePoint(static_cast<unsigned char>(byte)));
        Utf8Form& entry = table[static_cast<std::size_t>(byte)];
        entry.length = static_cast<unsigned char>(form.size());
        for (std::size_t k = 0; k < form.size(); ++k) entry.bytes[k] = form[k];
    }
    return table;
}

char* LookUp(char* to, unsigned char byte, const Utf8Table& table) {
    const Utf8Form& form = table[byte];
    std::memcpy(to, form.bytes, sizeof form.bytes);
    return to + form.length;
}

#ifdef __SSE2__
// A letter of 0xA0-0xFF is the code point of its value, two bytes in UTF-8 (0xC2 or 0xC3, then
// 0x80 and its last six bits), and a byte below 0x80 is itself. Sixteen such bytes are written
// as the pairs of a lead and a trail byte each, of which the trail bytes of the letters below
// 0x80 are left out by a shuffle (SSSE3): no branch on each letter, which text full of
// accented letters would mispredict.
struct LatinSteps {
    // For each mask of the letters of eight that take two bytes: the places, in their
    // pairs, of the bytes to keep, and how many there are.
    alignas(16) unsigned char keep[256][16];
    unsigned char length[256];
};

LatinSteps MakeLatinSteps() {
    LatinSteps steps{};
    for (int mask = 0; mask < 256; ++mask) {
        int kept = 0;
        for (int letter = 0; letter < 8; ++letter) {
            steps.keep[mask][kept++] = static_cast<unsigned char>(2 * letter);
            if ((mask >> letter) & 1) steps.keep[mask][kept++] = static_cast<unsigned char>(2 * letter + 1);
        }
        for (int rest = kept; rest < 16; ++rest) steps.keep[mask][rest] = 0x80;
        steps.length[mask] = static_cast<unsigned char>(kept);
    }
    return steps;
}

__attribute__((target("ssse3"))) char* ShuffledLatinStep(char* to, __m128i bytes) {
    static const LatinSteps kSteps = MakeLatinSteps();
    __m128i high = _mm_cmplt_epi8(bytes, _mm_setzero_si128());
    __m128i leadOfLetter = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(bytes, 6), _mm_set1_epi8(0x03)),
                                        _mm_set1_epi8(static_cast<char>(0xC0)));
    __m128i lead = _mm_or_si128(_mm_and_si128(high, leadOfLetter), _mm_andnot_si128(high, bytes));
    __m128i trail =
        _mm_or_si128(_mm_and_si128(bytes, _mm_set1_epi8(0x3F)), _mm_set1_epi8(static_cast<char>(0x80)));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    const __m128i pairs[2] = {_mm_unpacklo_epi8(lead, trail), _mm_unpackhi_epi8(lead, trail)};
    for (int half = 0; half < 2; ++half) {
        unsigned eight = (mask >> (8 * half)) & 0xFF;
        __m128i keep = _mm_load_si128(reinterpret_cast<const __m128i*>(kSteps.keep[eight]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(pairs[half], keep));
        to += kSteps.length[eight];
    }
    return to;
}

// Sixteen bytes a step: a step of bytes below 0x80 is stored whole, and one that also holds
// letters of 0xA0-0xFF is written as above where the processor can; a step that holds a letter
// of 0x80-0x9F, or a CR or LF that is not kept, or a backslash that is escaped, goes through
// the table. `to` has room for three bytes of each one of `ansi`, and sixteen more.
char* Convert(char* to, std::string_view ansi, const Utf8Table& table, LineBreaks lineBreaks) {
    static const bool kShuffles = __builtin_cpu_supports("ssse3");
    const auto* p = reinterpret_cast<const unsigned char*>(ansi.data());
    const auto* end = p + ansi.size();
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i firstLatinLetter = _mm_set1_epi8(static_cast<char>(0xA0));
    for (; end - p >= 16; p += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Taken as signed, 0x80-0x9F are the bytes below 0xA0.
        __m128i own = _mm_cmplt_epi8(bytes, firstLatinLetter);
        if (lineBreaks != LineBreaks::Keep)
            own = _mm_or_si128(own, _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (lineBreaks == LineBreaks::Escape) own = _mm_or_si128(own, _mm_cmpeq_epi8(bytes, backslash));
        bool plain = _mm_movemask_epi8(own) == 0;
        if (plain && _mm_movemask_epi8(bytes) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
            to += 16;
        } else if (plain && kShuffles) {
            to = ShuffledLatinStep(to, bytes);
        } else {
            for (int k = 0; k < 16; ++k) to = LookUp(to, p[k], table);
        }
    }
    for (; p < end; ++p) to = LookUp(to, *p, table);
    return to;
}
#else
char* Convert(char* to, std::string_view ansi, const Utf8Table& table, LineBreaks) {
    for (char c : ansi) to = LookUp(to, static_cast<unsigned char>(c), table);
    return to;
}
#endif

// Record text is converted by the megabyte when whole databases are printed: a piece of it
// at a time is converted into a buffer and appended at once.
void AppendThroughTable(std::string& out, std::string_view ansi, const Utf8Table& table,
                        LineBreaks lineBreaks) {
    constexpr std::size_t kPiece = 4096;
    char converted[kPiece * 3 + 16];
    while (!ansi.empty()) {
        std::string_view piece = ansi.substr(0, kPiece);
        ansi.remove_prefix(piece.size());
        char* to = Convert(converted, piece, table, lineBreaks);
        out.append(converted, static_cast<std::size_t>(to - converted));
    }
}

}  // namespace

void AppendUtf8FromAnsi(std::string& out, std::string_view ansi, LineBreaks lineBreaks) {
    static const Utf8Table kTables[] = {MakeUtf8Table(LineBreaks::Keep), MakeUtf8Table(LineBreaks::Escape),
                                        MakeUtf8Table(LineBreaks::AsBlanks)};
    AppendThroughTable(out, ansi, kTables[static_cast<int>(lineBreaks)], lineBreaks);
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    AppendUtf8FromAnsi(out, ansi);
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Characters without an ANSI form are transliterated a run at a time: a script's
    // rules look at the letters around.
    std::u32string run;
    auto endRun = [&] {
        if (!run.empty() && !AppendLatinLetters(out, run)) AppendClosestAnsi(out, run);
        run.clear();
    };
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        std::size_t length = DecodeUtf8(utf8, i, cp);
        if (length == 0) {
            endRun();
            out += '?';
            ++i;
            continue;
        }
        int byte = AnsiByte(cp);
        if (byte >= 0) {
            endRun();
            out += static_cast<char>(byte);
        } else {
            // An accent that follows a letter goes with it, so that e + U+0301 can compose to é.
            if (run.empty() && u_getCombiningClass(static_cast<UChar32>(cp)) != 0 && !out.empty() &&
                static_cast<unsigned char>(out.back()) >= 0x20) {
                run += AnsiCodePoint(static_cast<unsigned char>(out.back()));
                out.pop_back();
            }
            run += cp;
        }
        i += length;
    }
    endRun();
    return out;
}

std::string AnsiToAscii(std::string_view ansi) {
    if (std::all_of(ansi.begin(), ansi.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(ansi);
    icu::UnicodeString text;
    for (char c : ansi) text.append(static_cast<UChar32>(AnsiCodePoint(static_cast<unsigned char>(c))));
    if (const icu::Transliterator* ascii = ToAscii()) ascii->transliterate(text);
    std::string out;
    out.reserve(ansi.size());
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        UChar32 cp = text.char32At(i);
        if (cp < 0x80) out += static_cast<char>(cp);
    }
    return out;
}

std::string TransliteratedAnsi(std::u32string_view run) {
    std::string out;
    AppendClosestAnsi(out, run);
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t length = DecodeUtf8(text, i, cp);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace record
