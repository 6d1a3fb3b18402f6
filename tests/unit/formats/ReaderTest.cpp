#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "TrickleSource.h"
#include "formats/DownloadReader.h"
#include "record/AnsiText.h"
#include "record/IoError.h"

using namespace formats;

namespace {

using testing_support::TrickleSource;

std::vector<std::string> LinesOf(ByteSource& source, std::size_t limit) {
    LineReader reader(source, limit);
    std::vector<std::string> lines;
    reader.ForEachLine([&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::vector<std::string> LinesOf(const std::string& bytes, std::size_t limit = 150) {
    MemorySource whole(bytes);
    auto lines = LinesOf(whole, limit);
    for (std::size_t step : {1, 2, 3, 7}) {
        TrickleSource trickle(bytes, step);
        EXPECT_EQ(LinesOf(trickle, limit), lines) << "read " << step << " bytes at a time";
    }
    return lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(LineReader, TakesCrLfCrAndLfEachAsOneLineEnd) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"empty lines", "a\r\n\r\n\nb", {"a", "", "", "b"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"no end on the last line", "a\r\nb", {"a", "b"}},
        {"empty file", "", {}},
        {"only a line end", "\r\n", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(LinesOf(c.bytes), c.lines) << c.name;
}

TEST(LineReader, CtrlZEndsTheDownload) {
    EXPECT_EQ(LinesOf("a\r\nb\x1A\r\nc\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(LinesOf("a\r\n\x1A"
                      "b\r\n"),
              (Lines{"a"}));
    EXPECT_EQ(LinesOf("\x1A"
                      "a"),
              Lines{});
}

TEST(LineReader, CutsEachLineAtTheReadLimitAndSkipsTheRest) {
    std::string longLine(200, 'x');
    EXPECT_EQ(LinesOf(longLine + "\r\nnext\r\n"), (Lines{std::string(150, 'x'), "next"}));
    EXPECT_EQ(LinesOf(std::string(100000, 'y') + "\nz", 2500), (Lines{std::string(2500, 'y'), "z"}));
    EXPECT_EQ(LinesOf(std::string(150, 'x') + "\n", 150), Lines{std::string(150, 'x')});
}

TEST(LineReader, ConvertsAUtf8DownloadToAnsi) {
    // ü and é have ANSI forms; Ł does not and becomes its plain letter.
    EXPECT_EQ(LinesOf("M\xC3\xBCller\nJos\xC3\xA9\n\xC5\x81ukasz\n"),
              (Lines{"M\xFCller", "Jos\xE9", "Lukasz"}));
    // Every character of two bytes, alone between ASCII letters, as the conversion of
    // all text gives it.
    for (char32_t cp = 0x80; cp < 0x800; ++cp) {
        std::string utf8{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        EXPECT_EQ(LinesOf("a" + utf8 + "b\n"), Lines{"a" + record::Utf8ToAnsi(utf8) + "b"})
            << std::hex << static_cast<unsigned>(cp);
    }
    // The read limit counts the converted characters.
    std::string wide;
    for (int i = 0; i < 200; ++i) wide += "\xC3\xA9";
    EXPECT_EQ(LinesOf(wide + "\n"), Lines{std::string(150, '\xE9')});
}

TEST(LineReader, ConvertsCharactersCutByEveryBlockBoundary) {
    // No ASCII byte between the characters: one run over many blocks.
    std::string run;
    for (int i = 0; i < 100; ++i) run += "\xF0\x9F\x98\x80";  // no ANSI form
    for (int i = 0; i < 100; ++i) run += "\xE2\x82\xAC";      // the euro sign, 0x80
    EXPECT_EQ(LinesOf(run + "\nok\n"), (Lines{std::string(100, '?') + std::string(50, '\x80'), "ok"}));
    // A character cut by the end of the file is not UTF-8: its bytes are taken as they are.
    EXPECT_EQ(LinesOf("\xE2\x82\xAC\n\xE2\x82"), (Lines{"\x80", "\xE2\x82"}));
}

TEST(LineReader, KeepsEveryLineWhileItsBlocksGrowFromSmallToLarge) {
    // Lines of every length up to 1,000 bytes, some of them CR LF, over 600 KB: the
    // blocks grow while the download fills them, and every size's end falls in a line.
    Lines expected;
    std::string bytes;
    for (std::size_t n = 0; bytes.size() < 600 * 1024; ++n) {
        std::string line(n % 1000, static_cast<char>('a' + n % 26));
        expected.push_back(line.substr(0, 150));
        bytes += line + (n % 3 == 0 ? "\r\n" : "\n");
    }
    EXPECT_EQ(LinesOf(bytes), expected);
}

// Each byte that begins no UTF-8 character is taken as the ANSI byte it is, wherever it
// stands; the UTF-8 characters around it are converted all the same.
TEST(LineReader, TakesEachByteThatIsNotUtf8AsAnsi) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"ANSI lines", "M\xFCller\nJos\xE9\n", {"M\xFCller", "Jos\xE9"}},
        {"ANSI and UTF-8 lines", "M\xFCller\nJos\xC3\xA9\n", {"M\xFCller", "Jos\xE9"}},
        {"both in one word", "M\xFC\xC3\xA9\n", {"M\xFC\xE9"}},
        {"a stray byte far on",
         "Jos\xC3\xA9\n" + std::string(300000, 'a') + "\nM\xFC\n",
         {"Jos\xE9", std::string(150, 'a'), "M\xFC"}},
        {"a lead byte without its follower", "\xC3(\xE2\x82\n", {"\xC3(\xE2\x82"}},
        {"a follower without its lead", "\xA9\xC3\xA9\n", {"\xA9\xE9"}},
        {"a character cut by the end", "ok \xC3\xA9\n\xC3", {"ok \xE9", "\xC3"}},
        // Overlong forms and surrogates are not UTF-8 either.
        {"overlong", "\xC0\xAF\n", {"\xC0\xAF"}},
        {"surrogate", "\xED\xA0\x80\n", {"\xED\xA0\x80"}},
    };
    for (const auto& c : cases) EXPECT_EQ(LinesOf(c.bytes), c.lines) << c.name;
}

// UTF-16 with its mark becomes the same lines as the UTF-8 of its text; a UTF-8 mark is dropped.
TEST(LineReader, ReadsByteOrderMarksAndUtf16) {
    auto utf16 = [](const std::u16string& text, bool little) {
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t unit : text) {
            char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
            bytes += little ? std::string{low, high} : std::string{high, low};
        }
        return bytes;
    };
    const std::u16string text = u"M\u00FCller \u0141ukasz\r\nNF-\u03BAB \u20AC\nemoji \U0001F600.\n";
    const Lines lines = {"M\xFCller Lukasz", "NF-kB \x80", "emoji ?."};
    for (bool little : {true, false}) {
        EXPECT_EQ(LinesOf(utf16(text, little)), lines) << little;
        // A surrogate without its pair, and a unit cut by the end of the file.
        std::string lone = utf16(
                               u"a\xD800"
                               u"b\n\xDC00"
                               u"c",
                               little) +
                           "x";
        EXPECT_EQ(LinesOf(lone), (Lines{"a?b", "?c?"})) << little;
    }
    EXPECT_EQ(LinesOf("\xEF\xBB\xBFPMID- 1\nTI  - x\n"), (Lines{"PMID- 1", "TI  - x"}));
    EXPECT_EQ(LinesOf("\xEF\xBB"), (Lines{"\xEF\xBB"}));
    EXPECT_EQ(LinesOf("\xFF"), (Lines{"\xFF"}));
    EXPECT_EQ(LinesOf("\xEF\xBB\xBF"), Lines{});
    // A mark only counts at the start.
    EXPECT_EQ(LinesOf("a\n\xFF\xFE"
                      "b\n"),
              (Lines{"a",
                     "\xFF\xFE"
                     "b"}));
}

namespace {

struct Piece {
    std::string text;
    bool goesOn;
    long line;
    bool operator==(const Piece&) const = default;
};

std::vector<Piece> PiecesOf(ByteSource& source, std::size_t pieceSize) {
    LineReader reader(source, pieceSize, LongLines::InPieces);
    std::vector<Piece> pieces;
    reader.ForEachLine([&](std::string_view line) {
        pieces.push_back({std::string(line), reader.LineGoesOn(), reader.LineNumber()});
    });
    return pieces;
}

// The lines the pieces make, each piece within the piece size.
Lines JoinedLines(const std::vector<Piece>& pieces, std::size_t pieceSize) {
    Lines lines;
    bool open = false;
    for (const Piece& piece : pieces) {
        EXPECT_LE(piece.text.size(), pieceSize);
        if (!open) lines.emplace_back();
        lines.back() += piece.text;
        EXPECT_EQ(piece.line, static_cast<long>(lines.size()));
        open = piece.goesOn;
    }
    EXPECT_FALSE(open) << "the last line has no last piece";
    return lines;
}

}  // namespace

// A line of any length reaches a format that takes lines in pieces whole, a piece at a
// time and never held whole; the pieces are the same however the bytes arrive.
TEST(LineReader, HandsOutLongLinesInPieces) {
    std::string wide;
    for (int i = 0; i < 40000; ++i) wide += i % 7 == 0 ? "\xC3\xA9" : "b";
    const std::string bytes = "short\r\n" + std::string(100000, 'a') + "\r\n" + wide + "\nend";
    Lines expected = {"short", std::string(100000, 'a'), LinesOf(wide + "\n", 100000)[0], "end"};
    MemorySource whole(bytes);
    std::vector<Piece> pieces = PiecesOf(whole, 1000);
    EXPECT_EQ(JoinedLines(pieces, 1000), expected);
    EXPECT_GT(pieces.size(), 100u);
    for (std::size_t step : {1, 7, 4096}) {
        TrickleSource trickle(bytes, step);
        EXPECT_EQ(PiecesOf(trickle, 1000), pieces) << step;
    }
}

// An endless stream without a line end: read in blocks, never held, stopped with the line's number.
TEST(LineReader, StopsALineLongerThanAnyDownloadHas) {
    // Two lines, then zeros without end.
    class Zeros : public ByteSource {
    public:
        std::size_t Read(char* buffer, std::size_t size) override {
            for (std::size_t i = 0; i < size; ++i, ++at_) buffer[i] = at_ < 4 ? "a\nb\n"[at_] : '\0';
            return size;
        }

    private:
        std::size_t at_ = 0;
    };
    for (LongLines longLines : {LongLines::Cut, LongLines::InPieces}) {
        Zeros zeros;
        LineReader reader(zeros, 16384, longLines);
        try {
            reader.ForEachLine([](std::string_view) {});
            ADD_FAILURE() << "an endless line ended";
        } catch (const LineTooLong& tooLong) {
            EXPECT_EQ(tooLong.Line(), 3);
        }
    }
}

TEST(LineReader, ReadsADownloadFileAndReportsOneThatCannotBeOpened) {
    testing_support::TempDir dir;
    testing_support::WriteBytes(dir.File("d.lit"), "one\r\ntwo\r\n");
    FileSource file;
    ASSERT_TRUE(file.Open(dir.File("d.lit")));
    EXPECT_EQ(LinesOf(file, 150), (Lines{"one", "two"}));
    FileSource missing;
    EXPECT_FALSE(missing.Open(dir.File("none.lit")));
    FileSource folder;
    EXPECT_FALSE(folder.Open(dir.Path().string()));
}
