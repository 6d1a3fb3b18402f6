#pragma once
// Where a block of a download has its line ends (CR, LF, and the Ctrl-Z that ends
// the file) and its bytes above 0x7F, found in one pass with vector instructions,
// so that the reader then takes line after line without scanning each again: the
// line ends as positions (the next is one load away), the bytes above 0x7F, which
// are few, as one bit per byte.

#include <cstddef>
#include <cstdint>

namespace formats {

inline constexpr char kCtrlZ = 0x1A;

inline bool IsLineStop(char c) { return c == '\r' || c == '\n' || c == kCtrlZ; }
inline bool IsHighByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Best: what this processor has; Baseline: the instructions every x86-64 (or any) processor has.
enum class Instructions { Best, Baseline };

// The words of one bit per byte that `size` bytes take.
constexpr std::size_t BitWords(std::size_t size) { return (size + 63) / 64; }

// The positions arrays need room for this many entries beyond one per byte.
inline constexpr std::size_t kPositionsSlack = 64;

// Fills `stops` with the ascending positions of the line stops in data[0, size) and
// then `size`, and sets bit i % 64 of highs[i / 64] when data[i] is above 0x7F, and
// bit `size`, so that a search for the next set bit ends there without a bound (the
// bits after it are clear). `stops` needs room for size + kPositionsSlack entries,
// `highs` for BitWords(size + 1) words.
void IndexLines(const char* data, std::size_t size, std::uint32_t* stops, std::uint64_t* highs,
                Instructions instructions = Instructions::Best);

// The first position at or after `from` whose bit is set: there is one, at the latest
// the one after the data.
inline std::size_t NextSetBit(const std::uint64_t* bits, std::size_t from) {
    std::size_t word = from / 64;
    std::uint64_t rest = bits[word] >> (from % 64);
    if (rest != 0) return from + static_cast<std::size_t>(__builtin_ctzll(rest));
    do {
        rest = bits[++word];
    } while (rest == 0);
    return word * 64 + static_cast<std::size_t>(__builtin_ctzll(rest));
}

// Position of the first byte above 0x7F in [from, end), or end.
std::size_t SkipAscii(const char* data, std::size_t from, std::size_t end);

}  // namespace formats
