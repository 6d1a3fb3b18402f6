#pragma once
// Scanning text eight bytes at a time: a scan of long values for a few bytes (brackets,
// quotes, a second blank) passes over each word of eight that holds none of them at once.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace import {

inline constexpr std::uint64_t kEachByte = 0x0101010101010101;

// The eight bytes of text from `at` (at + 8 <= text.size()).
inline std::uint64_t WordAt(std::string_view text, std::size_t at) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    return word;
}

// Whether any of the eight bytes of `word` is `c`.
constexpr bool HasByte(std::uint64_t word, char c) {
    std::uint64_t x = word ^ (kEachByte * static_cast<unsigned char>(c));
    return ((x - kEachByte) & ~x & (kEachByte << 7)) != 0;
}

// The top bit of each byte of `word` that is `c`, and no other bit.
constexpr std::uint64_t BytesEqual(std::uint64_t word, char c) {
    constexpr std::uint64_t kLowBits = kEachByte * 0x7F;
    std::uint64_t x = word ^ (kEachByte * static_cast<unsigned char>(c));
    return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

// Whether a blank follows a blank in text[at - 1, at + 8) (1 <= at, at + 8 <= text.size()).
inline bool HasBlankAfterBlank(std::string_view text, std::size_t at) {
    return (BytesEqual(WordAt(text, at), ' ') & BytesEqual(WordAt(text, at - 1), ' ')) != 0;
}

// Whether any of the eight bytes of `word` is one of `bytes`.
template <class... Bytes>
constexpr bool HasAnyByte(std::uint64_t word, Bytes... bytes) {
    return (HasByte(word, bytes) | ...);
}

// From `at`, past every whole word of eight bytes that holds none of `stops`: the first of
// them is at or after the position returned, which the caller goes on from byte by byte.
template <class... Stops>
std::size_t SkipWordsWithout(std::string_view text, std::size_t at, Stops... stops) {
    for (; at + 8 <= text.size(); at += 8)
        if (HasAnyByte(WordAt(text, at), stops...)) break;
    return at;
}

static_assert(HasByte(0x4142434445464748, 'A') && !HasByte(0x4142434445464748, 'Z'));
static_assert(BytesEqual(0x2041202020412041, ' ') == 0x8000808080008000);

}  // namespace import
