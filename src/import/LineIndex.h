#pragma once
// Where a block of a download has its line ends (CR, LF, and the Ctrl-Z that ends
// the file) and its bytes above 0x7F, found in one pass with vector instructions
// and kept as one bit per byte, so that the reader then finds line after line (and
// whether one holds a byte above 0x7F) a 64-byte word at a time, without scanning
// the bytes again.

#include <cstddef>
#include <cstdint>

namespace import {

inline constexpr char kCtrlZ = 0x1A;

inline bool IsLineStop(char c) { return c == '\r' || c == '\n' || c == kCtrlZ; }
inline bool IsHighByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Best: what this processor has; Baseline: the instructions every x86-64 (or any) processor has.
enum class Instructions { Best, Baseline };

// The words of one bit per byte that `size` bytes take.
constexpr std::size_t BitWords(std::size_t size) { return (size + 63) / 64; }

// Bit i % 64 of stops[i / 64] is set when data[i] is a line stop, and that of highs[i / 64]
// when data[i] is above 0x7F. Bit `size` is set in both, so that a search for the next
// set bit ends there without a bound; the bits after it are clear. Each array needs
// BitWords(size + 1) words.
void IndexLines(const char* data, std::size_t size, std::uint64_t* stops, std::uint64_t* highs,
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

}  // namespace import
