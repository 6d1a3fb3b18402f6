#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "import/LineIndex.h"

using namespace import;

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

struct Bits {
    std::vector<std::uint64_t> stops;
    std::vector<std::uint64_t> highs;
};

Bits IndexedBits(const std::string& data, Instructions instructions) {
    Bits bits{std::vector<std::uint64_t>(BitWords(data.size() + 1) + 1, ~0ULL),
              std::vector<std::uint64_t>(BitWords(data.size() + 1) + 1, ~0ULL)};
    IndexLines(data.data(), data.size(), bits.stops.data(), bits.highs.data(), instructions);
    return bits;
}

// The positions as the reader finds them, one NextSetBit after the other; the one
// after the data must come last.
std::vector<std::uint32_t> Walked(const std::vector<std::uint64_t>& bits, std::size_t size) {
    std::vector<std::uint32_t> positions;
    std::size_t at = NextSetBit(bits.data(), 0);
    for (; at < size; at = NextSetBit(bits.data(), at + 1))
        positions.push_back(static_cast<std::uint32_t>(at));
    EXPECT_EQ(at, size);
    return positions;
}

Index Indexed(const std::string& data, Instructions instructions) {
    Bits bits = IndexedBits(data, instructions);
    // The words the index needs, and not one more, are written.
    EXPECT_EQ(bits.stops.back(), ~0ULL);
    return {Walked(bits.stops, data.size()), Walked(bits.highs, data.size())};
}

}  // namespace

// Both instruction paths against the plain loop, on text dense with line ends and
// high bytes, at every length (whole 64-byte words and a part of one).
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
