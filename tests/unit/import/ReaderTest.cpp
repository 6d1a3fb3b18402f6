#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "TrickleSource.h"
#include "core/AnsiText.h"
#include "core/IoError.h"
#include "import/DownloadReader.h"

using namespace import;

namespace {

using testing_support::TrickleSource;

std::vector<std::string> LinesOf(ByteSource& source, std::size_t limit,
                                 Utf8Decision decision = Utf8Decision::ScanFirst) {
    LineReader reader(source, limit, decision);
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
        EXPECT_EQ(LinesOf("a" + utf8 + "b\n"), Lines{"a" + core::Utf8ToAnsi(utf8) + "b"}) << std::hex << static_cast<unsigned>(cp);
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
    // A character cut by the end of the file is not UTF-8.
    EXPECT_EQ(LinesOf("\xE2\x82\xAC\n\xE2\x82"), (Lines{"\xE2\x82\xAC", "\xE2\x82"}));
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

TEST(LineReader, TakesAnyOtherDownloadByteForByte) {
    // Windows ANSI text is not valid UTF-8: its bytes go into the records as they are.
    EXPECT_EQ(LinesOf("M\xFCller\nJos\xC3\xA9\n"), (Lines{"M\xFCller", "Jos\xC3\xA9"}));
    std::string ascii = "plain text\n";
    MemorySource source(ascii);
    EXPECT_FALSE(LineReader(source, 150).ConvertsUtf8());
    // A UTF-8 sequence cut by the end of the file makes it not UTF-8.
    EXPECT_EQ(LinesOf("ok \xC3\xA9\n\xC3"), (Lines{"ok \xC3\xA9", "\xC3"}));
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

// Deciding while reading gives the lines deciding first gives, or says it cannot.
TEST(LineReader, DecidesOnUtf8WhileReadingOrSaysTheLinesWereWrong) {
    const std::string cases[] = {
        "ascii only\nlines\n",
        "M\xC3\xBCller\nJos\xC3\xA9\n",                          // UTF-8 throughout
        "M\xFCller\nJos\xC3\xA9\n",                              // not UTF-8 from its first high byte
        "plain\n" + std::string(300000, 'a') + "\nM\xFCller\n",  // not UTF-8, found blocks later
        "\xC3\xA9\n\x1A\xFF\n",                                  // what follows Ctrl-Z does not count
    };
    for (const auto& bytes : cases) {
        MemorySource first(bytes);
        MemorySource whileReading(bytes);
        LineReader reader(whileReading, 150, Utf8Decision::WhileReading);
        std::vector<std::string> lines;
        std::string_view line;
        while (reader.Next(line)) lines.emplace_back(line);
        EXPECT_FALSE(reader.SpeculationFailed());
        EXPECT_EQ(lines, LinesOf(first, 150)) << bytes.substr(0, 20);
    }
    // UTF-8 first, then a byte that is not: the lines handed out were converted wrongly.
    std::string late = "Jos\xC3\xA9\n" + std::string(300000, 'a') + "\nM\xFC\n";
    for (std::size_t step : {std::size_t{7}, late.size()}) {
        TrickleSource source(late, step);
        LineReader reader(source, 150, Utf8Decision::WhileReading);
        std::string_view line;
        ASSERT_TRUE(reader.Next(line));
        EXPECT_EQ(line, "Jos\xE9");
        while (reader.Next(line)) EXPECT_NE(line, "M\xFC");
        EXPECT_TRUE(reader.SpeculationFailed());
    }
}
