#pragma once
// Where a block of a download has its line ends (CR, LF, and the Ctrl-Z that ends
// the file) and its bytes above 0x7F, found in one pass with vector instructions,
// so that the reader then takes line after line without scanning each again.

#include <cstddef>
#include <cstdint>

namespace import {

inline constexpr char kCtrlZ = 0x1A;
// The position arrays need room for this many entries beyond one per byte.
inline constexpr std::size_t kPositionsSlack = 64;

inline bool IsLineStop(char c) { return c == '\r' || c == '\n' || c == kCtrlZ; }
inline bool IsHighByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Best: what this processor has; Baseline: the instructions every x86-64 (or any) processor has.
enum class Instructions { Best, Baseline };

// Fills `stops` with the ascending positions of the line stops in data[0, size) and
// `highs` with those of the bytes above 0x7F. Each array needs room for size + kPositionsSlack.
void IndexLines(const char* data, std::size_t size, std::uint32_t* stops, std::size_t& stopCount,
                std::uint32_t* highs, std::size_t& highCount, Instructions instructions = Instructions::Best);

// Position of the first byte above 0x7F in [from, end), or end.
std::size_t SkipAscii(const char* data, std::size_t from, std::size_t end);

}  // namespace import
