#include "import/LineIndex.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace import {
namespace {

#if defined(__SSE2__)
// The 64 bytes at data: which are line ends or Ctrl-Z, and which are above 0x7F.
void Classify64(const char* data, std::uint64_t& stops, std::uint64_t& highs) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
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
#define REFDEX_AVX2 __attribute__((target("avx2")))
// The same with 32-byte vectors, where the processor has them.
REFDEX_AVX2 inline std::uint64_t StopBits32(const char* data) {
    __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
    __m256i stop = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')),
                                                   _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'))),
                                   _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(kCtrlZ)));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(stop));
}

REFDEX_AVX2 inline std::uint64_t HighBits32(const char* data) {
    return static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data))));
}

REFDEX_AVX2 std::size_t IndexChunksAvx2(const char* data, std::size_t end, std::uint64_t* stops,
                                        std::uint64_t* highs) {
    std::size_t i = 0;
    for (; i + 64 <= end; i += 64) {
        stops[i / 64] = StopBits32(data + i) | StopBits32(data + i + 32) << 32;
        highs[i / 64] = HighBits32(data + i) | HighBits32(data + i + 32) << 32;
    }
    return i;
}
#endif

// Indexes whole 64-byte chunks from the start; returns where the bytes left begin.
std::size_t IndexChunks(const char* data, std::size_t end, std::uint64_t* stops, std::uint64_t* highs,
                        Instructions instructions) {
#if defined(REFDEX_HAS_AVX2_PATH)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && instructions == Instructions::Best) return IndexChunksAvx2(data, end, stops, highs);
#else
    (void)instructions;
#endif
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 64 <= end; i += 64) Classify64(data + i, stops[i / 64], highs[i / 64]);
#endif
    return i;
}

}  // namespace

void IndexLines(const char* data, std::size_t size, std::uint64_t* stops, std::uint64_t* highs,
                Instructions instructions) {
    std::size_t i = IndexChunks(data, size, stops, highs, instructions);
    // The bytes left, then the bit after the data.
    std::uint64_t stopBits = 0, highBits = 0;
    std::size_t bit = 0;
    for (; i + bit < size; ++bit) {
        stopBits |= std::uint64_t{IsLineStop(data[i + bit])} << bit;
        highBits |= std::uint64_t{IsHighByte(data[i + bit])} << bit;
    }
    stops[i / 64] = stopBits | std::uint64_t{1} << bit;
    highs[i / 64] = highBits | std::uint64_t{1} << bit;
}

// Position of the first byte above 0x7F in [from, end), or end.
std::size_t SkipAscii(const char* data, std::size_t from, std::size_t end) {
    std::size_t i = from;
#if defined(__SSE2__)
    for (; i + 16 <= end; i += 16) {
        unsigned highs = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i))));
        if (highs != 0) return i + static_cast<unsigned>(__builtin_ctz(highs));
    }
#endif
    while (i < end && !IsHighByte(data[i])) ++i;
    return i;
}

}  // namespace import
