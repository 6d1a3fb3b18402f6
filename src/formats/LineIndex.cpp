/*
 * Turns a block of bytes into a list of line-stop positions and a bit map of the bytes above 0x7F.
 * IndexLines hands the whole 64-byte chunks to IndexChunks, which picks the AVX2 loop or the SSE2
 * one, then goes through the bytes left one at a time and writes the end marks. The running stop
 * count passes from the chunk loops to that tail, so the positions stay in ascending order.
 * SkipAscii stands apart: it scans the bytes directly and needs no index.
 */
#include "formats/LineIndex.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace formats {
namespace {

#if defined(__SSE2__)
// Without a popcount instruction in the baseline instruction set, the compiler would call out for it.
std::size_t BitCount(std::uint64_t m) {
    // Counts in place: each pair of bits becomes its own count, then each four, then each byte.
    // The multiplication adds the eight byte counts into the top byte, where the largest sum, 64,
    // still fits.
    m -= (m >> 1) & 0x5555555555555555ULL;
    m = (m & 0x3333333333333333ULL) + ((m >> 2) & 0x3333333333333333ULL);
    m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<std::size_t>((m * 0x0101010101010101ULL) >> 56);
}

// Appends the positions base + (each set bit of mask). Four are written without
// looking, so that the usual one or two cost no branch each; the arrays have room.
void AddPositions(std::uint32_t* out, std::size_t& count, std::size_t base, std::uint64_t mask) {
    std::size_t bits = BitCount(mask);
    std::uint32_t* to = out + count;
    auto next = [&] {
        // Bit 63 is set for the search because __builtin_ctzll is undefined for 0. Once the mask
        // is used up this gives base + 63, a filler that lies beyond the final count.
        auto at =
            static_cast<std::uint32_t>(base + static_cast<std::size_t>(__builtin_ctzll(mask | (1ULL << 63))));
        mask &= mask - 1;
        return at;
    };
    to[0] = next();
    to[1] = next();
    to[2] = next();
    to[3] = next();
    for (std::size_t k = 4; k < bits; ++k) to[k] = next();
    count += bits;
}

// The 64 bytes at data: which are line ends or Ctrl-Z, and which are above 0x7F.
void Classify64(const char* data, std::uint64_t& stops, std::uint64_t& highs) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
    // Cleared first, since the loop ors 16 bits at a time into them and IndexChunks passes
    // stopBits unset.
    stops = highs = 0;
    for (int k = 0; k < 4; ++k) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * k));
        __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                    _mm_cmpeq_epi8(bytes, ctrlZ));
        stops |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(stop))) << (16 * k);
        highs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(bytes))) << (16 * k);
    }
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define REFDEX_HAS_AVX2_PATH 1
// Lets single functions use these instructions while the rest of the file keeps to the baseline;
// such a function may run only after IndexChunks has checked the processor.
#define REFDEX_AVX2 __attribute__((target("avx2,bmi,popcnt")))
// The same with 32-byte vectors and the bit instructions, where the processor has them.
REFDEX_AVX2 inline std::uint32_t TakeLowest(std::size_t base, std::uint64_t& mask) {
    // tzcnt gives 64 for an empty mask, so the filler entries need no guard bit here.
    auto at = static_cast<std::uint32_t>(base + _tzcnt_u64(mask));
    mask = _blsr_u64(mask);
    return at;
}

REFDEX_AVX2 inline void AddPositionsAvx2(std::uint32_t* out, std::size_t& count, std::size_t base,
                                         std::uint64_t mask) {
    auto bits = static_cast<std::size_t>(_mm_popcnt_u64(mask));
    std::uint32_t* to = out + count;
    to[0] = TakeLowest(base, mask);
    to[1] = TakeLowest(base, mask);
    to[2] = TakeLowest(base, mask);
    to[3] = TakeLowest(base, mask);
    for (std::size_t k = 4; k < bits; ++k) to[k] = TakeLowest(base, mask);
    count += bits;
}

REFDEX_AVX2 inline std::uint64_t StopBits32(const char* data) {
    __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
    __m256i stop = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')),
                                                   _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'))),
                                   _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(kCtrlZ)));
    // Through uint32_t, or a stop in byte 31 would make the int negative and its sign would fill
    // the upper 32 bits, spoiling the other half's bits when the two are joined.
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(stop));
}

REFDEX_AVX2 inline std::uint64_t HighBits32(const char* data) {
    return static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data))));
}

REFDEX_AVX2 std::size_t IndexChunksAvx2(const char* data, std::size_t end, std::uint32_t* stops,
                                        std::size_t& stopCount, std::uint64_t* highs) {
    std::size_t i = 0;
    for (; i + 64 <= end; i += 64) {
        AddPositionsAvx2(stops, stopCount, i, StopBits32(data + i) | StopBits32(data + i + 32) << 32);
        highs[i / 64] = HighBits32(data + i) | HighBits32(data + i + 32) << 32;
    }
    return i;
}
#endif

// Indexes whole 64-byte chunks from the start; returns where the bytes left begin.
std::size_t IndexChunks(const char* data, std::size_t end, std::uint32_t* stops, std::size_t& stopCount,
                        std::uint64_t* highs, Instructions instructions) {
#if defined(REFDEX_HAS_AVX2_PATH)
    static const bool avx2 =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
    if (avx2 && instructions == Instructions::Best)
        return IndexChunksAvx2(data, end, stops, stopCount, highs);
#else
    (void)instructions;
#endif
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 64 <= end; i += 64) {
        std::uint64_t stopBits;
        Classify64(data + i, stopBits, highs[i / 64]);
        AddPositions(stops, stopCount, i, stopBits);
    }
#endif
    return i;
}

}  // namespace

void IndexLines(const char* data, std::size_t size, std::uint32_t* stops, std::uint64_t* highs,
                Instructions instructions) {
    std::size_t stopCount = 0;
    std::size_t i = IndexChunks(data, size, stops, stopCount, highs, instructions);
    // The bytes left, then the end of the data.
    std::uint64_t highBits = 0;
    std::size_t bit = 0;
    for (; i + bit < size; ++bit) {
        if (IsLineStop(data[i + bit])) stops[stopCount++] = static_cast<std::uint32_t>(i + bit);
        highBits |= std::uint64_t{IsHighByte(data[i + bit])} << bit;
    }
    stops[stopCount] = static_cast<std::uint32_t>(size);
    // The end mark: with 70 bytes the chunks end at 64, bit stops at 6 and highs[1] gets bit 6.
    // With 128 bytes the mark needs a word of its own, highs[2].
    highs[i / 64] = highBits | std::uint64_t{1} << bit;
}

// Position of the first byte above 0x7F in [from, end), or end.
std::size_t SkipAscii(const char* data, std::size_t from, std::size_t end) {
    std::size_t i = from;
#if defined(__SSE2__)
    for (; i + 16 <= end; i += 16) {
        unsigned highs = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i))));
        // Bit k of the mask is byte k's top bit: from 10 with a high byte at 29, the second step
        // starts at 26, finds bit 3 and returns 29.
        if (highs != 0) return i + static_cast<unsigned>(__builtin_ctz(highs));
    }
#endif
    while (i < end && !IsHighByte(data[i])) ++i;
    return i;
}

}  // namespace formats
