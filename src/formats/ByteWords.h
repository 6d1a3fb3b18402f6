#pragma once
// Scanning text many bytes at a time: a scan of long values for a few bytes (brackets,
// quotes, a second blank) passes over each stretch that holds none of them at once,
// sixteen bytes at a time with the vector instructions every x86-64 has, else eight.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace formats {

inline constexpr std::uint64_t kEachByte = 0x0101010101010101;

// The eight bytes of text from `at` (at + 8 <= text.size()).
inline std::uint64_t WordAt(std::string_view text, std::size_t at) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    return word;
}

// The top bit of each byte of `word` that is `c`, and no other bit.
constexpr std::uint64_t BytesEqual(std::uint64_t word, char c) {
    constexpr std::uint64_t kLowBits = kEachByte * 0x7F;
    std::uint64_t x = word ^ (kEachByte * static_cast<unsigned char>(c));
    return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

static_assert(BytesEqual(0x2041202020412041, ' ') == 0x8000808080008000);

// The blank pairs a scan may also stop at: a blank right after a blank.
enum class BlankPairs { Pass, Stop };

// From `at`, past every whole stretch of bytes that holds none of `stops` (nor, with
// BlankPairs::Stop, a blank whose byte before is a blank; then 1 <= at): the first of them
// is at or after the position returned, which the caller goes on from byte by byte. Where
// sixteen bytes are read at once the position returned is the first one itself, so a
// short run between two stops costs one step rather than a step of each width.
template <BlankPairs pairs = BlankPairs::Pass, class... Stops>
std::size_t SkipWordsWithout(std::string_view text, std::size_t at, Stops... stops) {
    constexpr bool kPairs = pairs == BlankPairs::Stop;
#if defined(__SSE2__)
    for (; at + 16 <= text.size(); at += 16) {
        const char* from = text.data() + at;
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(stops)))), ...);
        if constexpr (kPairs) {
            __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from - 1));
            __m128i blank = _mm_set1_epi8(' ');
            hits = _mm_or_si128(hits,
                                _mm_and_si128(_mm_cmpeq_epi8(chunk, blank), _mm_cmpeq_epi8(before, blank)));
        }
        if (int mask = _mm_movemask_epi8(hits); mask != 0)
            return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = WordAt(text, at);
        if ((BytesEqual(word, stops) | ...) != 0) break;
        if (kPairs && (BytesEqual(word, ' ') & BytesEqual(WordAt(text, at - 1), ' ')) != 0) break;
    }
    return at;
}

}  // namespace formats
