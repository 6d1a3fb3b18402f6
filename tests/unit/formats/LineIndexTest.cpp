#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "formats/LineIndex.h"

using namespace formats;

namespace {

struct Index {
    std::vector<std::uint32_t> stops;
    std::vector<std::uint32_t> highs;
    bool operator==(const Index&) const = default;
};

Index Expected(const std::string& data) {
    Index index;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (IsLineStop(data[i])) index.stops.push_back(static_cast<std::uint32_t>(i));
        if (IsHighByte(data[i])) index.highs.push_back(static_cast<std::uint32_t>(i));
    }
    return index;
}

// The positions as the reader takes them: the stops up to the end of the data, and
// the high bytes one NextSetBit after the other; each ends at the end of the data.
Index Indexed(const std::string& data, Instructions instructions) {
    std::vector<std::uint32_t> stops(data.size() + kPositionsSlack);
    std::vector<std::uint64_t> highs(BitWords(data.size() + 1), ~0ULL);
    IndexLines(data.data(), data.size(), stops.data(), highs.data(), instructions);
    Index index;
    std::size_t k = 0;
    for (; stops[k] < data.size(); ++k) index.stops.push_back(stops[k]);
    EXPECT_EQ(stops[k], data.size());
    std::size_t at = NextSetBit(highs.data(), 0);
    for (; at < data.size(); at = NextSetBit(highs.data(), at + 1))
        index.highs.push_back(static_cast<std::uint32_t>(at));
    EXPECT_EQ(at, data.size());
    return index;
}

}  // namespace

// Both instruction paths against the plain loop, on text dense with line ends and
// high bytes (more than four of either in a 64-byte chunk), at every length.
TEST(IndexLines, FindsEveryLineStopAndHighByteWithEitherInstructionSet) {
    std::mt19937 random(7);
    const char alphabet[] = {'a',    ' ',    '\r',   '\n',   '\x1A', '\x80',
                             '\xC3', '\xFF', '\x7F', '\x19', '\x1B', '\x0C'};
    for (std::size_t size = 0; size < 400; ++size) {
        std::string data(size, 'x');
        for (char& c : data) c = alphabet[random() % sizeof alphabet];
        SCOPED_TRACE(size);
        EXPECT_EQ(Indexed(data, Instructions::Best), Expected(data));
        EXPECT_EQ(Indexed(data, Instructions::Baseline), Expected(data));
    }
    std::string all(256, '\0');
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<char>(i);
    EXPECT_EQ(Indexed(all, Instructions::Best), Expected(all));
    EXPECT_EQ(Indexed(all, Instructions::Baseline), Expected(all));
}

TEST(SkipAscii, StopsAtTheFirstHighByte) {
    std::string text(100, 'a');
    EXPECT_EQ(SkipAscii(text.data(), 0, text.size()), 100u);
    text[70] = '\xE9';
    EXPECT_EQ(SkipAscii(text.data(), 3, text.size()), 70u);
    EXPECT_EQ(SkipAscii(text.data(), 71, text.size()), 100u);
}
